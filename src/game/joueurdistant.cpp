#include "game/joueurdistant.h"

#include "game/liaison.h"
#include "game/nombres.h"

namespace irokan::game {

JoueurDistant::JoueurDistant(Liaison* liaison, Cote cote, QObject* parent)
    : Joueur(parent), liaison_(liaison), cote_(cote)
{
}

void JoueurDistant::Commencer(bool ouvreur)
{
    recu_.reset();
    repondre_ = ouvreur;
}

void JoueurDistant::Recevoir(const QString& texte)
{
    const qint16 alveole = LireNombre(texte);
    recu_ = alveole;
    // Played by the match if it is the peer's turn and a legal move; a
    // refusal is told to the user here, as the peer cannot be.
    emit CoupChoisi(alveole);
}

void JoueurDistant::DemanderCoup(const EtatPartie& etat, Cote cote)
{
    // The peer sends its move when it has one.
    (void)etat;
    (void)cote;
}

void JoueurDistant::CoupJoue(Cote cote, qint16 alveole)
{
    if (cote == cote_) {
        // Only the peer's own move is answered back to it: one played on
        // the local board for its row is not.
        repondre_ = recu_ == alveole;
        recu_.reset();
        return;
    }
    if (!repondre_) return;
    repondre_ = false;
    Envoyer(alveole);
}

bool JoueurDistant::Envoyer(qint16 alveole)
{
    if (!liaison_) return false;
    QString erreur;
    // The peer numbers its rows the other way round: its bottom row is this
    // copy's top one.
    if (liaison_->Envoyer(EcrireSigne(alveole - 6).toLatin1(), &erreur)) return true;
    emit EnvoiEchoue(erreur);
    return false;
}

} // namespace irokan::game
