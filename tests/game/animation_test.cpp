// A move's animation as data: the steps that the match hands to its window,
// against the journal recorded from the window when every move was played
// inside the click with pauses held by a waiting loop (same pictures, same
// score texts, same pauses in the same order).
#include "partiefixture.h"

#include "game/animation.h"
#include "game/regles.h"

namespace irokan::tests {
namespace {

using game::Animation;
using game::EtapeAnimation;

// The steps written as the recording window writes its journal.
QStringList Journal(const Animation& a)
{
    QStringList l;
    for (const EtapeAnimation& e : a) {
        switch (e.genre) {
        case EtapeAnimation::Genre::Image:
            l << QStringLiteral("Image %1 %2")
                     .arg(e.alveole)
                     .arg(VueEnregistreuse::nomImage(e.graines, e.capture));
            break;
        case EtapeAnimation::Genre::Score:
            l << QStringLiteral("Score %1 %2").arg(VueEnregistreuse::nom(e.cote), e.texte);
            break;
        case EtapeAnimation::Genre::Repeint:
            l << "Repeint " + VueEnregistreuse::nom(e.cote);
            break;
        case EtapeAnimation::Genre::Pause:
            l << QStringLiteral("Pause %1").arg(e.unites);
            break;
        }
    }
    return l;
}

game::EtatPartie Etat(const Cases& c, qint16 prisesH, qint16 prisesC)
{
    game::EtatPartie e;
    for (int i = 0; i < 12; ++i)
        e.Grille[i] = c[i];
    e.PrisesH = prisesH;
    e.PrisesC = prisesC;
    return e;
}

struct CasAnimation
{
    const char* nom;
    Cases avant;
    qint16 prisesH, prisesC;
    game::Cote joueur;
    qint16 alveole;
    bool pauses;
    QStringList journal; // recorded from the window, the move alone
};

const CasAnimation Cas[] = {
    {"quatre prises jusqu'au bord de la rangée",
     {4, 4, 4, 4, 5, 1, 1, 1, 2, 1, 4, 4},
     5,
     8,
     game::Cote::H,
     4,
     true,
     {"Image 4 graine.BMP",
      "Pause 500",
      "Image 5 graine2.BMP",
      "Pause 500",
      "Image 6 graine2.BMP",
      "Pause 500",
      "Image 7 graine2.BMP",
      "Pause 500",
      "Image 8 graine3.BMP",
      "Pause 500",
      "Image 9 graine2.BMP",
      "Pause 1000",
      "Image 9 graineb2.BMP",
      "Score H 7",
      "Repeint H",
      "Repeint C",
      "Pause 1000",
      "Image 9 graine.BMP",
      "Pause 1000",
      "Image 8 graineb3.BMP",
      "Score H 10",
      "Repeint H",
      "Repeint C",
      "Pause 1000",
      "Image 8 graine.BMP",
      "Pause 1000",
      "Image 7 graineb2.BMP",
      "Score H 12",
      "Repeint H",
      "Repeint C",
      "Pause 1000",
      "Image 7 graine.BMP",
      "Pause 1000",
      "Image 6 graineb2.BMP",
      "Score H 14",
      "Repeint H",
      "Repeint C",
      "Pause 1000",
      "Image 6 graine.BMP"}},
    {"le haut prend 1 puis 0, en réseau sans pause",
     {1, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2},
     0,
     3,
     game::Cote::C,
     11,
     false,
     {"Image 11 graine.BMP", "Image 0 graine2.BMP", "Image 1 graine2.BMP", "Image 1 graineb2.BMP",
      "Score C 5", "Repeint H", "Repeint C", "Image 1 graine.BMP", "Image 0 graineb2.BMP",
      "Score C 7", "Repeint H", "Repeint C", "Image 0 graine.BMP"}},
};

TEST(Animation, EtapesDuCoupCommeLeJournalEnregistre)
{
    for (const CasAnimation& c : Cas) {
        SCOPED_TRACE(c.nom);
        const game::DeroulementCoup d =
            game::JouerCoup(Etat(c.avant, c.prisesH, c.prisesC), c.joueur, c.alveole);
        EXPECT_EQ(Journal(game::EtapesDuCoup(d, c.pauses)), c.journal);
    }
}

TEST(Animation, LaRangeeVideeSeVideCaseParCase)
{
    // The bottom player's last seed goes from pit 5 to pit 6; the top row
    // then holds 1 seed: not empty. With the top row empty after a capture
    // the board is cleared, each pit then the opponent's score.
    const game::DeroulementCoup d =
        game::JouerCoup(Etat({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, 20, 26), game::Cote::H, 5);
    ASSERT_TRUE(d.rangeeVide);
    QStringList attendu{
        "Image 5 graine.BMP",   "Pause 500",         "Image 6 graine2.BMP", "Pause 1000",
        "Image 6 graineb2.BMP", "Score H 22",        "Repeint H",           "Repeint C",
        "Pause 1000",           "Image 6 graine.BMP"};
    for (int g = 0; g < 12; ++g)
        attendu << QStringLiteral("Image %1 graine.BMP").arg(g) << "Score C 26"
                << "Repeint C";
    EXPECT_EQ(Journal(game::EtapesDuCoup(d, true)), attendu);
}

// The steps are what the window is shown: played through the default
// player, a move gives the same journal as its data, with the clock lines
// and the pause after the move around it.
TEST_F(PartieTest, LeCoupMontreSesEtapesDansLOrdre)
{
    Poser({4, 4, 4, 4, 5, 1, 1, 1, 2, 1, 4, 4}, "5", "8");
    const game::DeroulementCoup d = game::JouerCoup(partie.Etat(), game::Cote::H, 4);
    const QStringList etapes = Journal(game::EtapesDuCoup(d, true));
    partie.Semis(true, 4);
    const QStringList attendu = QStringList{"Pendule H 10:00 000080"} + etapes +
                                QStringList{"Pause 2000", "Pendule C 10:00 ffff00"};
    EXPECT_EQ(vue.journal, attendu);
}

} // namespace
} // namespace irokan::tests
