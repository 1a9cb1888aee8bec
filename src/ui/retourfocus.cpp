#include "ui/retourfocus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace irokan::ui {

namespace {

// A window that loses the focus as it closes does so within a moment of its
// close; a user who went to another program left well before.
constexpr qint64 FermetureRecenteMs = 500;
// How long after the close the window system may still take the focus away.
// Short: a user who clicks into another program just after closing a dialog
// keeps that program's focus.
constexpr qint64 RetourMs = 300;

} // namespace

RetourFocus::RetourFocus(QWidget* fenetre, std::function<QWidget*()> cible)
    : QObject(fenetre), fenetre_(fenetre), cible_(std::move(cible))
{
    fenetre_->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w) return;
        sansFocus_.start();
        // The window system may take the focus from the closing window only
        // after the window has been given it back.
        if (retour_.isValid() && retour_.elapsed() < RetourMs)
            QTimer::singleShot(0, this, &RetourFocus::rendre);
    });
}

bool RetourFocus::eventFilter(QObject* objet, QEvent* e)
{
    if (objet != fenetre_ || e->type() != QEvent::WindowUnblocked) return false;
    // Only when the user was in the program as the window closed: a progress
    // window that closes on its own while the user works in another program,
    // or in the help beside the game, takes nothing from them.
    const QWindow* active = QGuiApplication::focusWindow();
    const bool quitteALInstant = sansFocus_.isValid() && sansFocus_.elapsed() < FermetureRecenteMs;
    if (active ? active != fenetre_->windowHandle() && active->modality() == Qt::NonModal
               : !quitteALInstant)
        return false;
    // Once the closing window has gone from the screen: the window system
    // takes the focus from it after this event.
    retour_.start();
    QTimer::singleShot(0, this, &RetourFocus::rendre);
    return false;
}

void RetourFocus::rendre()
{
    // Another dialog opened meanwhile (the next message box) keeps it.
    if (QApplication::activeModalWidget() || !fenetre_->isVisible()) return;
    const QWidget* active = QApplication::activeWindow();
    if (active && active != fenetre_ && active->windowModality() == Qt::NonModal) return;
    if (active != fenetre_) fenetre_->activateWindow();
    if (QWidget* w = cible_(); w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace irokan::ui
