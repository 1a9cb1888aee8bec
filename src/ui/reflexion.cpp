/*
 * Each search runs on its own thread and posts its pit back to this object's thread, where the
 * number the search was started with decides whether `fin_` still takes it.
 */
#include "ui/reflexion.h"

#include <QMetaObject>

namespace irokan::ui {

Reflexion::Reflexion(QObject* parent) : QObject(parent) {}

Reflexion::~Reflexion()
{
    arreter();
}

void Reflexion::arreter()
{
    // Raising the number first makes any pit already posted by the search being stopped arrive
    // stale.
    ++numero_;
    if (fil_.joinable()) {
        arret_ = true;
        fil_.join();
    }
    // Dropped outside the member: what it holds may start another search.
    const std::function<void(qint16)> abandonnee = std::move(fin_);
    fin_ = nullptr;
}

void Reflexion::lancer(Recherche recherche, std::function<void(qint16)> fin)
{
    arreter();
    arret_ = false;
    fin_ = std::move(fin);
    const quint64 numero = numero_;
    fil_ = std::thread([this, numero, recherche = std::move(recherche)] {
        const qint16 coup = recherche(&arret_);
        QMetaObject::invokeMethod(
            this,
            [this, numero, coup] {
                // A pit from a stopped or superseded search is ignored; the join is short, the
                // worker having only this post left to do.
                if (numero != numero_ || !fin_) return;
                if (fil_.joinable()) fil_.join();
                // `fin_` is emptied before the call, so `enCours` reads false within it and the
                // callback may start another search.
                const std::function<void(qint16)> aAppeler = std::move(fin_);
                fin_ = nullptr;
                aAppeler(coup);
            },
            Qt::QueuedConnection);
    });
}

} // namespace irokan::ui
