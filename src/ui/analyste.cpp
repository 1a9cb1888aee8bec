#include "ui/analyste.h"

#include <QMetaObject>

namespace irokan::ui {

Analyste::Analyste(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<engine::ResultatAnalyse>("irokan::engine::ResultatAnalyse");
}

Analyste::~Analyste()
{
    arreter();
}

void Analyste::utiliserFinales(std::shared_ptr<const engine::BaseFinales> finales)
{
    arreter();
    finales_ = std::move(finales);
    if (analyse_) analyse_->UtiliserFinales(finales_);
}

void Analyste::utiliserFinales(std::shared_ptr<const engine::FinalesComptees> comptees)
{
    arreter();
    comptees_ = std::move(comptees);
    if (analyse_) analyse_->UtiliserFinales(comptees_);
}

void Analyste::arreter()
{
    ++numero_;
    enCours_ = false;
    if (!fil_.joinable()) return;
    arret_ = true;
    fil_.join();
}

void Analyste::lancer(const Position& position, int millisecondes)
{
    arreter();
    if (!analyse_) {
        // Its table is its own, so that it never meets a search of Maître's;
        // the endgame tables, read-only, may be shared.
        analyse_ = std::make_unique<engine::Analyse>();
        analyse_->UtiliserFinales(finales_);
        analyse_->UtiliserFinales(comptees_);
    }
    position_ = position;
    enCours_ = true;
    arret_ = false;
    const quint64 numero = numero_;
    // Handed to the window's thread, where it is dropped if another analysis
    // has started or this one was stopped meanwhile.
    const auto dire = [this, numero](const engine::ResultatAnalyse& r, bool fini) {
        QMetaObject::invokeMethod(
            this,
            [this, numero, r, fini] {
                if (numero != numero_) return;
                if (fini) enCours_ = false;
                emit valeurs(r, fini);
            },
            Qt::QueuedConnection);
    };
    fil_ = std::thread([this, position, millisecondes, dire] {
        engine::LimitesMaitre limites;
        limites.millisecondes = millisecondes;
        limites.arret = &arret_;
        const engine::ResultatAnalyse r = analyse_->Analyser(
            position.cases, engine::CompteH(position.prisesH), engine::CompteC(position.prisesC),
            position.sansPrise, position.trait, limites,
            [&dire](const engine::ResultatAnalyse& a) { dire(a, false); });
        dire(r, true);
    });
}

} // namespace irokan::ui
