#include "game/joueurordinateur.h"

#include "engine/coupcalculateur.h"

#include <QPointer>

namespace irokan::game {

JoueurOrdinateur::JoueurOrdinateur(VueJeu& vue, qint16 niveau, QObject* parent)
    : Joueur(parent), vue_(vue), niveau_(niveau)
{
}

qint16 JoueurOrdinateur::Chercher(const EtatPartie& e, Cote cote, qint16 niveau)
{
    qint16 cases[NbAlveoles];
    if (cote == Cote::C) {
        for (int i = 0; i < NbAlveoles; ++i)
            cases[i] = e.Grille[i];
        return engine::CoupCalculateur(cases, e.CompteDuBas(), e.CompteDuHaut(), niveau).coup;
    }
    // Seen from the bottom side the board is turned round, and the counts
    // with it: the same search, the same tie-break, for the other row.
    for (int i = 0; i < NbAlveoles; ++i)
        cases[i] = e.Grille[(i + 6) % NbAlveoles];
    const qint16 m = engine::CoupCalculateur(cases, engine::CompteH(e.PrisesC),
                                             engine::CompteC(e.PrisesH), niveau)
                         .coup;
    return m == engine::AucunCoup ? engine::AucunCoup : qint16(m - 6);
}

JoueurOrdinateur::Recherche JoueurOrdinateur::Preparer(const EtatPartie& etat, Cote cote) const
{
    return [etat, cote, niveau = niveau_](const std::atomic<bool>*) {
        return Chercher(etat, cote, niveau);
    };
}

void JoueurOrdinateur::DemanderCoup(const EtatPartie& etat, Cote cote)
{
    const quint64 demande = ++demande_;
    // The window may outlive this player (a new choice of players while it
    // thinks): the answer comes back only to a player still there.
    QPointer<JoueurOrdinateur> moi(this);
    vue_.Reflechir(Preparer(etat, cote), [moi, demande](qint16 m) {
        if (!moi || moi->demande_ != demande) return;
        emit moi->CoupChoisi(m);
    });
}

void JoueurOrdinateur::Arreter()
{
    ++demande_;
    vue_.ArreterReflexion();
}

} // namespace irokan::game
