/*
 * Sends a label's index through a drag as MIME data, and turns a drop of such data on another
 * label into the depose signal, target index first.
 */
#include "ui/etiquettenom.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace irokan::ui {

const char* const EtiquetteNom::TypeMime = "application/x-irokan-label2";

EtiquetteNom::EtiquetteNom(int index, const QString& texte, QWidget* parent)
    : QLabel(texte, parent), index_(index)
{
    setAcceptDrops(true);
}

void EtiquetteNom::mousePressEvent(QMouseEvent* e)
{
    // A label that is not draggable, or a press of another button, keeps the plain label
    // behaviour.
    if (!glissable_ || e->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(e);
        return;
    }
    auto* donnees = new QMimeData;
    donnees->setData(TypeMime, QByteArray::number(index_));
    auto* drag = new QDrag(this);
    drag->setMimeData(donnees);
    if (!icone_.isNull()) {
        drag->setPixmap(icone_);
        // The hot spot is the icon's centre in logical pixels: a 64 x 64 icon at ratio 2 gives
        // (16, 16).
        drag->setHotSpot(QPoint(icone_.width(), icone_.height()) / 2 / icone_.devicePixelRatio());
    }
    drag->exec(Qt::MoveAction);
}

void EtiquetteNom::dragEnterEvent(QDragEnterEvent* e)
{
    // Only the labels of this array take part: anything else is refused, so
    // releasing a label elsewhere does nothing.
    if (e->mimeData()->hasFormat(TypeMime)) e->acceptProposedAction();
}

void EtiquetteNom::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasFormat(TypeMime)) return;
    bool ok = false;
    const int source = e->mimeData()->data(TypeMime).toInt(&ok);
    // Data that does not read as a number is dropped with no signal.
    if (!ok) return;
    e->acceptProposedAction();
    emit depose(index_, source);
}

} // namespace irokan::ui
