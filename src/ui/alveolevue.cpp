#include "ui/alveolevue.h"

#include "ui/chargementimage.h"
#include "ui/polices.h"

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
    image_ = ChargerImage(fichier, Cote);
    fichier_ = image_.isNull() ? QString() : fichier;
    // Moves animate while the event loop is held: show it now.
    repaint();
    return !image_.isNull();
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
