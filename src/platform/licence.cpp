#include "platform/licence.h"

#include <QCoreApplication>

namespace irokan::platform {

QString LigneLicence()
{
    // The SPDX identifier stays as it is in every language: it is what
    // package tools and software centres recognise.
    return QCoreApplication::translate(
        "Licence", "Licence : GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)");
}

} // namespace irokan::platform
