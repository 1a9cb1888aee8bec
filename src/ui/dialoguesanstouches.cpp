#include "ui/dialoguesanstouches.h"

#include <QKeyEvent>

namespace irokan::ui {

void DialogueSansTouches::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape and press a default button on Enter.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace irokan::ui
