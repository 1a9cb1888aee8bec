// Who plays each side of the match, as a value: a person at this machine, or
// the computer. The match builds its two player objects (game/joueur.h) from
// it; the messages, the marks, the hint, taking back and saved games read it
// instead of taking the bottom row for the person's and the top row for the
// computer's.
#pragma once

#include "game/plateau.h"

namespace irokan::game {

enum class GenreJoueur : quint8 { Personne, Ordinateur };

struct Joueurs
{
    GenreJoueur bas = GenreJoueur::Personne;
    GenreJoueur haut = GenreJoueur::Ordinateur;

    constexpr GenreJoueur operator[](Cote c) const { return c == Cote::H ? bas : haut; }
    constexpr bool Personne(Cote c) const { return (*this)[c] == GenreJoueur::Personne; }
    constexpr bool DeuxPersonnes() const { return Personne(Cote::H) && Personne(Cote::C); }

    // The side a click plays for: with one person at the board, that
    // person's side whoever is to move (as the game against the computer has
    // always done); with two, the side to move.
    constexpr Cote CoteDuClic(Cote trait) const
    {
        if (DeuxPersonnes()) return trait;
        return Personne(Cote::C) ? Cote::C : Cote::H;
    }

    bool operator==(const Joueurs&) const = default;
};

// The person at the bottom against the computer at the top: the game as it
// has always been, and network play whatever is chosen.
inline constexpr Joueurs ContreOrdinateur{};
// Two people at the same machine, the bottom row's and the top row's.
inline constexpr Joueurs DeuxPersonnes{GenreJoueur::Personne, GenreJoueur::Personne};

} // namespace irokan::game
