// Reading a picture file for display. Pictures are read from their files
// each time they are shown: nothing is cached.
#pragma once

#include <QPixmap>
#include <QString>

namespace irokan::ui {

// The picture in `fichier`, or a null pixmap when it cannot be read. With a
// `largeurLogique`, a picture drawn at a multiple of that width (for dense
// screens) gets the matching device pixel ratio.
QPixmap ChargerImage(const QString& fichier, int largeurLogique = 0);

} // namespace irokan::ui
