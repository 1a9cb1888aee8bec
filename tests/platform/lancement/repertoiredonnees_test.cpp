#include "platform/repertoiredonnees.h"

#include "platform/cheminsconstruction.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using irokan::platform::ChercherDonnees;
using irokan::platform::ContientImages;
using irokan::platform::MessageSansDonnees;
using irokan::platform::RechercheDonnees;

// Where this build writes its programs, and its data.
const QString Sortie = QString::fromUtf8(irokan::chemins::Sortie);
const QString Donnees = QString::fromUtf8(irokan::chemins::Donnees);

// A tree that mimics an installation: <racine>/bin, <racine>/share/irokan,
// and two XDG data directories, each with or without pictures.
class Arbre
{
public:
    QString chemin(const QString& relatif) const { return racine_.filePath(relatif); }

    void creer(const QString& relatif) const { ASSERT_TRUE(QDir().mkpath(chemin(relatif))); }

    void poser(const QString& relatif, const QString& fichier) const
    {
        creer(relatif);
        QFile f(chemin(relatif + QLatin1Char('/') + fichier));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    RechercheDonnees chercher() const
    {
        return ChercherDonnees(chemin(QStringLiteral("bin")), {chemin(QStringLiteral("maison")),
                                                               chemin(QStringLiteral("systeme"))});
    }

private:
    QTemporaryDir racine_;
};

TEST(Installation, CandidatsDansLOrdreSansLArbreDeConstruction)
{
    Arbre a;
    a.creer(QStringLiteral("bin"));
    const RechercheDonnees r = a.chercher();
    EXPECT_EQ(r.candidats, QStringList({a.chemin(QStringLiteral("share/irokan")),
                                        a.chemin(QStringLiteral("maison/irokan")),
                                        a.chemin(QStringLiteral("systeme/irokan"))}));
    EXPECT_FALSE(r.trouve);
    // Nothing found: the installation's place, where the pictures belong.
    EXPECT_EQ(r.repertoire, a.chemin(QStringLiteral("share/irokan")));
}

TEST(Installation, LePremierQuiContientGraineBmpGagne)
{
    struct Cas
    {
        const char* nom;
        QStringList avecImages;
        QStringList sansImages; // exist, but without graine.BMP
        const char* attendu;    // nullptr: nothing found
    };
    const Cas cas[] = {
        {"installation seule", {"share/irokan"}, {}, "share/irokan"},
        {"installation avant XDG",
         {"share/irokan", "maison/irokan", "systeme/irokan"},
         {},
         "share/irokan"},
        {"XDG_DATA_HOME avant XDG_DATA_DIRS",
         {"maison/irokan", "systeme/irokan"},
         {},
         "maison/irokan"},
        {"un répertoire sans graine.BMP ne compte pas",
         {"systeme/irokan"},
         {"share/irokan", "maison/irokan"},
         "systeme/irokan"},
        {"images posées hors du sous-répertoire irokan", {"maison", "share"}, {}, nullptr},
        {"rien nulle part", {}, {"share/irokan"}, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Arbre a;
        a.creer(QStringLiteral("bin"));
        for (const QString& d : c.avecImages)
            a.poser(d, QStringLiteral("graine.BMP"));
        for (const QString& d : c.sansImages)
            a.poser(d, QStringLiteral("graine4.BMP"));
        const RechercheDonnees r = a.chercher();
        EXPECT_EQ(r.trouve, c.attendu != nullptr);
        EXPECT_EQ(r.repertoire,
                  a.chemin(QString::fromUtf8(c.attendu ? c.attendu : "share/irokan")));
    }
}

TEST(Installation, UnRepertoireXdgVideOuRepeteNeCompteQuUneFois)
{
    Arbre a;
    const RechercheDonnees r = ChercherDonnees(
        a.chemin(QStringLiteral("bin")),
        {QString(), a.chemin(QStringLiteral("maison")), a.chemin(QStringLiteral("maison/"))});
    EXPECT_EQ(r.candidats, QStringList({a.chemin(QStringLiteral("share/irokan")),
                                        a.chemin(QStringLiteral("maison/irokan"))}));
}

TEST(Installation, GraineBmpIllisibleMarqueQuandMeme)
{
    // Present counts, readable or not: the start-up rule of the current
    // directory says the same.
    Arbre a;
    a.creer(QStringLiteral("share/irokan/graine.BMP"));
    EXPECT_TRUE(ContientImages(a.chemin(QStringLiteral("share/irokan"))));
    EXPECT_FALSE(ContientImages(a.chemin(QStringLiteral("share"))));
    EXPECT_FALSE(ContientImages(a.chemin(QStringLiteral("absent"))));
}

// The build tree's data directory, drawn by this build, is a candidate only
// for a program that runs from the build tree's output directory.
TEST(ArbreDeConstruction, SeulementDepuisLeRepertoireDeSortie)
{
    QTemporaryDir vide;
    const QString donnees = QDir::cleanPath(Donnees);
    ASSERT_TRUE(ContientImages(donnees)) << "la construction n'a pas dessiné les images";

    for (const QString& sortie : {Sortie, Sortie + "/", Sortie + "/./assets/.."}) {
        SCOPED_TRACE(sortie.toStdString());
        const RechercheDonnees r = ChercherDonnees(sortie, {vide.path()});
        EXPECT_EQ(r.candidats.last(), donnees);
        EXPECT_TRUE(r.trouve);
        EXPECT_EQ(r.repertoire, donnees);
    }
    // A copy of the executable elsewhere, or one installed, never comes back
    // to the machine that built it.
    const RechercheDonnees ailleurs = ChercherDonnees(vide.path(), {});
    EXPECT_FALSE(ailleurs.candidats.contains(donnees));
    EXPECT_FALSE(ailleurs.trouve);
}

TEST(ArbreDeConstruction, LienSymboliqueVersLaSortie)
{
    QTemporaryDir dossier;
    const QString lien = dossier.filePath(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(Sortie, lien));
    EXPECT_TRUE(ChercherDonnees(lien, {}).trouve);
}

// The running program: its own directory (this test runs from the build's
// output directory) and the XDG variables of the environment.
TEST(Environnement, VariablesXdgPuisArbreDeConstruction)
{
    QTemporaryDir maison, systeme1, systeme2;
    qputenv("XDG_DATA_HOME", maison.path().toUtf8());
    qputenv("XDG_DATA_DIRS", (systeme1.path() + ':' + systeme2.path()).toUtf8());
    const RechercheDonnees r = ChercherDonnees();
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    ASSERT_EQ(r.candidats.size(), 5);
    EXPECT_EQ(r.candidats[1], maison.filePath(QStringLiteral("irokan")));
    EXPECT_EQ(r.candidats[2], systeme1.filePath(QStringLiteral("irokan")));
    EXPECT_EQ(r.candidats[3], systeme2.filePath(QStringLiteral("irokan")));
    EXPECT_EQ(r.candidats[4], QDir::cleanPath(Donnees));
    EXPECT_EQ(r.repertoire, r.candidats[4]);
}

TEST(Message, DitCeQueVoitLeJoueurEtOuIlAEteCherche)
{
    const QString m = MessageSansDonnees(QStringLiteral("/home/a/jeux"),
                                         {QStringLiteral("/usr/games/../share/irokan"),
                                          QStringLiteral("/home/a/.local/share/irokan/"),
                                          QStringLiteral("/home/a/jeux")});
    EXPECT_TRUE(m.startsWith(QStringLiteral("Irokan ne trouve pas ses images"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("nombre de graines")));
    // The current directory first, each place once, as written on disk.
    const qsizetype courant = m.indexOf(QStringLiteral("\n  /home/a/jeux\n"));
    const qsizetype installation = m.indexOf(QStringLiteral("\n  /usr/share/irokan\n"));
    const qsizetype maison = m.indexOf(QStringLiteral("\n  /home/a/.local/share/irokan\n"));
    EXPECT_GE(courant, 0);
    EXPECT_GT(installation, courant);
    EXPECT_GT(maison, installation);
    EXPECT_EQ(m.count(QStringLiteral("/home/a/jeux")), 1);
}

} // namespace

// The helper that builds the analysis's tables: beside an installation's
// private programs, executable; in the build tree only for a program that
// runs from there; never anywhere else.
TEST(ProgrammeFinales, InstalleOuDansLArbreDeConstruction)
{
    using irokan::platform::ChercherProgrammeFinales;
    Arbre a;
    a.creer(QStringLiteral("bin"));
    EXPECT_TRUE(ChercherProgrammeFinales(a.chemin(QStringLiteral("bin"))).isEmpty());

    a.poser(QStringLiteral("libexec/irokan"), QStringLiteral("irokan-finales"));
    const QString installe = a.chemin(QStringLiteral("libexec/irokan/irokan-finales"));
    // Not executable: not a program.
    EXPECT_TRUE(ChercherProgrammeFinales(a.chemin(QStringLiteral("bin"))).isEmpty());
    QFile(installe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ChercherProgrammeFinales(a.chemin(QStringLiteral("bin"))), installe);

    const QString construit = QDir(Sortie).filePath("irokan-finales");
    ASSERT_TRUE(QFileInfo(construit).isExecutable()) << "irokan-finales n'est pas construit";
    EXPECT_EQ(ChercherProgrammeFinales(Sortie), construit);
    QTemporaryDir ailleurs;
    EXPECT_TRUE(ChercherProgrammeFinales(ailleurs.path()).isEmpty());
}
