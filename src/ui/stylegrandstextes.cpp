#include "ui/stylegrandstextes.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace irokan::ui {

namespace {

// The rectangle of `image` outside which every pixel is transparent, its
// edges on whole logical pixels, so that the part copied lands on the very
// device pixels it was drawn for. A ratio that is not whole keeps the
// picture's whole rectangle; no ink gives an empty one.
QRect Encre(QImage image, qreal ratio)
{
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int pas = qRound(ratio);
    if (qAbs(ratio - pas) > 1e-9 || pas < 1) return image.rect();
    int gauche = image.width(), droite = -1, haut = image.height(), bas = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int premier = 0;
        while (premier < image.width() && ligne[premier] == 0)
            ++premier;
        if (premier == image.width()) continue;
        int dernier = image.width() - 1;
        while (ligne[dernier] == 0)
            --dernier;
        gauche = std::min(gauche, premier);
        droite = std::max(droite, dernier);
        haut = std::min(haut, y);
        bas = y;
    }
    if (droite < 0) return QRect();
    gauche -= gauche % pas;
    haut -= haut % pas;
    droite = std::min(image.width() - 1, droite + pas - 1 - droite % pas);
    bas = std::min(image.height() - 1, bas + pas - 1 - bas % pas);
    return QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

} // namespace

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
    const Texte* texteGarde = images_.object(cle);
    if (!texteGarde) {
        QPixmap image((QSizeF(rect.size()) * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setFont(peintre->font());
        p.setPen(peintre->pen());
        QProxyStyle::drawItemText(&p, QRect(QPoint(), rect.size()), alignement, palette, actif,
                                  texte, role);
        p.end();
        ++dessinees_;
        auto* nouveau = new Texte;
        const QRect encre = Encre(image.toImage(), ratio);
        if (!encre.isEmpty()) {
            nouveau->image = image.copy(encre);
            nouveau->image.setDevicePixelRatio(ratio);
            nouveau->decalage = encre.topLeft() / qRound(ratio);
        }
        const int cout = int((qint64(encre.width()) * encre.height() * 4 + 1023) / 1024);
        if (!images_.insert(cle, nouveau, cout)) {
            // Larger than the whole cache: drawn as Qt draws it.
            QProxyStyle::drawItemText(peintre, rect, alignement, palette, actif, texte, role);
            return;
        }
        texteGarde = nouveau;
    }
    if (!texteGarde->image.isNull())
        peintre->drawPixmap(rect.topLeft() + texteGarde->decalage, texteGarde->image);
}

} // namespace irokan::ui
