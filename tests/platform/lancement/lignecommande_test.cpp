#include "platform/lignecommande.h"
#include "platform/langue.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

namespace {

using irokan::platform::AnalyserLigneCommande;
using irokan::platform::LigneCommande;
using Action = LigneCommande::Action;

LigneCommande analyser(QStringList arguments, const QString& programme = QStringLiteral("irokan"))
{
    arguments.prepend(programme);
    return AnalyserLigneCommande(arguments);
}

const QString Suggestion = QStringLiteral("Essayez « irokan --help » pour plus d'informations.\n");

// What Qt takes for itself must reach QApplication untouched: nothing to do
// here but let it through, value included.
TEST(LigneCommande, OptionsDeQtAcceptees)
{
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
        QString message; // the first line, after "irokan : "
    };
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
    const LigneCommande l = analyser({"--bidule"}, QStringLiteral("/usr/games/irokan"));
    EXPECT_TRUE(l.texte.startsWith(QStringLiteral("irokan : option inconnue")));
    EXPECT_TRUE(l.texte.endsWith(Suggestion));
    EXPECT_TRUE(AnalyserLigneCommande({QStringLiteral("/opt/jeux/awale"), QStringLiteral("-h")})
                    .texte.startsWith(QStringLiteral("Utilisation : awale [OPTION]...")));
}

// In English the program's name is followed by a colon as English puts it,
// with no blank before; French keeps its own.
TEST(LigneCommande, ErreursEnAnglais)
{
    irokan::platform::InstallerLangue(QStringLiteral("en"));
    const QString anglais = analyser({"--bidule"}).texte;
    const QString doubleValeur = analyser({"--help=3"}).texte;
    irokan::platform::InstallerLangue(irokan::platform::LangueSource);
    EXPECT_EQ(anglais, QStringLiteral("irokan: unrecognized option '--bidule'\n"
                                      "Try 'irokan --help' for more information.\n"));
    EXPECT_TRUE(doubleValeur.startsWith(QStringLiteral("irokan: option '--help' doesn't allow")))
        << doubleValeur.toStdString();
    EXPECT_TRUE(analyser({"--bidule"}).texte.startsWith(QStringLiteral("irokan : option inconnue")));
}

} // namespace
