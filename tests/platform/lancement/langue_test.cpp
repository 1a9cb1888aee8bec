/*
 * Checks the language layer from the test side. ResoudreLangue picks a translation from the
 * session's locale variables and the list of those available, and LanguesDisponibles and NomLangue
 * list and name them. LocaleDeLangue and InstallerLangue set the locale and the translators, and
 * FichierAide picks a help file. InstallerLangue changes process-wide state: the default QLocale
 * and the translators QCoreApplication::translate reads. So each test that installs English
 * installs French again before it ends, leaving later tests in the source language.
 */
#include "platform/langue.h"
#include "platform/lignecommande.h"

#include "impressionqt.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using irokan::platform::FichierAide;
using irokan::platform::InstallerLangue;
using irokan::platform::LanguesDisponibles;
using irokan::platform::NomLangue;
using irokan::platform::ResoudreLangue;
using irokan::platform::VariablesLangue;

// The four VariablesLangue fields go in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as the
// cases show. LANGUAGE is a colon-separated list tried in turn; after it, the first non-empty of
// the other three decides. Empty, C and POSIX values mean French, the source language, while a
// language with no translation falls back to English.
TEST(Langue, ResolutionSelonLeSysteme)
{
    // pt_BR is listed with its country, so a session in pt_BR matches it exactly, while pt_PT
    // finds no bare "pt" here and falls back to English.
    const QStringList disponibles = {"fr", "en", "pt_BR"};
    struct Cas
    {
        const char* nom;
        VariablesLangue variables;
        const char* attendue;
    };
    // Encodings and modifiers are cut off before matching: "fr_BE@euro" gives fr and "ja_JP.eucJP"
    // gives ja, which has no translation and so falls back to en. Blanks around a value are
    // trimmed as well.
    const Cas cas[] = {
        {"rien", {}, "fr"},
        {"C", {"", "", "", "C"}, "fr"},
        {"C.UTF-8", {"", "", "", "C.UTF-8"}, "fr"},
        {"POSIX", {"", "POSIX", "", ""}, "fr"},
        {"français", {"", "", "", "fr_FR.UTF-8"}, "fr"},
        {"français de Belgique", {"", "", "", "fr_BE@euro"}, "fr"},
        {"anglais", {"", "", "", "en_US.UTF-8"}, "en"},
        {"anglais britannique", {"", "", "", "en_GB"}, "en"},
        {"allemand, sans traduction", {"", "", "", "de_DE.UTF-8"}, "en"},
        {"japonais, sans traduction", {"", "", "", "ja_JP.eucJP"}, "en"},
        {"LC_ALL avant LANG", {"", "en_US.UTF-8", "", "fr_FR.UTF-8"}, "en"},
        {"LC_MESSAGES avant LANG", {"", "", "fr_FR.UTF-8", "en_US.UTF-8"}, "fr"},
        {"LC_ALL avant LC_MESSAGES", {"", "fr_FR", "en_US", ""}, "fr"},
        {"LANGUAGE avant tout", {"en", "fr_FR.UTF-8", "fr_FR", "fr_FR"}, "en"},
        {"LANGUAGE : la première qui existe", {"de:fr:en", "", "", "en_US"}, "fr"},
        {"LANGUAGE sans traduction, puis LANG", {"de:it", "", "", "fr_FR.UTF-8"}, "fr"},
        {"LANGUAGE sans traduction du tout", {"de:it", "", "", ""}, "en"},
        {"LANGUAGE avec C", {"C", "", "", ""}, "fr"},
        {"LANGUAGE vide", {":", "", "", "en_US.UTF-8"}, "en"},
        {"le pays d'abord", {"pt_BR", "", "", ""}, "pt_BR"},
        {"la langue d'un autre pays", {"", "", "", "pt_PT.UTF-8"}, "en"},
        {"blancs autour", {"", "", "", " fr_FR.UTF-8 "}, "fr"},
    };
    // Each failure is tagged with its case's name.
    for (const Cas& c : cas)
        EXPECT_EQ(ResoudreLangue(c.variables, disponibles), QString::fromUtf8(c.attendue)) << c.nom;
    // Without the English translation, the country's language still comes first.
    EXPECT_EQ(ResoudreLangue({"", "", "", "pt_PT"}, {"fr", "pt"}), "pt");
}

// French first, then each translation built in, each named in itself.
TEST(Langue, LanguesDuProgramme)
{
    // The list is built from what is compiled in, so only its first entry and the presence of
    // French and English are pinned; French must appear once only.
    const QStringList langues = LanguesDisponibles();
    ASSERT_GE(langues.size(), 2);
    EXPECT_EQ(langues.first(), "fr");
    EXPECT_TRUE(langues.contains("en"));
    EXPECT_EQ(langues.count("fr"), 1);
    // The ampersand in each name marks the menu shortcut letter.
    EXPECT_EQ(NomLangue("fr"), "&Français");
    EXPECT_EQ(NomLangue("en"), "&English");
}

// What an installed language changes: the program's texts, its French plural
// forms, Qt's own texts; and French again, exactly as the sources say.
// Dates are written in the language the program speaks: in the session's
// ways when the session speaks it too, else in that language's own.
TEST(Langue, LocaleDeLaLangueChoisie)
{
    // Each row gives the language chosen, the session's locale, and the locale expected. "en"
    // under fr_FR gives en_US, the language's own default, but "en" under en_GB keeps en_GB since
    // the session speaks English. Under C, each language takes its default.
    const struct
    {
        const char* code;
        const char* systeme;
        const char* attendue;
    } table[] = {
        {"fr", "en_US", "fr_FR"}, {"en", "fr_FR", "en_US"}, {"en", "en_GB", "en_GB"},
        {"fr", "fr_CA", "fr_CA"}, {"fr", "C", "fr_FR"},     {"en", "C", "en_US"},
    };
    // A fixed day, so the short date formats of the two locales can be compared.
    const QDate jour(2026, 12, 13);
    for (const auto& c : table) {
        const QLocale l = irokan::platform::LocaleDeLangue(c.code, QLocale(c.systeme));
        EXPECT_EQ(l.name(), c.attendue) << c.code << " sous " << c.systeme;
        // Comparing a formatted date, not just the name, checks that the locale really writes in
        // the expected ways.
        EXPECT_EQ(l.toString(jour, QLocale::ShortFormat),
                  QLocale(c.attendue).toString(jour, QLocale::ShortFormat))
            << c.code << " sous " << c.systeme;
    }

    // Installing a language makes its locale the program's.
    InstallerLangue("en");
    EXPECT_EQ(QLocale().language(), QLocale::English);
    InstallerLangue("fr");
    EXPECT_EQ(QLocale().language(), QLocale::French);
}

TEST(Langue, TraductionsInstallees)
{
    // n = -1 asks translate for no plural form; a count picks the form and fills %n.
    const auto texte = [](const char* contexte, const char* source, int n = -1) {
        return QCoreApplication::translate(contexte, source, nullptr, n);
    };
    InstallerLangue("en");
    EXPECT_EQ(irokan::platform::LangueInstallee(), "en");
    EXPECT_EQ(texte("irokan::ui::Form1", "&Partie"), "&Game");
    EXPECT_EQ(texte("irokan::ui::Form1", "Vous"), "You");
    // The trailing blank must survive translation unchanged.
    EXPECT_EQ(texte("irokan::ui::Form1", "Irokan "), "Irokan ");
    EXPECT_EQ(texte("irokan::game::Partie", "Coup illégal"), "Illegal move");
    EXPECT_EQ(texte("irokan::ui::FenetreHistorique", "%n coups joués.", 1), "1 move played.");
    EXPECT_EQ(texte("irokan::ui::FenetreHistorique", "%n coups joués.", 3), "3 moves played.");
    // The QPlatformTheme context belongs to Qt itself, so Qt's own translator is installed
    // alongside the program's.
    EXPECT_EQ(texte("QPlatformTheme", "Cancel"), "Cancel");
    // The help text is built at the time of the call, from whatever translation is installed then.
    const irokan::platform::LigneCommande aide =
        irokan::platform::AnalyserLigneCommande({"irokan", "--help"});
    EXPECT_TRUE(aide.texte.startsWith("Usage: irokan [OPTION]... [FILE]\n"))
        << aide.texte.toStdString();

    // Back in French, the sources are returned as written, with no translation in between.
    InstallerLangue("fr");
    EXPECT_EQ(texte("irokan::ui::Form1", "&Partie"), "&Partie");
    EXPECT_EQ(texte("irokan::game::Partie", "Coup illégal"), "Coup illégal");
    // French says "0 graine", "1 graine", "4 graines".
    for (const auto& [n, attendu] : {std::pair{0, "0 coup joué."},
                                     {1, "1 coup joué."},
                                     {2, "2 coups joués."},
                                     {17, "17 coups joués."}})
        EXPECT_EQ(texte("irokan::ui::FenetreHistorique", "%n coups joués.", n),
                  QString::fromUtf8(attendu));
    // Only %n is filled by translate; %1 stays in the text for a later arg() call.
    EXPECT_EQ(texte("irokan::ui::FenetreHistorique",
                    "%1 ; %n coups repris, en gris, peuvent être rejoués.", 1),
              "%1 ; 1 coup repris, en gris, peut être rejoué.");
    // Qt's own buttons speak French too (Debian's qt6-translations-l10n).
    EXPECT_EQ(texte("QPlatformTheme", "Cancel"), "Annuler");
}

TEST(Langue, FichierAideDeChaqueLangue)
{
    // The folder and the files created in it go away when the test ends.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Only a file's existence matters, so each is left empty; a failed open ends only the lambda,
    // not the test.
    const auto creer = [&dossier](const char* nom) {
        QFile f(dossier.filePath(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    // The first folder does not exist, so the search has to pass over it to the real one.
    const QStringList dossiers = {QDir::rootPath() + "rien-ici", dossier.path()};
    creer("Irokan.hlp");
    // Only the file's name is returned, not the folder it was found in.
    EXPECT_EQ(FichierAide("fr", dossiers), "Irokan.hlp");
    // No English file anywhere: French rather than nothing.
    EXPECT_EQ(FichierAide("en", dossiers), "Irokan.hlp");
    creer("Irokan_en.hlp");
    EXPECT_EQ(FichierAide("en", dossiers), "Irokan_en.hlp");
    // A language without a help of its own reads the English one.
    EXPECT_EQ(FichierAide("de", dossiers), "Irokan_en.hlp");
    creer("Irokan_pt.hlp");
    // pt_BR is cut down to its language to find the pt help.
    EXPECT_EQ(FichierAide("pt_BR", dossiers), "Irokan_pt.hlp");
    // French keeps the unsuffixed file even once other languages have theirs.
    EXPECT_EQ(FichierAide("fr", dossiers), "Irokan.hlp");
}

} // namespace
