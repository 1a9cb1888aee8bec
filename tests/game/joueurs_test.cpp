// The player objects of the match: a move from any of them (a click, a
// player's signal, a datagram) is played only for the side whose turn it is
// and from that side's row; whole games between every pair of players,
// followed through the match's signals and checked move by move against the
// rules step.
#include "partiefixture.h"

#include "engine/maitre.h"
#include "game/joueur.h"
#include "game/joueurpersonne.h"
#include "game/regles.h"
#include "game/vainqueur.h"

#include <QObject>
#include <algorithm>
#include <random>

namespace irokan::tests {
namespace {

using game::Cote;

const QString CoupIllegal = QStringLiteral("Coup illégal|Irokan");

// A player the test drives: it notes what the match tells it and plays the
// pit it is given, when it is given one.
class JoueurPilote : public game::Joueur
{
public:
    void DemanderCoup(const game::EtatPartie& etat, Cote cote) override
    {
        ++demandes;
        demandeA = etat.Trait;
        (void)cote;
    }
    void Arreter() override { ++arrets; }
    void CoupJoue(Cote cote, qint16 alveole) override { joues.push_back({cote, alveole}); }
    void Jouer(qint16 alveole) { emit CoupChoisi(alveole); }

    int demandes = 0;
    int arrets = 0;
    Cote demandeA = Cote::H;
    std::vector<std::pair<Cote, qint16>> joues;
};

enum class Source { Clic, JoueurDuBas, JoueurDuHaut, Distant };

const char* Nom(Source s)
{
    switch (s) {
    case Source::Clic:
        return "un clic";
    case Source::JoueurDuBas:
        return "le joueur du bas";
    case Source::JoueurDuHaut:
        return "le joueur du haut";
    case Source::Distant:
        return "l'ordinateur distant";
    }
    return "";
}

struct CasSource
{
    Source source;
    Cote trait;
    qint16 alveole;
    bool joue;
};

class JoueursTest : public PartieTest
{
protected:
    void SetUp() override
    {
        PartieTest::SetUp();
        ModifierReglages(partie)->Niveau = 2;
    }

    // `trait` to move on `cases`, its clock running, a new history.
    void PoserAuTrait(const Cases& cases, Cote trait)
    {
        Poser(cases, "3", "5");
        ModifierEtat(partie)->Trait = trait;
        ModifierEtat(partie)->PenduleHEnMarche = trait == Cote::H;
        ModifierEtat(partie)->PenduleCEnMarche = trait == Cote::C;
        vue.messages.clear();
        vue.journal.clear();
    }
};

TEST_F(JoueursTest, UnCoupNEstJoueQueParLeCoteQuiALeTraitEtDansSaRangee)
{
    // Pits 2 and 8 are empty; no move here captures or ends the game.
    const Cases cases = {4, 4, 0, 4, 4, 4, 4, 4, 0, 4, 4, 4};
    const CasSource table[] = {
        // Against a player of the top row that never answers by itself, a
        // click is the bottom person's whoever is to move.
        {Source::Clic, Cote::H, 1, true},          {Source::Clic, Cote::H, 9, false},
        {Source::Clic, Cote::H, 2, false},         {Source::Clic, Cote::C, 1, false},
        {Source::JoueurDuBas, Cote::H, 1, true},   {Source::JoueurDuBas, Cote::H, 9, false},
        {Source::JoueurDuBas, Cote::C, 1, false},  {Source::JoueurDuBas, Cote::C, 9, false},
        {Source::JoueurDuHaut, Cote::C, 9, true},  {Source::JoueurDuHaut, Cote::C, 1, false},
        {Source::JoueurDuHaut, Cote::C, 8, false}, {Source::JoueurDuHaut, Cote::H, 9, false},
        {Source::JoueurDuHaut, Cote::H, 1, false}, {Source::JoueurDuHaut, Cote::C, 12, false},
        {Source::Distant, Cote::H, 1, true},       {Source::Distant, Cote::H, 2, false},
        {Source::Distant, Cote::C, 1, false},
    };
    for (const CasSource& c : table) {
        const auto ici = ::testing::Message()
                         << Nom(c.source) << ", trait " << (c.trait == Cote::H ? "H" : "C")
                         << ", case " << c.alveole;
        partie.ImposerJoueur(Cote::H, nullptr);
        ModifierReglages(partie)->JeuReseau = c.source == Source::Distant;
        auto* haut = new JoueurPilote;
        partie.ImposerJoueur(Cote::C, std::unique_ptr<game::Joueur>(haut));
        JoueurPilote* bas = nullptr;
        if (c.source == Source::JoueurDuBas) {
            bas = new JoueurPilote;
            partie.ImposerJoueur(Cote::H, std::unique_ptr<game::Joueur>(bas));
        }
        PoserAuTrait(cases, c.trait);
        const Etat avant = Etat::De(partie, vue);
        const game::EtatPartie depart = partie.Etat();
        const std::size_t notes = partie.historique().NbJoues();
        const int demandes = haut->demandes;

        switch (c.source) {
        case Source::Clic:
            partie.Alveole_Click(c.alveole);
            break;
        case Source::JoueurDuBas:
            bas->Jouer(c.alveole);
            break;
        case Source::JoueurDuHaut:
            haut->Jouer(c.alveole);
            break;
        case Source::Distant:
            partie.RecevoirCoup(game::EcrireSigne(c.alveole));
            break;
        }

        if (!c.joue) {
            EXPECT_EQ(vue.messages, QStringList{CoupIllegal}) << ici;
            EXPECT_TRUE(Etat::De(partie, vue) == avant) << ici;
            EXPECT_EQ(partie.historique().NbJoues(), notes) << ici;
            EXPECT_TRUE(haut->joues.empty()) << ici;
            continue;
        }
        EXPECT_TRUE(vue.messages.isEmpty()) << ici;
        ASSERT_EQ(partie.historique().NbJoues(), notes + 1) << ici;
        const game::DeroulementCoup d = game::JouerCoup(depart, c.trait, c.alveole);
        EXPECT_EQ(partie.Etat().Grille, d.apres.Grille) << ici;
        EXPECT_EQ(partie.Etat().Trait, game::Adversaire(c.trait)) << ici;
        // Both players hear of the move, and the one now to move is asked.
        ASSERT_EQ(haut->joues.size(), 1u) << ici;
        EXPECT_EQ(haut->joues[0], std::make_pair(c.trait, c.alveole)) << ici;
        if (c.trait == Cote::H) {
            EXPECT_EQ(haut->demandes, demandes + 1) << ici;
            EXPECT_EQ(haut->demandeA, Cote::C) << ici;
        }
    }
    partie.ImposerJoueur(Cote::C, nullptr);
    partie.ImposerJoueur(Cote::H, nullptr);
}

// A player stopped, or replaced, is heard no more: its late answer is not a
// move of the match.
TEST_F(JoueursTest, UnJoueurArreteOuRemplaceNeJouePlus)
{
    auto* haut = new JoueurPilote;
    partie.ImposerJoueur(Cote::C, std::unique_ptr<game::Joueur>(haut));
    partie.Alveole_Click(1);
    ASSERT_EQ(haut->demandes, 1);
    ASSERT_EQ(partie.Etat().Trait, Cote::C);

    // A new game stops it.
    partie.NouvellePartie();
    EXPECT_EQ(haut->arrets, 1);
    EXPECT_EQ(partie.historique().NbJoues(), 0u);

    partie.Alveole_Click(1);
    ASSERT_EQ(haut->demandes, 2);
    // Replaced while asked: the new player is asked in its turn, the old
    // one's answer goes nowhere.
    auto* suivant = new JoueurPilote;
    partie.ImposerJoueur(Cote::C, std::unique_ptr<game::Joueur>(suivant));
    EXPECT_EQ(haut->arrets, 2);
    EXPECT_EQ(suivant->demandes, 1);
    vue.messages.clear();
    haut->Jouer(9);
    EXPECT_EQ(partie.historique().NbJoues(), 1u);
    EXPECT_TRUE(vue.messages.isEmpty());
    suivant->Jouer(9);
    EXPECT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.Etat().Trait, Cote::H);
    partie.ImposerJoueur(Cote::C, nullptr);
}

enum class Paire { PersonnePersonne, PersonneNiveau, PersonneMaitre, DistantNiveau };

const char* Nom(Paire p)
{
    switch (p) {
    case Paire::PersonnePersonne:
        return "personne contre personne";
    case Paire::PersonneNiveau:
        return "personne contre niveau";
    case Paire::PersonneMaitre:
        return "personne contre Maître";
    case Paire::DistantNiveau:
        return "ordinateur distant contre niveau";
    }
    return "";
}

// Each move the match tells, checked against the rules from the position
// it knew before: the side to move played, from its row, and the step is
// the rules' own.
class Suivi : public QObject
{
public:
    Suivi(game::Partie& partie) : etat_(partie.Etat())
    {
        connect(&partie, &game::Partie::CoupJoue, this, [this](const game::DeroulementCoup& d) {
            ++coups;
            if (d.joueur != etat_.Trait) ++horsTour;
            if (!game::CoupPermis(etat_.Grille, d.joueur, d.alveole)) ++illegaux;
            const game::DeroulementCoup attendu = game::JouerCoup(etat_, d.joueur, d.alveole);
            if (attendu.apres.Grille != d.apres.Grille ||
                attendu.apres.PrisesH != d.apres.PrisesH ||
                attendu.apres.PrisesC != d.apres.PrisesC || attendu.apres.Trait != d.apres.Trait)
                ++fauxPas;
            etat_.ReprendrePosition(d.apres);
            cotes.push_back(d.joueur);
        });
        connect(&partie, &game::Partie::PartieFinie, this, [this](qint16 r) {
            ++fins;
            resultat = r;
        });
        connect(&partie, &game::Partie::TraitChange, this, [this](Cote c) { trait = c; });
    }
    const game::EtatPartie& Etat() const { return etat_; }

    int coups = 0, horsTour = 0, illegaux = 0, fauxPas = 0, fins = 0;
    qint16 resultat = game::EnCours;
    Cote trait = Cote::H;
    std::vector<Cote> cotes;

private:
    game::EtatPartie etat_;
};

TEST_F(JoueursTest, DesPartiesEntieresEntreChaquePaireDeJoueurs)
{
    engine::Maitre maitre(std::size_t{1} << 20);
    engine::LimitesMaitre limites;
    limites.millisecondes = 0;
    limites.profondeur = 3;
    partie.ChoisirLimites(limites);
    std::mt19937 alea(25);
    for (const Paire paire : {Paire::PersonnePersonne, Paire::PersonneNiveau, Paire::PersonneMaitre,
                              Paire::DistantNiveau}) {
        const auto ici = ::testing::Message() << Nom(paire);
        partie.ChoisirJoueurs(paire == Paire::PersonnePersonne ? game::DeuxPersonnes
                                                               : game::ContreOrdinateur);
        partie.ChoisirMaitre(paire == Paire::PersonneMaitre ? &maitre : nullptr);
        ModifierReglages(partie)->JeuReseau = paire == Paire::DistantNiveau;
        ASSERT_TRUE(partie.NouvellePartie()) << ici;
        liaison.envois.clear();
        vue.messages.clear();
        Suivi suivi(partie);

        // The people, or the peer, play a pit of their row drawn at random;
        // the computer answers through the match.
        int tours = 0;
        while (partie.Etat().Resultat() == game::EnCours && tours++ < 400) {
            ASSERT_FALSE(partie.Occupee()) << ici;
            const Cote trait = partie.Etat().Trait;
            ASSERT_TRUE(paire == Paire::PersonnePersonne || trait == Cote::H) << ici;
            std::vector<qint16> jouables;
            for (qint16 p = trait == Cote::H ? 0 : 6, fin = qint16(p + 6); p < fin; ++p)
                if (partie.Etat().Grille[p] > 0) jouables.push_back(p);
            ASSERT_FALSE(jouables.empty()) << ici;
            const qint16 p = jouables[alea() % jouables.size()];
            const int avant = suivi.coups;
            const qsizetype envois = liaison.envois.size();
            if (paire == Paire::DistantNiveau)
                partie.RecevoirCoup(game::EcrireSigne(p));
            else
                partie.Alveole_Click(p);
            ASSERT_GT(suivi.coups, avant) << ici;
            if (paire == Paire::DistantNiveau && suivi.coups == avant + 2) {
                // The computer's answer goes to the peer, in its numbering.
                ASSERT_EQ(liaison.envois.size(), envois + 1) << ici;
                EXPECT_EQ(
                    liaison.envois.last(),
                    game::EcrireSigne(partie.historique().Coups().back().alveole - 6).toLatin1())
                    << ici;
            }
        }
        EXPECT_NE(partie.Etat().Resultat(), game::EnCours) << ici;
        EXPECT_EQ(suivi.horsTour, 0) << ici;
        EXPECT_EQ(suivi.illegaux, 0) << ici;
        EXPECT_EQ(suivi.fauxPas, 0) << ici;
        EXPECT_EQ(suivi.fins, 1) << ici;
        EXPECT_EQ(suivi.resultat, partie.Etat().Resultat()) << ici;
        EXPECT_EQ(suivi.trait, partie.Etat().Trait) << ici;
        EXPECT_EQ(std::size_t(suivi.coups), partie.historique().NbJoues()) << ici;
        EXPECT_EQ(suivi.Etat().Grille, partie.Etat().Grille) << ici;
        // Only the result box was shown.
        EXPECT_EQ(vue.messages.size(), 1) << ici;
        if (paire == Paire::DistantNiveau) {
            EXPECT_EQ(liaison.envois.size(),
                      qsizetype(std::count(suivi.cotes.begin(), suivi.cotes.end(), Cote::C)))
                << ici;
        }
    }
    partie.ChoisirMaitre(nullptr);
}

} // namespace
} // namespace irokan::tests

namespace irokan::tests {
namespace {

// What replaces the position is told once, with the side to move after it;
// the marks the window draws are told as they change.
TEST_F(JoueursTest, LesCommandesQuiRemplacentLaPositionLeSignalent)
{
    const QString fichier =
        QStringLiteral("Irokan-partie: 1\nNiveau: 2\nCommence: Vous\nCoups: 3\n");
    enum class Commande { NouvellePartie, AnnulerCoup, RefaireCoup, PoserPosition, OuvrirTexte };
    int remplacees = 0;
    int coupsJoues = 0;
    std::vector<Cote> traits;
    QStringList marques;
    QObject::connect(&partie, &game::Partie::PositionRemplacee, [&] { ++remplacees; });
    QObject::connect(&partie, &game::Partie::CoupJoue, [&] { ++coupsJoues; });
    QObject::connect(&partie, &game::Partie::TraitChange, [&](Cote c) { traits.push_back(c); });
    QObject::connect(&partie, &game::Partie::MarqueChangee, [&](game::Marque m, int alveole) {
        marques << QStringLiteral("%1 %2")
                       .arg(m == game::Marque::Conseil ? "Conseil" : "Calculateur")
                       .arg(alveole);
    });
    for (const Commande commande : {Commande::NouvellePartie, Commande::AnnulerCoup,
                                    Commande::RefaireCoup, Commande::PoserPosition,
                                    Commande::OuvrirTexte}) {
        const auto ici = ::testing::Message() << "commande " << int(commande);
        partie.NouvellePartie();
        partie.Alveole_Click(2); // and the computer's answer
        ASSERT_EQ(partie.historique().NbJoues(), 2u) << ici;
        if (commande == Commande::RefaireCoup) {
            ASSERT_TRUE(partie.AnnulerCoup()) << ici;
        }
        const game::EtatPartie avantRefaire = partie.Etat();
        remplacees = 0;
        coupsJoues = 0;
        traits.clear();
        marques.clear();
        vue.marques.clear();
        switch (commande) {
        case Commande::NouvellePartie:
            partie.NouvellePartie();
            break;
        case Commande::AnnulerCoup:
            ASSERT_TRUE(partie.AnnulerCoup()) << ici;
            break;
        case Commande::RefaireCoup:
            ASSERT_TRUE(partie.RefaireCoup()) << ici;
            break;
        case Commande::PoserPosition:
            partie.PoserPosition({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 0});
            break;
        case Commande::OuvrirTexte:
            ASSERT_TRUE(partie.OuvrirTexte(fichier, QStringLiteral("f"))) << ici;
            break;
        }
        // The file's move is answered by the computer: one move told after
        // the position, each with the side to move. The exchange replayed
        // puts back two positions already known, without a move told.
        const bool fichierOuvert = commande == Commande::OuvrirTexte;
        const bool refait = commande == Commande::RefaireCoup;
        EXPECT_EQ(remplacees, refait ? 2 : 1) << ici;
        EXPECT_EQ(coupsJoues, fichierOuvert ? 1 : 0) << ici;
        ASSERT_EQ(traits.size(), fichierOuvert || refait ? 2u : 1u) << ici;
        if (refait) {
            EXPECT_EQ(partie.historique().NbJoues(), 2u) << ici;
            EXPECT_EQ(game::JouerCoup(game::JouerCoup(avantRefaire, Cote::H, 2).apres, Cote::C,
                                      partie.historique().Coups()[1].alveole)
                          .apres.Grille,
                      partie.Etat().Grille)
                << ici;
        }
        EXPECT_EQ(traits.back(), partie.Etat().Trait) << ici;
        EXPECT_EQ(marques, vue.marques) << ici;
    }
}

} // namespace
} // namespace irokan::tests
