#include "ui/alveolevue.h"

#include "ui/polices.h"

#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace irokan::ui {

namespace {
const QColor RougeFonce(128, 0, 0);
}

AlveoleVue::AlveoleVue(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setFixedSize(Cote, Cote);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool AlveoleVue::afficher(const QString& fichier, int graines)
{
    graines_ = graines;
    // QImage rather than QPixmap::load: the latter caches by file name, and
    // pictures are read from their files each time they are shown.
    QImageReader lecteur(fichier);
    const QImage img = lecteur.read();
    if (img.isNull()) {
        image_ = QPixmap();
        fichier_.clear();
    } else {
        image_ = QPixmap::fromImage(img);
        // Pictures are drawn at a multiple of the logical size for dense
        // screens.
        image_.setDevicePixelRatio(qMax(1.0, qreal(img.width()) / Cote));
        fichier_ = fichier;
    }
    // Moves animate while the event loop is held: show it now.
    repaint();
    return !img.isNull();
}

void AlveoleVue::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), RougeFonce);
    if (!image_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), image_);
        return;
    }
    p.setPen(QColor(255, 255, 0));
    p.setFont(PoliceSans(18, true));
    p.drawText(rect(), Qt::AlignCenter, QString::number(graines_));
}

void AlveoleVue::mousePressEvent(QMouseEvent* e)
{
    emit appui(index_, e->button());
    e->accept();
}

void AlveoleVue::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clic(index_);
    e->accept();
}

} // namespace irokan::ui
