// The program's fonts: the system sans-serif face at the point sizes the
// windows were designed with.
#pragma once

#include <QFont>

namespace irokan::ui {

QFont PoliceSans(qreal points, bool gras = false);

} // namespace irokan::ui
