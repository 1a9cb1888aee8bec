// The terms under which Irokan may be shared, told in one line of the
// program's language by the About box and by --version. Qt Core only.
#pragma once

#include <QString>

namespace irokan::platform {

// The licence, without a line break.
QString LigneLicence();

} // namespace irokan::platform
