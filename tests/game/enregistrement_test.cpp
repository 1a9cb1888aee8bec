// Saving a game and opening it again through the match: what the board, the
// settings, the clocks and the history become, and what a bad file leaves.
#include "partiefixture.h"

#include "game/fichierpartie.h"
#include "game/pendules.h"
#include "game/vainqueur.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace irokan::tests {
namespace {

// What a saved game must give back: board, counts, moves without capture,
// side to move and result. Built in one std::string: it describes every
// position of thousands of games, and a QString for each number made the
// tests here spend most of their time allocating (ten times as long under
// AddressSanitizer).
std::string Decrire(const game::EtatPartie& e)
{
    std::string t;
    t.reserve(96);
    for (int i = 0; i < 12; ++i) {
        if (i > 0) t += ' ';
        t += std::to_string(e.Grille[i]);
    }
    t += " | ";
    t += std::to_string(e.PrisesH);
    t += '-';
    t += std::to_string(e.PrisesC);
    t += " | sans prise ";
    t += std::to_string(e.NbCoupsSansPrise);
    t += e.Trait == game::Cote::H ? " | Vous" : " | Irokan";
    t += " | résultat ";
    t += std::to_string(e.Resultat());
    return t;
}

// Saves the game of `jouee` and opens the text in `relue`: the same start,
// the same moves from the same positions, the same state reached, and the
// same text written again. `jouee` is where its game ended or at the bottom
// side's move.
void VerifierAllerRetour(const game::Partie& jouee, game::Partie& relue,
                         const VueEnregistreuse& vueRelue, const std::string& trace)
{
    const QString texte = jouee.TexteEnregistrement();
    const auto ici = [&] { return trace + "\n" + texte.toStdString(); };
    ASSERT_TRUE(relue.OuvrirTexte(texte, "aller-retour.irokan"))
        << ici() << vueRelue.messages.join('\n').toStdString();
    EXPECT_EQ(Decrire(relue.historique().Depart()), Decrire(jouee.historique().Depart())) << ici();
    const std::size_t n = jouee.historique().NbJoues();
    ASSERT_EQ(relue.historique().NbJoues(), n) << ici();
    for (std::size_t i = 0; i < n; ++i) {
        const game::CoupNote& a = jouee.historique().Coups()[i];
        const game::CoupNote& b = relue.historique().Coups()[i];
        ASSERT_EQ(b.joueur, a.joueur) << ici() << "\ncoup " << i;
        ASSERT_EQ(b.alveole, a.alveole) << ici() << "\ncoup " << i;
        ASSERT_EQ(b.prises, a.prises) << ici() << "\ncoup " << i;
        ASSERT_EQ(b.finit, a.finit) << ici() << "\ncoup " << i;
        ASSERT_EQ(Decrire(b.avant), Decrire(a.avant)) << ici() << "\ncoup " << i;
    }
    EXPECT_EQ(Decrire(relue.Etat()), Decrire(jouee.Etat())) << ici();
    EXPECT_EQ(relue.LireReglages().Niveau, jouee.LireReglages().Niveau) << ici();
    EXPECT_EQ(relue.TexteEnregistrement(), texte) << ici();

    // The position line written holds fourteen numbers: one more is refused.
    const qsizetype debut = texte.indexOf("Position:");
    if (debut >= 0) {
        QString faux = texte;
        faux.insert(texte.indexOf('\n', debut), " 0");
        QString erreur;
        EXPECT_FALSE(game::LirePartie(faux, nullptr, &erreur)) << ici();
        EXPECT_TRUE(erreur.contains(": la position doit compter 14 nombres"))
            << ici() << erreur.toStdString();
    }
}

class EnregistrementTest : public PartieTest
{
protected:
    QString Ecrire(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }

    QString DernierMessage() const
    {
        return vue.messages.isEmpty() ? QString() : vue.messages.last();
    }
};

TEST_F(EnregistrementTest, UnePartieEnregistreeSeRouvrePareille)
{
    ModifierReglages(partie)->Niveau = 4;
    ModifierReglages(partie)->CalculateurCommence = true;
    partie.NouvellePartie();
    for (qint16 p : {2, 0, 4})
        if (partie.Etat().Grille[p] > 0) partie.Alveole_Click(p);
    const QString chemin = dossier.filePath("ma partie.irokan");
    ASSERT_TRUE(partie.EnregistrerFichier(chemin));

    const game::Plateau grille = partie.Etat().Grille;
    const qint16 h = partie.Etat().PrisesH, c = partie.Etat().PrisesC,
                 sansPrise = partie.Etat().NbCoupsSansPrise;
    const std::size_t coups = partie.historique().NbJoues();
    const QString texte = partie.TexteEnregistrement();
    EXPECT_TRUE(texte.contains("Commence: Irokan\n")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Niveau: 4\n"));
    EXPECT_FALSE(texte.contains("Position:"));

    ModifierReglages(partie)->Niveau = 9;
    partie.NouvellePartie();
    vue.messages.clear();
    vue.maintenant = vue.maintenant.addSecs(100);
    ASSERT_TRUE(partie.OuvrirFichier(chemin));

    EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
    EXPECT_EQ(partie.Etat().Grille, grille);
    EXPECT_EQ(partie.Etat().PrisesH, h);
    EXPECT_EQ(partie.Etat().PrisesC, c);
    EXPECT_EQ(partie.Etat().NbCoupsSansPrise, sansPrise);
    EXPECT_EQ(partie.LireReglages().Niveau, 4);
    EXPECT_EQ(partie.historique().NbJoues(), coups);
    EXPECT_EQ(vue.scoreH, game::EcrireDecimal(h));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(vue.comptes[i], grille[i]) << i;
    // The clocks start afresh, the bottom side's running.
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600);
    EXPECT_EQ(partie.Etat().SecondesRestantesC, 600);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_EQ(partie.Etat().DebutTourH, game::ALaSeconde(vue.maintenant));
    // It can be taken back like a game played here.
    EXPECT_TRUE(partie.PeutAnnuler());
    ASSERT_TRUE(partie.AnnulerCoup());
    EXPECT_EQ(partie.historique().NbJoues(), coups - 2);
}

TEST_F(EnregistrementTest, IrokanAuTraitRepondCommeApresUnClic)
{
    ModifierReglages(partie)->Niveau = 2;
    ASSERT_TRUE(partie.OuvrirTexte("Irokan-partie: 1\nNiveau: 3\nCommence: Vous\nCoups: 2\n",
                                   "une.irokan"));
    EXPECT_EQ(partie.LireReglages().Niveau, 3);
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_EQ(partie.historique().Coups()[1].joueur, game::Cote::C);
    EXPECT_EQ(partie.Etat().Trait, game::Cote::H);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(vue.marqueCalculateur, partie.historique().Coups()[1].alveole);
    // The answer was played with its animation, as after a click.
    EXPECT_FALSE(vue.filtre("Pause 500").isEmpty());
}

TEST_F(EnregistrementTest, UnePartieFinieSeRouvreSansRienJouer)
{
    const QString fini = "Irokan-partie: 1\nNiveau: 5\nCommence: Vous\n"
                         "Position: 3 3 0 0 0 1 1 0 0 3 4 0 23 10\nCoups: 5\n";
    ASSERT_TRUE(partie.OuvrirTexte(fini, "finie.irokan"));
    EXPECT_EQ(partie.Etat().PrisesH, 25);
    EXPECT_FALSE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(partie.historique().NbJoues(), 1u);
    EXPECT_FALSE(partie.PeutConseiller());
}

TEST_F(EnregistrementTest, LaRangeeVideDUnePositionOuverteFinitSurLesGrainesRestantes)
{
    // Three seeds in all: the computer takes pit 0 by playing 11, the bottom
    // row is empty and the seed left in pit 6 goes to the bottom side, 1 to 2.
    for (const char* niveau : {"5", "9"}) {
        partie.NouvellePartie();
        vue.messages.clear();
        const QString texte = QStringLiteral("Irokan-partie: 1\nNiveau: %1\nCommence: Irokan\n"
                                             "Position: 1 0 0 0 0 0 1 0 0 0 0 1 0 0\n")
                                  .arg(niveau);
        ASSERT_TRUE(partie.OuvrirTexte(texte, "trois.irokan"));
        EXPECT_EQ(vue.messages, QStringList{"Vous avez perdu|Irokan Gagne"}) << niveau;
        EXPECT_EQ(vue.scoreH, "1") << niveau;
        EXPECT_EQ(vue.scoreC, "2") << niveau;
        EXPECT_EQ(partie.Etat().Resultat(), game::GagneHaut) << niveau;
        EXPECT_FALSE(partie.Etat().PenduleHEnMarche) << niveau;

        // Saved and opened again, it is the same finished game.
        const QString enregistre = partie.TexteEnregistrement();
        vue.messages.clear();
        ASSERT_TRUE(partie.OuvrirTexte(enregistre, "relue.irokan")) << enregistre.toStdString();
        EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
        EXPECT_EQ(partie.Etat().Resultat(), game::GagneHaut) << niveau;
        EXPECT_EQ(partie.Etat().PrisesH, 1) << niveau;
        EXPECT_EQ(partie.Etat().PrisesC, 2) << niveau;
    }
}

TEST_F(EnregistrementTest, UnFichierRefuseNeChangeRien)
{
    partie.Alveole_Click(2);
    const Etat avant = Etat::De(partie, vue);
    const qint16 niveau = partie.LireReglages().Niveau;
    const std::size_t coups = partie.historique().NbJoues();

    const struct
    {
        const char* nom;
        QString chemin;
        const char* attendu;
    } cas[] = {
        {"illégal",
         Ecrire("illegal.irokan", "Irokan-partie: 1\nNiveau: 9\nCommence: Vous\nCoups: 2 8 8\n"),
         "ligne 4 : coup n° 3 (Vous, case 8)"},
        {"absent", dossier.filePath("absent.irokan"), "n'existe pas"},
        {"dossier", dossier.path(), "dossier"},
        {"pas en UTF-8", Ecrire("latin1.irokan", "Irokan-partie: 1\nNiveau: 5\n# \xe9t\xe9\n"),
         "UTF-8"},
        {"pas une partie", Ecrire("autre.irokan", "bonjour\n"), "ligne 1"},
    };
    for (const auto& c : cas) {
        vue.messages.clear();
        vue.journal.clear();
        EXPECT_FALSE(partie.OuvrirFichier(c.chemin)) << c.nom;
        ASSERT_EQ(vue.messages.size(), 1) << c.nom;
        EXPECT_TRUE(DernierMessage().contains(QString::fromUtf8(c.attendu)))
            << c.nom << " : " << DernierMessage().toStdString();
        EXPECT_TRUE(DernierMessage().endsWith("|Irokan")) << c.nom;
        EXPECT_TRUE(Etat::De(partie, vue) == avant) << c.nom;
        EXPECT_EQ(partie.LireReglages().Niveau, niveau) << c.nom;
        EXPECT_EQ(partie.historique().NbJoues(), coups) << c.nom;
        EXPECT_TRUE(vue.filtre("Image").isEmpty()) << c.nom;
    }
}

TEST_F(EnregistrementTest, EnregistrementImpossibleDitPourquoi)
{
    EXPECT_FALSE(partie.EnregistrerFichier(dossier.filePath("nulle/part/partie.irokan")));
    ASSERT_EQ(vue.messages.size(), 1);
    EXPECT_TRUE(DernierMessage().contains("partie.irokan")) << DernierMessage().toStdString();
    EXPECT_TRUE(DernierMessage().contains("dossier n'existe pas"))
        << DernierMessage().toStdString();
}

TEST_F(EnregistrementTest, LesCoupsJouesApresLaFinNeSontPasEnregistres)
{
    Poser({3, 3, 0, 0, 0, 1, 1, 0, 0, 3, 4, 0}, "23", "10");
    partie.PoserPosition(partie.Etat().Grille);
    partie.Alveole_Click(5); // ends the game
    partie.Alveole_Click(0); // played on the board all the same
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    const QString texte = partie.TexteEnregistrement();
    EXPECT_TRUE(texte.contains("Position: 3 3 0 0 0 1 1 0 0 3 4 0 23 10\n")) << texte.toStdString();
    EXPECT_TRUE(texte.endsWith("Coups: 5\n")) << texte.toStdString();
    // And what was written opens again.
    EXPECT_TRUE(partie.OuvrirTexte(texte, "relue.irokan"));
}

// The game of the outside audit: Irokan opens, level 0, and fifty moves
// without capture end it in a draw; saved, it opens again as it ended.
TEST_F(EnregistrementTest, UneNulleAuxCinquanteCoupsApresLOuvertureSeRouvre)
{
    ModifierReglages(partie)->Niveau = 0;
    ModifierReglages(partie)->CalculateurCommence = true;
    partie.NouvellePartie();
    for (qint16 p : {0, 1, 2, 3, 4, 0, 0, 0, 1, 2, 5, 0, 1, 3, 2, 4, 3, 4, 0, 0, 1, 2, 5, 0, 1})
        partie.Alveole_Click(p);
    ASSERT_EQ(DernierMessage(), "Partie Nulle|Partie nulle");
    ASSERT_EQ(partie.Etat().NbCoupsSansPrise, 50);
    const std::string jouee = Decrire(partie.Etat());
    const std::size_t coups = partie.historique().NbJoues();
    const QString chemin = dossier.filePath("nulle.irokan");
    ASSERT_TRUE(partie.EnregistrerFichier(chemin));

    ModifierReglages(partie)->CalculateurCommence = false;
    partie.NouvellePartie();
    vue.messages.clear();
    ASSERT_TRUE(partie.OuvrirFichier(chemin)) << vue.messages.join('\n').toStdString();
    EXPECT_TRUE(vue.messages.isEmpty()) << vue.messages.join('\n').toStdString();
    EXPECT_EQ(Decrire(partie.Etat()), jouee);
    EXPECT_EQ(partie.historique().NbJoues(), coups);
    EXPECT_EQ(partie.LireReglages().Niveau, 0);
}

// Any game the program saves opens again as it was: random games at low
// levels from new games that either side begins, from a network game's
// opening, from edited positions with any counts, and from a file that left
// the computer to move; moves are taken back and played again on the way,
// and the round trip is checked after every step.
TEST_F(EnregistrementTest, ToutePartieEnregistreeSeRouvrePareille)
{
    VueEnregistreuse vueRelue;
    game::Partie relue(vueRelue);
    vueRelue.ecouter(relue);
    relue.Demarrage();

    std::mt19937 hasard(16);
    const auto tirage = [&hasard](int n) { return int(hasard() % unsigned(n)); };
    enum Genre { Vous, Irokan, Reseau, Editee, Fichier, NbGenres };
    int cinquante[NbGenres] = {}, finies[NbGenres] = {};
    // The first edited starts: the board of the start of a game with other
    // counts, which only a position line can give.
    const game::Plateau depart{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0};
    const struct
    {
        qint16 h, c, sansPrise;
    } editees[] = {{0, 5, 0}, {5, 0, 0}, {3, 3, 0}, {0, 0, 7}, {0, 0, 0}};
    std::size_t editee = 0;
    for (int n = 0; n < 150; ++n) {
        const Genre genre = Genre(n % NbGenres);
        const std::string trace =
            "partie " + std::to_string(n) + ", genre " + std::to_string(genre);
        ModifierReglages(partie)->Niveau = qint16(tirage(3));
        ModifierReglages(partie)->JeuReseau = genre == Reseau;
        ModifierReglages(partie)->CalculateurCommence = genre == Irokan || genre == Reseau;
        partie.NouvellePartie();
        if (genre == Editee && editee < std::size(editees)) {
            ModifierEtat(partie)->PrisesH = editees[editee].h;
            ModifierEtat(partie)->PrisesC = editees[editee].c;
            ModifierEtat(partie)->NbCoupsSansPrise = editees[editee].sansPrise;
            ++editee;
            partie.PoserPosition(depart);
        } else if (genre == Editee) {
            // The editor's board with the counts of the game left behind,
            // often near fifty moves without capture; the bottom row holds
            // a seed, or the game could not be played.
            game::Plateau g{};
            for (int i = 0; i < 12; ++i)
                g[i] = qint16(tirage(3) == 0 ? tirage(6) : 0);
            g[tirage(6)] += 1;
            ModifierEtat(partie)->PrisesH = qint16(tirage(4) == 0 ? 0 : tirage(24));
            ModifierEtat(partie)->PrisesC = qint16(tirage(4) == 0 ? 0 : tirage(24));
            ModifierEtat(partie)->NbCoupsSansPrise = qint16(tirage(3) == 0 ? 0 : tirage(56));
            partie.PoserPosition(g);
        } else if (genre == Fichier) {
            ASSERT_TRUE(partie.OuvrirTexte("Irokan-partie: 1\nNiveau: 1\nCommence: Irokan\n",
                                           "ouverture.irokan"));
        }
        vue.messages.clear();
        VerifierAllerRetour(partie, relue, vueRelue, trace);
        for (int pas = 0; pas < 300 && partie.Etat().Resultat() == game::EnCours; ++pas) {
            const int choix = tirage(20);
            if (choix < 2 && partie.PeutAnnuler())
                partie.AnnulerCoup();
            else if (choix < 3 && partie.PeutRefaire())
                partie.RefaireCoup();
            else {
                std::vector<qint16> jouables;
                for (qint16 p = 0; p < 6; ++p)
                    if (partie.Etat().Grille[p] > 0) jouables.push_back(p);
                ASSERT_FALSE(jouables.empty()) << trace;
                partie.Alveole_Click(jouables[std::size_t(tirage(int(jouables.size())))]);
            }
            VerifierAllerRetour(partie, relue, vueRelue, trace + ", pas " + std::to_string(pas));
            if (::testing::Test::HasFatalFailure()) return;
        }
        ASSERT_NE(partie.Etat().Resultat(), game::EnCours) << trace;
        ++finies[genre];
        if (partie.Etat().NbCoupsSansPrise >= 50) ++cinquante[genre];
    }
    // Each kind of game was played to its end, and fifty moves without
    // capture ended some of those that can reach them at these levels.
    for (int g = 0; g < NbGenres; ++g)
        EXPECT_GT(finies[g], 0) << g;
    EXPECT_GT(cinquante[Editee], 0);
}

// Taking back a move opened from a file: the side to move's clock runs from
// the take-back, and its next move is charged from then only.
TEST_F(EnregistrementTest, ApresAnnulationLaPenduleDuTraitTourneDesLors)
{
    ASSERT_TRUE(partie.OuvrirTexte("Irokan-partie: 1\nNiveau: 5\nCommence: Vous\nCoups: 2 9 0 11\n",
                                   "ouverte.irokan"));
    vue.maintenant = vue.maintenant.addSecs(40);
    ASSERT_TRUE(partie.AnnulerCoup());
    ASSERT_EQ(partie.historique().NbJoues(), 2u);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
    EXPECT_FALSE(partie.Etat().PenduleCEnMarche);
    EXPECT_EQ(partie.Etat().DebutTourH, game::ALaSeconde(vue.maintenant));
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 600);
    EXPECT_EQ(vue.couleurH, game::Couleur14);

    vue.maintenant = vue.maintenant.addSecs(7);
    partie.Alveole_Click(1);
    ASSERT_EQ(partie.historique().NbJoues(), 4u);
    EXPECT_EQ(partie.Etat().SecondesRestantesH, 593);
    EXPECT_TRUE(partie.Etat().PenduleHEnMarche);
}

// In network play the peer goes on with the game it knows: no saved game
// replaces it, from the menu or from the command line.
TEST_F(EnregistrementTest, EnReseauAucunePartieNeSOuvre)
{
    const QByteArray contenu = "Irokan-partie: 1\nNiveau: 3\nCommence: Vous\nCoups: 2\n";
    const QString chemin = Ecrire("bonne.irokan", contenu);
    partie.Alveole_Click(3);
    game::Reglages r = partie.LireReglages();
    EXPECT_TRUE(partie.PeutOuvrir());
    r.JeuReseau = true;
    partie.ChangerReglages(r);
    EXPECT_FALSE(partie.PeutOuvrir());

    const Etat avant = Etat::De(partie, vue);
    const std::size_t coups = partie.historique().NbJoues();
    for (bool fichier : {true, false}) {
        vue.messages.clear();
        EXPECT_FALSE(fichier ? partie.OuvrirFichier(chemin)
                             : partie.OuvrirTexte(QString::fromUtf8(contenu), "bonne.irokan"));
        ASSERT_EQ(vue.messages.size(), 1);
        EXPECT_EQ(DernierMessage(),
                  "La partie « bonne.irokan » n'a pas pu être ouverte : une partie "
                  "enregistrée ne s'ouvre pas pendant le jeu en réseau.|Irokan");
        EXPECT_TRUE(Etat::De(partie, vue) == avant);
        EXPECT_EQ(partie.historique().NbJoues(), coups);
        EXPECT_EQ(partie.LireReglages().Niveau, 5);
    }
    r.JeuReseau = false;
    partie.ChangerReglages(r);
    EXPECT_TRUE(partie.OuvrirFichier(chemin));
    EXPECT_EQ(partie.LireReglages().Niveau, 3);
}

// A pipe or a device is not read: the game neither waits for a writer nor
// reads without end, and says it could not open it.
TEST_F(EnregistrementTest, SeulUnFichierOrdinaireSOuvre)
{
    const QString tube = dossier.filePath("tube.irokan");
    const QByteArray tubeLocal = QFile::encodeName(tube);
    ASSERT_EQ(mkfifo(tubeLocal.constData(), 0600), 0);
    // Should the reading wait for a writer, one comes after a few seconds so
    // that the test ends, and fails.
    std::atomic<bool> fini{false}, debloque{false};
    std::thread secours([&] {
        for (int i = 0; !fini; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (i < 300) continue;
            const int fd = ::open(tubeLocal.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                debloque = true;
                ::close(fd);
            }
        }
    });
    for (const QString& chemin : {tube, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        vue.messages.clear();
        EXPECT_FALSE(partie.OuvrirFichier(chemin)) << chemin.toStdString();
        ASSERT_EQ(vue.messages.size(), 1) << chemin.toStdString();
        EXPECT_EQ(DernierMessage(), QStringLiteral("La partie « %1 » n'a pas pu être ouverte : il "
                                                   "n'a pas pu être ouvert.|Irokan")
                                        .arg(QFileInfo(chemin).fileName()));
    }
    fini = true;
    secours.join();
    EXPECT_FALSE(debloque);
}

// Qt says only that a file could not be opened or written: the game says
// which right is missing.
TEST_F(EnregistrementTest, UnDroitManquantEstDit)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads and writes everywhere";
    partie.Alveole_Click(2);
    const QString illisible =
        Ecrire("illisible.irokan", "Irokan-partie: 1\nNiveau: 3\nCommence: Vous\n");
    ASSERT_TRUE(QFile::setPermissions(illisible, QFile::WriteOwner));
    const QString protege = Ecrire("protege.irokan", "");
    ASSERT_TRUE(QFile::setPermissions(protege, QFile::ReadOwner));
    ASSERT_TRUE(QDir(dossier.path()).mkdir("ferme"));
    const QString ferme = dossier.filePath("ferme");
    ASSERT_TRUE(QFile::setPermissions(ferme, QFile::ReadOwner | QFile::ExeOwner));

    EXPECT_FALSE(partie.OuvrirFichier(illisible));
    EXPECT_EQ(DernierMessage(), "La partie « illisible.irokan » n'a pas pu être ouverte : vous "
                                "n'avez pas le droit de le lire.|Irokan");
    EXPECT_FALSE(partie.EnregistrerFichier(protege));
    EXPECT_EQ(DernierMessage(), "La partie n'a pas pu être enregistrée dans « protege.irokan » : "
                                "vous n'avez pas le droit de modifier ce fichier.|Irokan");
    EXPECT_FALSE(partie.EnregistrerFichier(ferme + "/partie.irokan"));
    EXPECT_EQ(DernierMessage(), "La partie n'a pas pu être enregistrée dans « partie.irokan » : "
                                "vous n'avez pas le droit d'écrire ici.|Irokan");
    EXPECT_FALSE(QFile::exists(ferme + "/partie.irokan"));
    QFile::setPermissions(ferme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The editor may leave the bottom row empty: such a game cannot be played
// and is not saved, since the file could not be opened again.
TEST_F(EnregistrementTest, UnDepartInjouableNeSEnregistrePas)
{
    Poser({0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}, "5", "3");
    partie.PoserPosition(partie.Etat().Grille);
    const QString chemin = dossier.filePath("bloquee.irokan");
    EXPECT_FALSE(partie.EnregistrerFichier(chemin));
    ASSERT_EQ(vue.messages.size(), 1);
    EXPECT_EQ(DernierMessage(),
              "La partie n'a pas pu être enregistrée dans « bloquee.irokan » : la "
              "rangée de Vous est vide alors que c'est à Vous de jouer.|Irokan");
    EXPECT_FALSE(QFile::exists(chemin));
}

} // namespace
} // namespace irokan::tests
