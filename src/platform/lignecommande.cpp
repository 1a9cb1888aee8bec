#include "platform/lignecommande.h"

#include "platform/licence.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

#ifndef IROKAN_VERSION
#error "IROKAN_VERSION comes from the build"
#endif

namespace irokan::platform {

namespace {

// The options that QGuiApplication, QApplication and the X11 platform take
// out of the command line themselves. They are accepted here, unlisted in the
// help, and left in place for the application object.
const char* const OptionsQtAvecValeur[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowtitle",
    "qwindowicon",     "geometry",
    "title",           "icon",
    "display",         "name",
    "visual",          "style",
    "stylesheet",      "session",
    "qmljsdebugger",
};
const char* const OptionsQtSansValeur[] = {
    "reverse", "testability", "widgetcount", "sync", "nograb", "dograb",
};

// The name of an option: "-platform" and "--platform=x" both give "platform".
QString nomOption(const QString& argument)
{
    QString nom = argument;
    while (nom.startsWith(QLatin1Char('-')))
        nom.remove(0, 1);
    return nom.section(QLatin1Char('='), 0, 0);
}

// Option `nom` as the user typed it, without its value, for an error message.
QString tapee(const QStringList& arguments, const QString& nom)
{
    for (const QString& a : arguments.mid(1))
        if (a.startsWith(QLatin1Char('-')) && nomOption(a) == nom) return a.section('=', 0, 0);
    return QStringLiteral("--") + nom;
}

QString entreGuillemets(const QString& texte)
{
    //: An option or a name in quotes, as the language quotes it.
    return LigneCommande::tr("« %1 »").arg(texte);
}

} // namespace

LigneCommande AnalyserLigneCommande(const QStringList& arguments)
{
    const QString programme = arguments.isEmpty() || arguments.first().isEmpty()
                                  ? QStringLiteral("irokan")
                                  : QFileInfo(arguments.first()).fileName();

    // Qt's options are single-dash words ("-platform offscreen"): read every
    // single-dash word as a long option, as Qt does.
    QCommandLineParser analyseur;
    analyseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  LigneCommande::tr("affiche cette aide et quitte"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     LigneCommande::tr("affiche la version et quitte"));
    const QList<QCommandLineOption> nosOptions = {aide, version};
    analyseur.addOptions(nosOptions);

    QStringList avecValeur;
    for (const char* nom : OptionsQtAvecValeur) {
        QCommandLineOption o(QString::fromLatin1(nom), QString(), QStringLiteral("valeur"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        analyseur.addOption(o);
        avecValeur << o.names();
    }
    for (const char* nom : OptionsQtSansValeur) {
        QCommandLineOption o(QString::fromLatin1(nom));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        analyseur.addOption(o);
    }

    LigneCommande resultat;
    const QString suggestion =
        LigneCommande::tr("Essayez « %1 --help » pour plus d'informations.\n").arg(programme);
    auto erreur = [&](const QString& message) {
        resultat.action = LigneCommande::Action::Erreur;
        //: %1 is the program's name, %2 what is wrong with the command line.
        resultat.texte =
            LigneCommande::tr("%1 : %2").arg(programme, message) + QLatin1Char('\n') + suggestion;
        return resultat;
    };

    if (!analyseur.parse(arguments)) {
        // QCommandLineParser explains its refusals in English only: say it
        // again in French, from what it tells apart.
        const QStringList inconnues = analyseur.unknownOptionNames();
        if (!inconnues.isEmpty())
            return erreur(LigneCommande::tr("option inconnue %1")
                              .arg(entreGuillemets(tapee(arguments, inconnues.first()))));
        for (const QString& a : arguments.mid(1)) {
            if (!a.startsWith(QLatin1Char('-'))) continue;
            const QString nom = nomOption(a);
            if (avecValeur.contains(nom) && !a.contains(QLatin1Char('=')) && a == arguments.last())
                return erreur(
                    LigneCommande::tr("l'option %1 attend une valeur").arg(entreGuillemets(a)));
            if (!avecValeur.contains(nom) && a.contains(QLatin1Char('=')))
                return erreur(LigneCommande::tr("l'option %1 ne prend pas de valeur")
                                  .arg(entreGuillemets(a.section(QLatin1Char('='), 0, 0))));
        }
        return erreur(LigneCommande::tr("ligne de commande incorrecte"));
    }

    // One saved game at most: a second name would be silently dropped.
    const QStringList positionnels = analyseur.positionalArguments();
    if (positionnels.size() > 1)
        return erreur(LigneCommande::tr("argument inattendu %1 : Irokan n'ouvre qu'une partie à "
                                        "la fois")
                          .arg(entreGuillemets(positionnels[1])));
    if (!positionnels.isEmpty()) resultat.fichier = positionnels.first();

    if (analyseur.isSet(aide)) {
        QString texte =
            LigneCommande::tr(
                "Utilisation : %1 [OPTION]... [FICHIER]\n"
                "Irokan, jeu d'awalé contre l'ordinateur : ouvre la fenêtre du jeu et,\n"
                "si FICHIER est donné, la partie enregistrée qu'il contient (.irokan).\n\n"
                "Options :\n")
                .arg(programme);
        QStringList noms;
        int largeur = 0;
        for (const QCommandLineOption& o : nosOptions) {
            QStringList formes;
            for (const QString& n : o.names())
                formes << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
            noms << formes.join(QStringLiteral(", "));
            largeur = std::max(largeur, int(noms.last().size()));
        }
        for (qsizetype i = 0; i < nosOptions.size(); ++i)
            texte += QStringLiteral("  ") + noms[i].leftJustified(largeur + 2) +
                     nosOptions[i].description() + QLatin1Char('\n');
        texte += LigneCommande::tr(
            "\nLes options de Qt sont acceptées aussi, par exemple -platform NOM,\n"
            "-display AFFICHAGE ou -style STYLE.\n");
        resultat.action = LigneCommande::Action::Aide;
        resultat.texte = texte;
        return resultat;
    }
    if (analyseur.isSet(version)) {
        resultat.action = LigneCommande::Action::Version;
        resultat.texte = QStringLiteral("Irokan ") + QStringLiteral(IROKAN_VERSION) +
                         QLatin1Char('\n') + LigneLicence() + QLatin1Char('\n');
        return resultat;
    }
    return resultat;
}

} // namespace irokan::platform
