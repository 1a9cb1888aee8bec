#include "platform/preferences.h"

#include "impressionqt.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using irokan::platform::Preferences;
namespace cles = irokan::platform::cles;

class PreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dossier_.isValid()); }

    QString chemin(const char* nom = "irokan/irokan.conf") const
    {
        return dossier_.filePath(QString::fromUtf8(nom));
    }

    void ecrireFichier(const QByteArray& contenu) const
    {
        QDir().mkpath(QFileInfo(chemin()).path());
        QFile f(chemin());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    QTemporaryDir dossier_;
};

// The user's file lives in the configuration directory the environment
// names, never beside the program.
TEST_F(PreferencesTest, FichierDeLUtilisateur)
{
    const QByteArray avant = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dossier_.path().toUtf8());
    EXPECT_EQ(Preferences::CheminParDefaut(), chemin());
    qputenv("XDG_CONFIG_HOME", avant);
}

TEST_F(PreferencesTest, ChaqueChoixRelu)
{
    {
        Preferences p(chemin());
        p.EcrireEntier(cles::Niveau, 9);
        p.EcrireBooleen(cles::RangeesEchangees, true);
        p.EcrireBooleen(cles::AdversaireMaitre, false);
        p.EcrireTexte(cles::CalculateurDistant, "hôte-distant, salle 2");
        p.EcrireTexte(cles::Langue, "en");
    }
    // Another object, as at the next start.
    const Preferences p(chemin());
    EXPECT_EQ(p.Entier(cles::Niveau, 0, 9, 5), 9);
    EXPECT_TRUE(p.Booleen(cles::RangeesEchangees, false));
    EXPECT_FALSE(p.Booleen(cles::AdversaireMaitre, true));
    EXPECT_EQ(p.Texte(cles::CalculateurDistant, "localhost"), "hôte-distant, salle 2");
    EXPECT_EQ(p.Texte(cles::Langue, QString()), "en");
    // What was never written keeps its default.
    EXPECT_EQ(p.Entier(cles::TempsReflexion, 1, 60, 10), 10);
    EXPECT_TRUE(p.Booleen(cles::CalculateurCommence, true));
}

TEST_F(PreferencesTest, FichierAbsentOuIllisible)
{
    const Preferences absent(chemin());
    EXPECT_EQ(absent.Entier(cles::Niveau, 0, 9, 5), 5);
    EXPECT_FALSE(absent.Booleen(cles::RangeesEchangees, false));
    EXPECT_EQ(absent.Texte(cles::Langue, QString()), QString());
    EXPECT_FALSE(QFile::exists(chemin())); // reading creates nothing

    // A directory in the file's place: read as nothing, written without a word.
    QDir().mkpath(chemin());
    Preferences dossier(chemin());
    dossier.EcrireEntier(cles::Niveau, 2);
    EXPECT_EQ(dossier.Entier(cles::Niveau, 0, 9, 5), 5);

    // A file the user may not read (root reads everything: nothing to see then).
    if (::geteuid() != 0) {
        const QString f = chemin("ferme.conf");
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("[parametres]\nniveau=2\n");
        fichier.close();
        QFile::setPermissions(f, QFileDevice::WriteOwner);
        EXPECT_EQ(Preferences(f).Entier(cles::Niveau, 0, 9, 5), 5);
    }
}

TEST_F(PreferencesTest, ValeursHorsLimitesOuAbimees)
{
    ecrireFichier("langue=en\n"
                  "[parametres]\n"
                  "niveau=10\n"
                  "reflexion=-3\n"
                  "irokan_commence=peut-etre\n"
                  "calculateur_distant=" +
                  QByteArray(300, 'x') +
                  "\n"
                  "[options]\n"
                  "maitre=1\n"
                  "rangees_echangees=true\n");
    const Preferences p(chemin());
    EXPECT_EQ(p.Entier(cles::Niveau, 0, 9, 5), 5);
    EXPECT_EQ(p.Entier(cles::TempsReflexion, 1, 60, 10), 10);
    EXPECT_FALSE(p.Booleen(cles::CalculateurCommence, false));
    EXPECT_EQ(p.Texte(cles::CalculateurDistant, "localhost"), "localhost");
    EXPECT_FALSE(p.Booleen(cles::AdversaireMaitre, false));
    // The sound values of the same file still count.
    EXPECT_TRUE(p.Booleen(cles::RangeesEchangees, false));
    EXPECT_EQ(p.Texte(cles::Langue, QString()), "en");
}

TEST_F(PreferencesTest, FichierEndommage)
{
    QByteArray dechets;
    for (int i = 0; i < 4096; ++i)
        dechets += char((i * 7919 + 13) % 256);
    for (const QByteArray& contenu :
         {dechets, QByteArray("[parametres\nniveau=2\n"), QByteArray("\xff\xfe\x00[\x01=\x02\n", 7),
          QByteArray("niveau=2\n[parametres]\nniveau=@Variant(\\0\\0\\0\\x7f)\n")}) {
        ecrireFichier(contenu);
        Preferences p(chemin());
        EXPECT_EQ(p.Entier(cles::Niveau, 0, 9, 5), 5);
        EXPECT_EQ(p.Texte(cles::Langue, QString()), QString());
        // Written afresh: the new choice is kept, the garbage goes.
        p.EcrireEntier(cles::Niveau, 3);
        EXPECT_EQ(Preferences(chemin()).Entier(cles::Niveau, 0, 9, 5), 3);
    }
}

// Qt reads a damaged file as damaged only the first time it is opened in a
// run, and as whatever it made of it afterwards: the choices are read once
// for the whole run, so that a damaged file gives the defaults every time,
// and the first choice written replaces it whole.
TEST_F(PreferencesTest, UneSeuleLecturePourTouteLaSession)
{
    ecrireFichier("[parametres]\nniveau=2\n[options\ndeux_joueurs=true\n");
    Preferences p(chemin());
    for (int lecture = 0; lecture < 3; ++lecture) {
        EXPECT_FALSE(p.Booleen(cles::DeuxJoueurs, false)) << lecture;
        EXPECT_EQ(p.Entier(cles::Niveau, 0, 9, 5), 5) << lecture;
    }
    p.EcrireBooleen(cles::RangeesEchangees, true);
    EXPECT_TRUE(p.Booleen(cles::RangeesEchangees, false));
    EXPECT_FALSE(p.Booleen(cles::DeuxJoueurs, false));
    // The next start finds the new choice alone: nothing of the damaged text.
    const Preferences suivante(chemin());
    EXPECT_TRUE(suivante.Booleen(cles::RangeesEchangees, false));
    EXPECT_FALSE(suivante.Booleen(cles::DeuxJoueurs, false));
    EXPECT_EQ(suivante.Entier(cles::Niveau, 0, 9, 5), 5);
}

// The ends of each range are values like the others: a level of 0, a
// thinking time of 1 minute and a name of 255 characters are read back as
// kept; one step beyond gives the default.
TEST_F(PreferencesTest, LesBornesSontDesValeurs)
{
    const QByteArray nom255(255, 'n');
    ecrireFichier("[parametres]\nniveau=0\nreflexion=1\ncalculateur_distant=" + nom255 +
                  "\n[bornes]\nhaut=9\nlong=" + nom255 + "n\nbas=-1\n");
    const Preferences p(chemin());
    EXPECT_EQ(p.Entier(cles::Niveau, 0, 9, 5), 0);
    EXPECT_EQ(p.Entier(cles::TempsReflexion, 1, 60, 10), 1);
    EXPECT_EQ(p.Entier("bornes/haut", 0, 9, 5), 9);
    EXPECT_EQ(p.Entier("bornes/bas", 0, 9, 5), 5);
    EXPECT_EQ(p.Entier(cles::TempsReflexion, 2, 60, 10), 10);
    EXPECT_EQ(p.Texte(cles::CalculateurDistant, "localhost"), QString::fromLatin1(nom255));
    EXPECT_EQ(p.Texte("bornes/long", "localhost"), "localhost");
}

// A directory that cannot be created: the choice is lost, nothing else.
TEST_F(PreferencesTest, EcritureImpossible)
{
    ecrireFichier("");
    Preferences p(QDir(chemin()).filePath("sous/irokan.conf"));
    p.EcrireBooleen(cles::RangeesEchangees, true);
    EXPECT_FALSE(p.Booleen(cles::RangeesEchangees, false));
    Preferences vide{QString()};
    vide.EcrireEntier(cles::Niveau, 1);
    EXPECT_EQ(vide.Entier(cles::Niveau, 0, 9, 5), 5);
}

} // namespace
