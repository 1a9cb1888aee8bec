// A modal dialog that only its buttons and its close box end: neither Enter
// nor Escape closes it or presses a button. Base of the program's dialogs.
#pragma once

#include <QDialog>

class QPushButton;

namespace irokan::ui {

class DialogueSansTouches : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // A push button at `place` that answers the mouse and the space bar only,
    // never Enter as a default button would.
    static QPushButton* BoutonSansTouches(QWidget* parent, const char* nom, const QString& texte,
                                          const QRect& place);

    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace irokan::ui
