#include "ui/chargementimage.h"

#include <QImageReader>

namespace irokan::ui {

QPixmap ChargerImage(const QString& fichier, int largeurLogique)
{
    // QImageReader rather than QPixmap::load, which caches by file name.
    QPixmap image = QPixmap::fromImage(QImageReader(fichier).read());
    if (!image.isNull() && largeurLogique > 0)
        image.setDevicePixelRatio(qMax(1.0, qreal(image.width()) / largeurLogique));
    return image;
}

} // namespace irokan::ui
