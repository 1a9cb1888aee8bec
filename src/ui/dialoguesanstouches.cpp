/*
 * Builds push buttons that Enter never presses, and swallows Escape, Enter and Return before
 * QDialog can act on them.
 */
#include "ui/dialoguesanstouches.h"

#include <QKeyEvent>
#include <QPushButton>

namespace irokan::ui {

QPushButton* DialogueSansTouches::BoutonSansTouches(QWidget* parent, const char* nom,
                                                    const QString& texte, const QRect& place)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setGeometry(place);
    // With both flags off, no Enter press can reach this button through the dialog.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void DialogueSansTouches::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape and press a default button on Enter.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Accepted here, the key stops and reaches neither QDialog nor the parent.
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace irokan::ui
