// Commands that replace the game, given while a move is being shown or the
// computer is thinking: the move and the search stop at once (their ends are
// never called), the clicks that waited go, and the match is at rest in the
// state the command gives. The window is a fake that keeps the animation and
// the search pending, as the real one does while its timer and worker run.
#include "partiefixture.h"

#include "game/fichierpartie.h"

#include <deque>

namespace irokan::tests {
namespace {

class VueDifferee : public VueEnregistreuse
{
public:
    void Animer(const game::Animation& a, std::function<void()> fin) override
    {
        animations.push_back({a, std::move(fin)});
    }
    void Reflechir(std::function<qint16(const std::atomic<bool>*)> recherche,
                   std::function<void(qint16)> fin) override
    {
        recherches.push_back({std::move(recherche), std::move(fin)});
    }
    void Interrompre() override
    {
        ++interruptions;
        animations.clear();
        recherches.clear();
    }
    // Plays what is pending, in order, until nothing is.
    void Finir()
    {
        while (!animations.empty() || !recherches.empty()) {
            if (!animations.empty()) {
                auto [a, fin] = std::move(animations.front());
                animations.pop_front();
                VueJeu::Animer(a, std::move(fin));
            } else {
                auto [r, fin] = std::move(recherches.front());
                recherches.pop_front();
                fin(r(nullptr));
            }
        }
    }
    std::deque<std::pair<game::Animation, std::function<void()>>> animations;
    std::deque<
        std::pair<std::function<qint16(const std::atomic<bool>*)>, std::function<void(qint16)>>>
        recherches;
    int interruptions = 0;
};

class InterruptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vue.ecouter(partie);
        partie.Demarrage();
        ModifierReglages(partie)->Niveau = 2;
    }
    VueDifferee vue;
    game::Partie partie{vue};
};

enum class Moment { CoupDeLaPersonne, Reflexion, CoupDeLOrdinateur };
enum class Commande { NouvellePartie, PoserPosition, OuvrirTexte, AnnulerCoup };

const QString Fichier = QStringLiteral("Irokan-partie: 1\nNiveau: 3\nCommence: Vous\nCoups: 3\n");

// While the match is held (a box open, Maître's tables being built) a change
// of the computer's player asks nobody, the match being busy; once the hold
// goes, the side to move is asked, or the game would stall.
TEST_F(InterruptionTest, ApresUneRetenueLeCoteAuTraitEstDemande)
{
    engine::Maitre maitre(std::size_t{1} << 20);
    engine::LimitesMaitre limites;
    limites.millisecondes = 0;
    limites.profondeur = 3;
    partie.ChoisirLimites(limites);
    partie.Alveole_Click(2);
    // The move and its pause shown, the computer (the level) thinks.
    while (!vue.animations.empty()) {
        auto [a, fin] = std::move(vue.animations.front());
        vue.animations.pop_front();
        vue.VueJeu::Animer(a, std::move(fin));
    }
    ASSERT_EQ(vue.recherches.size(), 1u);
    game::Partie::Retenue retenue = partie.Retenir();
    partie.ChoisirMaitre(&maitre);
    vue.recherches.clear(); // the level's search, stopped
    EXPECT_TRUE(partie.Occupee());
    retenue.reset();
    ASSERT_EQ(vue.recherches.size(), 1u);
    vue.Finir();
    EXPECT_FALSE(partie.Occupee());
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.historique().Coups()[1].joueur, game::Cote::C);
    EXPECT_EQ(partie.Etat().Trait, game::Cote::H);
}

TEST_F(InterruptionTest, UneCommandeQuiRemplaceLaPartieArreteToutAussitot)
{
    for (const Moment moment :
         {Moment::CoupDeLaPersonne, Moment::Reflexion, Moment::CoupDeLOrdinateur}) {
        for (const Commande commande : {Commande::NouvellePartie, Commande::PoserPosition,
                                        Commande::OuvrirTexte, Commande::AnnulerCoup}) {
            SCOPED_TRACE(::testing::Message()
                         << "moment " << int(moment) << ", commande " << int(commande));
            partie.NouvellePartie();
            vue.Finir();
            partie.Alveole_Click(2);
            // Reach the moment: the person's move shown, then the search,
            // then the computer's move shown.
            if (moment != Moment::CoupDeLaPersonne) {
                ASSERT_EQ(vue.animations.size(), 1u);
                auto [a, fin] = std::move(vue.animations.front());
                vue.animations.pop_front();
                vue.VueJeu::Animer(a, std::move(fin)); // the move
                ASSERT_EQ(vue.animations.size(), 1u);
                auto [p, suite] = std::move(vue.animations.front());
                vue.animations.pop_front();
                vue.VueJeu::Animer(p, std::move(suite)); // the pause after it
            }
            if (moment == Moment::CoupDeLOrdinateur) {
                ASSERT_EQ(vue.recherches.size(), 1u);
                auto [r, fin] = std::move(vue.recherches.front());
                vue.recherches.pop_front();
                fin(r(nullptr));
                ASSERT_EQ(vue.animations.size(), 1u);
            }
            ASSERT_TRUE(partie.Occupee());
            // A click made meanwhile waits.
            partie.Alveole_Click(0);
            EXPECT_EQ(partie.ClicsEnAttente(), 1u);

            const int interruptions = vue.interruptions;
            switch (commande) {
            case Commande::NouvellePartie:
                partie.NouvellePartie();
                break;
            case Commande::PoserPosition:
                partie.PoserPosition({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 0});
                break;
            case Commande::OuvrirTexte:
                ASSERT_TRUE(partie.OuvrirTexte(Fichier, QStringLiteral("f")));
                break;
            case Commande::AnnulerCoup:
                // The person's move under way, or the exchange it began, is
                // taken back at once.
                EXPECT_TRUE(partie.PeutAnnuler());
                ASSERT_TRUE(partie.AnnulerCoup());
                break;
            }
            EXPECT_GT(vue.interruptions, interruptions);
            // Nothing of the move or the search is left to come; the click
            // that waited went with the game.
            vue.Finir();
            EXPECT_FALSE(partie.Occupee());
            EXPECT_EQ(partie.ClicsEnAttente(), 0u);
            EXPECT_EQ(vue.occupations.count(true), vue.occupations.count(false));
            switch (commande) {
            case Commande::NouvellePartie:
                EXPECT_EQ(partie.historique().NbJoues(), 0u);
                for (int i = 0; i < 12; ++i)
                    EXPECT_EQ(partie.Etat().Grille[i], 4) << i;
                EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
                break;
            case Commande::PoserPosition:
                EXPECT_EQ(partie.Etat().Grille[0], 1);
                EXPECT_EQ(partie.Etat().Grille[11], 6);
                EXPECT_EQ(partie.Etat().Trait, game::Cote::H);
                break;
            case Commande::OuvrirTexte:
                // Pit 3, and the computer's answer at the file's level.
                ASSERT_EQ(partie.historique().NbJoues(), 2u);
                EXPECT_EQ(partie.historique().Coups()[0].alveole, 3);
                EXPECT_EQ(partie.LireReglages().Niveau, 3);
                break;
            case Commande::AnnulerCoup:
                // Back to the start, the person to move, their clock running.
                EXPECT_EQ(partie.historique().NbJoues(), 0u);
                for (int i = 0; i < 12; ++i)
                    EXPECT_EQ(partie.Etat().Grille[i], 4) << i;
                EXPECT_EQ(partie.Etat().Trait, game::Cote::H);
                EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
                EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
                EXPECT_EQ(vue.comptes[2], 4);
                break;
            }
            // The game goes on from there as usual.
            ModifierReglages(partie)->Niveau = 2;
            const std::size_t avant = partie.historique().NbJoues();
            qint16 jouable = -1;
            for (qint16 p = 0; p < 6 && jouable < 0; ++p)
                if (partie.Etat().Grille[p] > 0) jouable = p;
            ASSERT_GE(jouable, 0);
            partie.Alveole_Click(jouable);
            vue.Finir();
            EXPECT_EQ(partie.historique().NbJoues(), avant + 2);
            EXPECT_EQ(partie.Etat().Trait, game::Cote::H);
        }
    }
}

// Closing the window during a move or the computer's thinking: the match
// goes at once, and nothing of what it had under way comes after it.
// A game that ends off the board (a resignation in a friend's game): the
// clock that ran stops where it stood, and the ticks after leave both alone.
TEST_F(PartieTest, UneFinHorsDuPlateauArreteLesPendules)
{
    partie.NouvellePartie();
    ASSERT_TRUE(partie.Etat().PenduleHEnMarche);
    vue.maintenant = vue.maintenant.addSecs(30);

    partie.ArreterPendules();

    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 570);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
    vue.maintenant = vue.maintenant.addSecs(60);
    partie.Timer1_Timer();
    EXPECT_EQ(vue.penduleH, "09:30");
    EXPECT_EQ(vue.penduleC, "10:00");
}

TEST(InterruptionFermeture, LaPartieSEnVaAussitotSansRienLaisserDerriere)
{
    for (const Moment moment :
         {Moment::CoupDeLaPersonne, Moment::Reflexion, Moment::CoupDeLOrdinateur}) {
        SCOPED_TRACE(::testing::Message() << "moment " << int(moment));
        VueDifferee vue;
        auto partie = std::make_unique<game::Partie>(vue);
        vue.ecouter(*partie);
        partie->Demarrage();
        ModifierReglages(*partie)->Niveau = 2;
        partie->Alveole_Click(2);
        if (moment != Moment::CoupDeLaPersonne) {
            for (int etape = 0; etape < 2; ++etape) { // the move, the pause after it
                ASSERT_EQ(vue.animations.size(), 1u);
                auto [a, fin] = std::move(vue.animations.front());
                vue.animations.pop_front();
                vue.VueJeu::Animer(a, std::move(fin));
            }
            ASSERT_EQ(vue.recherches.size(), 1u);
        }
        if (moment == Moment::CoupDeLOrdinateur) {
            auto [r, fin] = std::move(vue.recherches.front());
            vue.recherches.pop_front();
            fin(r(nullptr));
            ASSERT_EQ(vue.animations.size(), 1u);
        }
        ASSERT_TRUE(partie->Occupee());
        partie->Alveole_Click(0);

        const int interruptions = vue.interruptions;
        partie.reset();
        EXPECT_GT(vue.interruptions, interruptions);
        EXPECT_TRUE(vue.animations.empty());
        EXPECT_TRUE(vue.recherches.empty());
        // The window is told that the busy spell ended only while the match
        // lived: nothing after.
        const qsizetype occupations = vue.occupations.size();
        vue.Finir();
        EXPECT_EQ(vue.occupations.size(), occupations);
    }
}

} // namespace
} // namespace irokan::tests
