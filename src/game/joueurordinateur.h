// The computer at a level: asked for its move, it searches on the window's
// worker (VueJeu::Reflechir, at once without a window) and answers with the
// pit found. Stopped, it drops the answer of the search under way.
#pragma once

#include "game/joueur.h"
#include "game/vuejeu.h"

#include <atomic>
#include <functional>

namespace irokan::game {

class JoueurOrdinateur : public Joueur
{
    Q_OBJECT
public:
    JoueurOrdinateur(VueJeu& vue, qint16 niveau, QObject* parent = nullptr);

    void DemanderCoup(const EtatPartie& etat, Cote cote) override;
    void Arreter() override;
    bool ReflechitIci() const override { return true; }

    // The level, 0..9: a new one counts from the next move asked.
    qint16 Niveau() const { return niveau_; }
    void ChoisirNiveau(qint16 niveau) { niveau_ = niveau; }

    // The level's search for `cote` on `etat`, here and now.
    static qint16 Chercher(const EtatPartie& etat, Cote cote, qint16 niveau);

protected:
    using Recherche = std::function<qint16(const std::atomic<bool>* arret)>;
    // The search to run for `cote` on a copy of `etat`, on any thread.
    virtual Recherche Preparer(const EtatPartie& etat, Cote cote) const;

private:
    VueJeu& vue_;
    qint16 niveau_;
    // Each move asked its number: an answer for an older one, or one asked
    // before a stop, is dropped.
    quint64 demande_ = 0;
};

} // namespace irokan::game
