/*
 * The system's general font with a sans-serif hint, at the given point size and weight.
 */
#include "ui/polices.h"

#include <QFontDatabase>

namespace irokan::ui {

QFont PoliceSans(qreal points, bool gras)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

} // namespace irokan::ui
