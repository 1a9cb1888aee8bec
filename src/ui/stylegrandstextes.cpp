#include "ui/stylegrandstextes.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QTransform>

namespace irokan::ui {

StyleGrandsTextes::StyleGrandsTextes()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())),
      images_(PlafondCache / 1024)
{
}

void StyleGrandsTextes::drawItemText(QPainter* peintre, const QRect& rect, int alignement,
                                     const QPalette& palette, bool actif, const QString& texte,
                                     QPalette::ColorRole role) const
{
    // The picture stands for the text only where it is copied as it was
    // drawn: an upright painter, scaled the same both ways (the device's
    // pixel ratio).
    const QTransform appareil = peintre->deviceTransform();
    const qreal ratio = appareil.m11();
    const bool droit =
        appareil.type() <= QTransform::TxScale && ratio > 0 && appareil.m22() == ratio;
    if (texte.isEmpty() || rect.isEmpty() || !droit ||
        QFontInfo(peintre->font()).pixelSize() * ratio <= TailleGlypheEnCache) {
        QProxyStyle::drawItemText(peintre, rect, alignement, palette, actif, texte, role);
        return;
    }
    const QColor couleur = role == QPalette::NoRole ? peintre->pen().color() : palette.color(role);
    const QString cle = QStringLiteral("%1\n%2\n%3/%4/%5/%6x%7/%8")
                            .arg(texte, peintre->font().key())
                            .arg(couleur.rgba())
                            .arg(alignement)
                            .arg(actif)
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(ratio);
    QPixmap* image = images_.object(cle);
    if (!image) {
        image = new QPixmap((QSizeF(rect.size()) * ratio).toSize());
        image->setDevicePixelRatio(ratio);
        image->fill(Qt::transparent);
        QPainter p(image);
        p.setFont(peintre->font());
        p.setPen(peintre->pen());
        QProxyStyle::drawItemText(&p, QRect(QPoint(), rect.size()), alignement, palette, actif,
                                  texte, role);
        p.end();
        ++dessinees_;
        const int cout = int((qint64(image->width()) * image->height() * 4 + 1023) / 1024);
        if (!images_.insert(cle, image, cout)) {
            // Larger than the whole cache: drawn as Qt draws it.
            QProxyStyle::drawItemText(peintre, rect, alignement, palette, actif, texte, role);
            return;
        }
    }
    peintre->drawPixmap(rect.topLeft(), *image);
}

} // namespace irokan::ui
