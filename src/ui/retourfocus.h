// Gives a window its keyboard back when a dialog, a message box or a
// progress window over it closes. Without a window manager, or with one that
// does not hand the focus back to the window underneath, the focus otherwise
// goes nowhere: no key reaches the program until a click.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QWidget;

namespace irokan::ui {

class RetourFocus : public QObject
{
public:
    // `cible` tells, at each return, which of `fenetre`'s widgets takes the
    // focus.
    RetourFocus(QWidget* fenetre, std::function<QWidget*()> cible);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void rendre();

    QWidget* fenetre_;
    std::function<QWidget*()> cible_;
    QElapsedTimer sansFocus_; // since the program's windows last lost the focus
    QElapsedTimer retour_;    // since a dialog closed over the window, the user in it
};

} // namespace irokan::ui
