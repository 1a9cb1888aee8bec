#include "ui/alveolevue.h"

#include "ui/chargementimage.h"
#include "ui/polices.h"

#include <QMouseEvent>
#include <QPainter>

namespace irokan::ui {

namespace {
const QColor RougeFonce(128, 0, 0);
const QColor VertConseil(80, 230, 90);
const QColor OrangeDernierCoup(255, 150, 20);
} // namespace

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

void AlveoleVue::setConseil(bool marque)
{
    if (marque == conseil_) return;
    conseil_ = marque;
    repaint();
}

void AlveoleVue::setDernierCoup(bool marque)
{
    if (marque == dernierCoup_) return;
    dernierCoup_ = marque;
    repaint();
}

void AlveoleVue::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), RougeFonce);
    if (!image_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), image_);
    } else {
        p.setPen(QColor(255, 255, 0));
        p.setFont(PoliceSans(18, true));
        p.drawText(rect(), Qt::AlignCenter, QString::number(graines_));
    }

    // The marks differ in shape as well as in colour, so that they read
    // apart for everyone.
    p.setRenderHint(QPainter::Antialiasing);
    if (conseil_) {
        p.setPen(QPen(VertConseil, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5));
    }
    if (dernierCoup_) {
        p.setPen(QPen(QColor(60, 20, 0), 1.5));
        p.setBrush(OrangeDernierCoup);
        p.drawEllipse(QRectF(width() - 17, 4, 13, 13));
    }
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
