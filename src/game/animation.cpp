/*
 * Turns the record of a move into a flat list of display steps and applies one step at a time to a
 * view. EtapesDuCoup appends steps in the order they must be shown, adding pauses only when asked.
 * MontrerEtape carries out a single step and leaves the timing of pauses to whoever plays the
 * list.
 */
#include "game/animation.h"

#include "game/nombres.h"
#include "game/vuejeu.h"

namespace irokan::game {

EtapeAnimation EtapeAnimation::Image(int alveole, int graines, bool capture)
{
    EtapeAnimation e;
    e.genre = Genre::Image;
    e.alveole = alveole;
    e.graines = graines;
    e.capture = capture;
    return e;
}

EtapeAnimation EtapeAnimation::Score(Cote cote, const QString& texte)
{
    EtapeAnimation e;
    e.genre = Genre::Score;
    e.cote = cote;
    e.texte = texte;
    return e;
}

EtapeAnimation EtapeAnimation::Repeint(Cote cote)
{
    EtapeAnimation e;
    e.genre = Genre::Repeint;
    e.cote = cote;
    return e;
}

EtapeAnimation EtapeAnimation::Pause(int unites)
{
    EtapeAnimation e;
    e.genre = Genre::Pause;
    e.unites = unites;
    return e;
}

Animation EtapesDuCoup(const DeroulementCoup& d, bool pauses)
{
    Animation a;
    // Captures the list by reference, so each pause lands between the steps pushed around it; with
    // `pauses` false nothing is added.
    const auto pause = [&a, pauses](int unites) {
        if (pauses) a.push_back(EtapeAnimation::Pause(unites));
    };
    const Cote adversaire = Adversaire(d.joueur);

    // The emptied pit is shown with 0 seeds before any seed is sown.
    a.push_back(EtapeAnimation::Image(d.alveole, 0));
    for (const GraineSemee& g : d.semis) {
        pause(500);
        a.push_back(EtapeAnimation::Image(g.alveole, g.apres));
    }
    for (const PriseFaite& p : d.prises) {
        pause(1000);
        a.push_back(EtapeAnimation::Image(p.alveole, p.graines, true));
        // The mover's box reads p.total as decimal text, then both boxes are repainted before the
        // pit is emptied.
        a.push_back(EtapeAnimation::Score(d.joueur, EcrireDecimal(p.total)));
        a.push_back(EtapeAnimation::Repeint(Cote::H));
        a.push_back(EtapeAnimation::Repeint(Cote::C));
        pause(1000);
        a.push_back(EtapeAnimation::Image(p.alveole, 0));
    }
    // Empty-row rule: the board is cleared pit by pit, the player left
    // without seeds getting all that remain.
    if (d.rangeeVide) {
        // The opponent's final count is taken once, from the state after the move, and written at
        // every pit, so the box shows the end total from the first cleared pit onwards.
        const QString total = EcrireDecimal(d.apres.Prises(adversaire));
        for (int g = 0; g < NbAlveoles; ++g) {
            a.push_back(EtapeAnimation::Image(g, 0));
            a.push_back(EtapeAnimation::Score(adversaire, total));
            a.push_back(EtapeAnimation::Repeint(adversaire));
        }
    }
    return a;
}

void MontrerEtape(VueJeu& vue, const EtapeAnimation& e)
{
    switch (e.genre) {
    case EtapeAnimation::Genre::Image:
        vue.AfficherAlveole(e.alveole, e.graines, e.capture);
        break;
    case EtapeAnimation::Genre::Score:
        vue.EcrireScore(e.cote, e.texte);
        break;
    case EtapeAnimation::Genre::Repeint:
        vue.RepeindreScore(e.cote);
        break;
    case EtapeAnimation::Genre::Pause:
        // A pause changes nothing on the view; its timing belongs to the caller.
        break;
    }
}

} // namespace irokan::game
