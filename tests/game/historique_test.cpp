// The history of moves on its own: what a take-back returns to and what can
// be played again.
#include "game/historique.h"

#include <gtest/gtest.h>

namespace irokan::game {
namespace {

CoupNote Coup(Cote joueur, qint16 alveole)
{
    CoupNote c;
    c.joueur = joueur;
    c.alveole = alveole;
    c.avant.NbCoupsSansPrise = alveole; // tells the notes apart
    return c;
}

TEST(Historique, LOuvertureDuCalculateurNeSAnnulePasSeule)
{
    Historique h;
    h.Commencer(EtatPartie{});
    EXPECT_FALSE(h.CoupAAnnuler());
    h.Noter(Coup(Cote::C, 7));
    EXPECT_FALSE(h.CoupAAnnuler());
    h.Noter(Coup(Cote::H, 2));
    h.Noter(Coup(Cote::C, 9));
    ASSERT_TRUE(h.CoupAAnnuler());
    EXPECT_EQ(*h.CoupAAnnuler(), 1u);
    h.Revenir(1);
    EXPECT_EQ(h.NbJoues(), 1u);
    EXPECT_FALSE(h.CoupAAnnuler());
    EXPECT_TRUE(h.PeutRefaire());
}

TEST(Historique, RejouerGardeLaSuiteUnNouveauCoupLaPerd)
{
    Historique h;
    h.Commencer(EtatPartie{});
    for (const auto& [cote, p] : {std::pair{Cote::H, 2}, {Cote::C, 9}, {Cote::H, 0}, {Cote::C, 11}})
        h.Noter(Coup(cote, qint16(p)));
    h.Revenir(0);
    EXPECT_TRUE(h.PeutRefaire());

    // Played again as it was: what followed can still be played again.
    h.Noter(Coup(Cote::H, 2), true);
    h.Noter(Coup(Cote::C, 9), true);
    EXPECT_EQ(h.NbJoues(), 2u);
    ASSERT_EQ(h.Coups().size(), 4u);
    EXPECT_TRUE(h.PeutRefaire());

    // A new move drops it, even the same one.
    h.Noter(Coup(Cote::H, 0));
    EXPECT_EQ(h.Coups().size(), 3u);
    EXPECT_EQ(h.Coups().back().alveole, 0);
    EXPECT_FALSE(h.PeutRefaire());

    // A new history forgets everything.
    h.Commencer(EtatPartie{});
    EXPECT_TRUE(h.Coups().empty());
    EXPECT_FALSE(h.PeutRefaire());
    EXPECT_FALSE(h.CoupAAnnuler());
}

// Whether a move is left out of the moves without capture is decided when
// it is first played: played again, the same move keeps that decision
// whatever is asked now; another move, or a new one, takes what is asked.
TEST(Historique, UnCoupRejoueGardeSonDecompte)
{
    Historique h;
    h.Commencer(EtatPartie{});
    CoupNote ouverture = Coup(Cote::C, 7);
    ouverture.horsDecompte = false;
    h.Noter(ouverture);
    h.Noter(Coup(Cote::H, 2));
    h.Revenir(0);
    EXPECT_FALSE(h.HorsDecompte(Cote::C, 7, true, true));
    EXPECT_TRUE(h.HorsDecompte(Cote::C, 8, true, true));
    EXPECT_TRUE(h.HorsDecompte(Cote::C, 7, false, true));
    EXPECT_FALSE(h.HorsDecompte(Cote::C, 8, true, false));

    h.Commencer(EtatPartie{});
    ouverture.horsDecompte = true;
    h.Noter(ouverture);
    h.Revenir(0);
    EXPECT_TRUE(h.HorsDecompte(Cote::C, 7, true, false));
    // Past the moves noted, nothing is played again.
    h.Revenir(1);
    EXPECT_FALSE(h.HorsDecompte(Cote::H, 2, true, false));
}

} // namespace
} // namespace irokan::game
