#include "net/joueurami.h"

#include "net/lienami.h"

namespace irokan::net {

using game::Cote;

JoueurAmi::JoueurAmi(LienAmi* lien, QObject* parent) : game::Joueur(parent), lien_(lien)
{
    connect(lien, &LienAmi::coupRecu, this, &JoueurAmi::recevoir);
    // A move waiting here belongs to the game as it was; the match asks
    // again for the move of the game as it is.
    connect(lien, &LienAmi::coupsRepris, this, [this] { recu_.reset(); });
    connect(lien, &LienAmi::partieCommencee, this, [this] { recu_.reset(); });
}

void JoueurAmi::DemanderCoup(const game::EtatPartie& etat, Cote cote)
{
    Q_UNUSED(etat);
    Q_UNUSED(cote);
    // The friend may have moved while this copy still showed the move before.
    if (recu_) {
        const qint16 alveole = *recu_;
        recu_.reset();
        demande_ = false;
        emit CoupChoisi(alveole);
        return;
    }
    demande_ = true;
}

void JoueurAmi::Arreter()
{
    demande_ = false;
}

void JoueurAmi::CoupJoue(Cote cote, qint16 alveole)
{
    // The friend's own moves came from it; only this copy's go out.
    if (cote != Cote::H || !lien_) return;
    if (!lien_->Jouer(alveole)) emit CoupNonTransmis(alveole);
}

void JoueurAmi::Oublier()
{
    recu_.reset();
    demande_ = false;
}

void JoueurAmi::recevoir(qint16 alveole)
{
    if (!demande_) {
        recu_ = alveole;
        return;
    }
    demande_ = false;
    emit CoupChoisi(alveole);
}

} // namespace irokan::net
