// A modal dialog that only its buttons and its close box end: neither Enter
// nor Escape closes it or presses a button. Base of the program's dialogs.
#pragma once

#include <QDialog>

namespace irokan::ui {

class DialogueSansTouches : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace irokan::ui
