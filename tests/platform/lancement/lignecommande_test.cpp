/*
 * Checks AnalyserLigneCommande, which turns the argument list, program name first, into a
 * LigneCommande. The result holds an action (Jouer, Version, Aide or Erreur), the text to print, a
 * saved game to open, and the settings of a network game with a friend. Qt's own options pass
 * through with their values. An error gives one line naming the program, then a hint to try
 * --help, and every text follows the installed language, French unless another is installed.
 */
#include "platform/langue.h"
#include "platform/lignecommande.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

namespace {

using irokan::platform::AnalyserLigneCommande;
using irokan::platform::LigneCommande;
using Action = LigneCommande::Action;

// The list is taken by value so that prepending the program's name leaves the caller's list alone.
LigneCommande analyser(QStringList arguments, const QString& programme = QStringLiteral("irokan"))
{
    arguments.prepend(programme);
    return AnalyserLigneCommande(arguments);
}

// The last line of every error message in French.
const QString Suggestion = QStringLiteral("Essayez « irokan --help » pour plus d'informations.\n");

// What Qt takes for itself must reach QApplication untouched: nothing to do
// here but let it through, value included.
TEST(LigneCommande, OptionsDeQtAcceptees)
{
    // Both spellings of a valued option appear, "-opt value" and "-opt=value". Flags such as
    // -reverse, -widgetcount and -sync take no value, and -name takes one.
    const QStringList cas[] = {
        {},
        {"-platform", "offscreen"},
        {"--platform=offscreen"},
        {"-display", ":1"},
        {"-style=fusion"},
        {"-style", "fusion", "-reverse"},
        {"-qwindowgeometry", "640x480+0+0", "-qwindowtitle", "Irokan"},
        {"-stylesheet", "jeu.qss", "-widgetcount"},
        {"-platform", "xcb", "-name", "irokan", "-sync"},
    };
    for (const QStringList& arguments : cas) {
        const LigneCommande l = analyser(arguments);
        // Jouer with an empty text: nothing is printed before the game starts.
        EXPECT_EQ(l.action, Action::Jouer) << arguments.join(' ').toStdString();
        EXPECT_TRUE(l.texte.isEmpty()) << arguments.join(' ').toStdString();
    }
}

TEST(LigneCommande, Version)
{
    for (const char* option : {"--version", "-v"}) {
        const LigneCommande l = analyser({QString::fromLatin1(option)});
        EXPECT_EQ(l.action, Action::Version);
        // The version, then the licence on a line of its own.
        EXPECT_EQ(l.texte,
                  QStringLiteral("Irokan 3.02\n"
                                 "Licence : GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)\n"));
    }
    // Beside Qt's options too.
    EXPECT_EQ(analyser({"-platform", "offscreen", "--version"}).action, Action::Version);
}

TEST(LigneCommande, AideEnFrancais)
{
    for (const char* option : {"--help", "-h"}) {
        const LigneCommande l = analyser({QString::fromLatin1(option)});
        EXPECT_EQ(l.action, Action::Aide);
        EXPECT_TRUE(
            l.texte.startsWith(QStringLiteral("Utilisation : irokan [OPTION]... [FICHIER]\n")))
            << l.texte.toStdString();
        EXPECT_TRUE(
            l.texte.contains(QStringLiteral("  -h, --help     affiche cette aide et quitte\n")));
        EXPECT_TRUE(
            l.texte.contains(QStringLiteral("  -v, --version  affiche la version et quitte\n")));
        // The help mentions Qt's options without listing them as the program's.
        EXPECT_TRUE(l.texte.contains(QStringLiteral("-platform")));
        EXPECT_TRUE(l.texte.endsWith(QLatin1Char('\n')));
        // Qt's options stay out of the list of the program's own.
        EXPECT_FALSE(l.texte.contains(QStringLiteral("--qwindowgeometry")));
    }
    // Help wins over version, as with most programs.
    EXPECT_EQ(analyser({"--version", "--help"}).action, Action::Aide);
}

TEST(LigneCommande, ErreursEnFrancais)
{
    struct Cas
    {
        QStringList arguments;
        // The expected text is this line, then a newline and the Suggestion line.
        QString message; // the first line, after "irokan : "
    };
    // With "--bidule=3" only the part before '=' is named. An option that needs a value fails when
    // it comes last, and one that takes none fails when given one with '='.
    const Cas cas[] = {
        {{"--bidule"}, "option inconnue « --bidule »"},
        {{"-x"}, "option inconnue « -x »"},
        {{"--bidule=3"}, "option inconnue « --bidule »"},
        // A mistake is refused even beside a valid request.
        {{"--help", "--bidule"}, "option inconnue « --bidule »"},
        {{"partie.irokan", "autre.irokan"},
         "argument inattendu « autre.irokan » : Irokan n'ouvre qu'une partie à la fois"},
        {{"-platform", "offscreen", "une.irokan", "deux"},
         "argument inattendu « deux » : Irokan n'ouvre qu'une partie à la fois"},
        {{"-platform"}, "l'option « -platform » attend une valeur"},
        {{"--version=2"}, "l'option « --version » ne prend pas de valeur"},
    };
    for (const Cas& c : cas) {
        const LigneCommande l = analyser(c.arguments);
        EXPECT_EQ(l.action, Action::Erreur) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(l.texte,
                  QStringLiteral("irokan : ") + c.message + QLatin1Char('\n') + Suggestion);
    }
    EXPECT_EQ(LigneCommande::CodeErreur, 2);
}

// One saved game may be named, beside Qt's options; after "--" a name may
// even start with a dash.
TEST(LigneCommande, UnePartieAOuvrir)
{
    // "--" makes the next argument a file name even though it starts with a dash; no argument at
    // all leaves the name empty.
    const struct
    {
        QStringList arguments;
        const char* fichier;
    } cas[] = {
        {{"partie.irokan"}, "partie.irokan"},
        {{"-platform", "offscreen", "/tmp/ma partie.irokan"}, "/tmp/ma partie.irokan"},
        {{"--", "-v"}, "-v"},
        {{}, ""},
    };
    for (const auto& c : cas) {
        const LigneCommande l = analyser(c.arguments);
        EXPECT_EQ(l.action, Action::Jouer) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(l.fichier, QString::fromUtf8(c.fichier));
    }
}

// Messages name the program as it was called, without its directory.
TEST(LigneCommande, NomDuProgrammeSansSonChemin)
{
    // Only the last part of the path is kept as the program's name.
    const LigneCommande l = analyser({"--bidule"}, QStringLiteral("/usr/games/irokan"));
    EXPECT_TRUE(l.texte.startsWith(QStringLiteral("irokan : option inconnue")));
    EXPECT_TRUE(l.texte.endsWith(Suggestion));
    // The name as called replaces "irokan" in the help too.
    EXPECT_TRUE(AnalyserLigneCommande({QStringLiteral("/opt/jeux/awale"), QStringLiteral("-h")})
                    .texte.startsWith(QStringLiteral("Utilisation : awale [OPTION]...")));
}

// In English the program's name is followed by a colon as English puts it,
// with no blank before; French keeps its own.
TEST(LigneCommande, ErreursEnAnglais)
{
    // Both texts are built while English is installed, then the source language is restored before
    // any check.
    irokan::platform::InstallerLangue(QStringLiteral("en"));
    const QString anglais = analyser({"--bidule"}).texte;
    // The case of a value given to an option that takes none, in English.
    const QString doubleValeur = analyser({"--help=3"}).texte;
    irokan::platform::InstallerLangue(irokan::platform::LangueSource);
    EXPECT_EQ(anglais, QStringLiteral("irokan: unrecognized option '--bidule'\n"
                                      "Try 'irokan --help' for more information.\n"));
    EXPECT_TRUE(doubleValeur.startsWith(QStringLiteral("irokan: option '--help' doesn't allow")))
        << doubleValeur.toStdString();
    // With French back, the same call speaks French again: the language is read at each call, not
    // kept.
    EXPECT_TRUE(
        analyser({"--bidule"}).texte.startsWith(QStringLiteral("irokan : option inconnue")));
}

// A game with a friend over the network, started from the command line:
// --attendre with its port or without, --rejoindre with a host and maybe a
// port, --nom beside either.
TEST(LigneCommande, PartieAvecUnAmi)
{
    using Ami = LigneCommande::Ami;
    const struct
    {
        QStringList arguments;
        Ami ami;
        const char* hote;
        // A port of 0 stands for none given; the help states the default.
        int port;
        const char* nom;
    } cas[] = {
        {{"--attendre"}, Ami::Attendre, "", 0, ""},
        {{"--attendre", "5000"}, Ami::Attendre, "", 5000, ""},
        {{"--attendre=5000"}, Ami::Attendre, "", 5000, ""},
        {{"-attendre", "65535"}, Ami::Attendre, "", 65535, ""},
        {{"--attendre", "--nom", "Awa Diop"}, Ami::Attendre, "", 0, "Awa Diop"},
        {{"--nom", "Awa", "--attendre", "24849"}, Ami::Attendre, "", 24849, "Awa"},
        {{"--attendre", "-platform", "offscreen"}, Ami::Attendre, "", 0, ""},
        {{"--rejoindre", "salon"}, Ami::Rejoindre, "salon", 0, ""},
        {{"--rejoindre", "salon:5000"}, Ami::Rejoindre, "salon", 5000, ""},
        {{"--rejoindre=192.168.1.7:24849"}, Ami::Rejoindre, "192.168.1.7", 24849, ""},
        {{"--rejoindre", "fe80::1"}, Ami::Rejoindre, "fe80::1", 0, ""},
        {{"--rejoindre", "[::1]"}, Ami::Rejoindre, "::1", 0, ""},
        {{"--rejoindre", "[::1]:7000", "--nom", "Bob"}, Ami::Rejoindre, "::1", 7000, "Bob"},
        {{}, Ami::Aucun, "", 0, ""},
    };
    // Any friend setting still means Jouer, never a saved game to open.
    for (const auto& c : cas) {
        const LigneCommande l = analyser(c.arguments);
        const std::string quoi = c.arguments.join(' ').toStdString();
        EXPECT_EQ(l.action, Action::Jouer) << quoi << l.texte.toStdString();
        EXPECT_EQ(l.ami, c.ami) << quoi;
        EXPECT_EQ(l.hoteAmi, QString::fromUtf8(c.hote)) << quoi;
        EXPECT_EQ(l.portAmi, c.port) << quoi;
        EXPECT_EQ(l.nomAmi, QString::fromUtf8(c.nom)) << quoi;
        EXPECT_TRUE(l.fichier.isEmpty()) << quoi;
    }
}

TEST(LigneCommande, PartieAvecUnAmiRefusee)
{
    // A port must be digits from 1 to 65535. In HÔTE:PORT the host must not be empty and a port
    // must follow any colon; a bracketed host must close and be followed by a colon or nothing.
    // --attendre and --rejoindre exclude each other, and --nom needs one of them and a name that
    // is not blank once trimmed. No saved game opens during a friend game.
    const struct
    {
        QStringList arguments;
        const char* message;
    } cas[] = {
        {{"--attendre", "0"}, "port « 0 » invalide : un nombre de 1 à 65535 est attendu"},
        {{"--attendre", "65536"}, "port « 65536 » invalide : un nombre de 1 à 65535 est attendu"},
        {{"--attendre=abc"}, "port « abc » invalide : un nombre de 1 à 65535 est attendu"},
        {{"--rejoindre"}, "l'option « --rejoindre » attend une valeur"},
        {{"--rejoindre", "salon:"},
         "adresse « salon: » invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à 65535"},
        {{"--rejoindre", "salon:0"},
         "adresse « salon:0 » invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à 65535"},
        {{"--rejoindre", "salon:+5"},
         "adresse « salon:+5 » invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à "
         "65535"},
        {{"--rejoindre", ":5000"},
         "adresse « :5000 » invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à 65535"},
        {{"--rejoindre", "[::1:5000"},
         "adresse « [::1:5000 » invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à "
         "65535"},
        {{"--rejoindre", "[::1]5000"},
         "adresse « [::1]5000 » invalide : HÔTE ou HÔTE:PORT est attendu, avec un port de 1 à "
         "65535"},
        {{"--attendre", "--rejoindre", "salon"},
         "--attendre et --rejoindre ne vont pas ensemble : l'un attend son ami, l'autre le "
         "rejoint"},
        {{"--nom", "Awa"}, "--nom ne sert qu'avec --attendre ou --rejoindre"},
        {{"--attendre", "--nom", "  "}, "le nom donné à --nom est vide"},
        {{"--attendre", "partie.irokan"},
         "une partie enregistrée ne s'ouvre pas pendant une partie avec un ami : « partie.irokan "
         "»"},
        // A port is only taken from the next argument when it starts with a
        // digit: a saved game's name stays one.
        {{"--attendre", "2partie.irokan"},
         "port « 2partie.irokan » invalide : un nombre de 1 à 65535 est attendu"},
    };
    // Every refusal is an Erreur with the same frame: program name, message, newline, hint.
    for (const auto& c : cas) {
        const LigneCommande l = analyser(c.arguments);
        EXPECT_EQ(l.action, Action::Erreur) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(l.texte, QStringLiteral("irokan : ") + QString::fromUtf8(c.message) +
                               QLatin1Char('\n') + Suggestion);
    }
}

// Each of the three friend options takes two lines in the help: its form, then an indented
// description.
TEST(LigneCommande, AideDesOptionsDeLAmi)
{
    const QString aide = analyser({"--help"}).texte;
    for (const char* ligne :
         {"  --attendre [PORT]\n      attend un ami qui vient jouer par le réseau (port 24848 par "
          "défaut)\n",
          "  --rejoindre HÔTE[:PORT]\n      rejoint un ami qui attend sur l'ordinateur HÔTE (port "
          "24848 par défaut)\n",
          "  --nom NOM\n      le nom montré à l'ami (par défaut le dernier donné, ou celui du "
          "compte)\n"})
        EXPECT_TRUE(aide.contains(QString::fromUtf8(ligne))) << aide.toStdString();
}

} // namespace
