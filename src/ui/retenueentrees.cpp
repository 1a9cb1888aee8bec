#include "ui/retenueentrees.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace irokan::ui {

namespace {

// What a person does to a window. Moves of the mouse and hovering go through:
// they change nothing, and a held press keeps any drag from starting.
bool EntreeUtilisateur(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

RetenueEntrees::RetenueEntrees(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {}

RetenueEntrees::~RetenueEntrees()
{
    if (actif_) QCoreApplication::instance()->removeEventFilter(this);
}

void RetenueEntrees::retenir(bool tenir)
{
    if (tenir == actif_) return;
    actif_ = tenir;
    if (actif_) {
        QCoreApplication::instance()->installEventFilter(this);
        return;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    // Posted in the order they came: a click that starts a new move lets the
    // ones after it wait again, behind that move.
    std::vector<Retenu> retenus;
    retenus.swap(retenus_);
    for (Retenu& r : retenus)
        if (r.cible) QCoreApplication::postEvent(r.cible, r.evenement.release());
}

bool RetenueEntrees::concerne(QObject* cible) const
{
    // Window-system input reaches the window itself first; shortcuts go to
    // the action or shortcut object, which belongs to the window's tree.
    if (fenetre_->windowHandle() && cible == fenetre_->windowHandle()) return true;
    if (auto* w = qobject_cast<QWidget*>(cible)) return w->window() == fenetre_;
    for (QObject* o = cible; o; o = o->parent())
        if (o == fenetre_) return true;
    return false;
}

bool RetenueEntrees::eventFilter(QObject* cible, QEvent* e)
{
    if (!actif_ || !EntreeUtilisateur(e->type()) || !concerne(cible)) return false;
    retenus_.push_back({cible, std::unique_ptr<QEvent>(e->clone())});
    return true;
}

} // namespace irokan::ui
