#include "platform/lignecommande.h"

#include "platform/licence.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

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

// A port number as the user wrote it: 1 to 65535, digits only.
bool lirePort(const QString& texte, quint16* port)
{
    if (texte.isEmpty() || texte.size() > 5) return false;
    for (const QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const uint n = texte.toUInt();
    if (n < 1 || n > 65535) return false;
    *port = quint16(n);
    return true;
}

// --attendre takes its port only when one follows: "--attendre 5000" is read
// as "--attendre=5000", a bare "--attendre" as "--attendre=" (the usual
// port), so that a saved game's name is never taken for a port.
QStringList portDAttenteAccole(const QStringList& arguments)
{
    QStringList resultat;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (i > 0 && (a == QLatin1String("--attendre") || a == QLatin1String("-attendre"))) {
            QString port;
            if (i + 1 < arguments.size() && !arguments[i + 1].isEmpty() &&
                arguments[i + 1].front().isDigit())
                port = arguments[++i];
            resultat << a + QLatin1Char('=') + port;
            continue;
        }
        if (a == QLatin1String("--")) {
            resultat << arguments.mid(i);
            break;
        }
        resultat << a;
    }
    return resultat;
}

} // namespace

bool LireHotePort(const QString& texte, QString* hote, quint16* port)
{
    const QString t = texte.trimmed();
    QString h = t;
    QString p;
    bool portDonne = false;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype fin = t.indexOf(QLatin1Char(']'));
        if (fin < 0) return false;
        h = t.mid(1, fin - 1);
        const QString apres = t.mid(fin + 1);
        if (!apres.isEmpty()) {
            if (!apres.startsWith(QLatin1Char(':'))) return false;
            p = apres.mid(1);
            portDonne = true;
        }
    } else if (t.count(QLatin1Char(':')) == 1) {
        // One colon: a name or an IPv4 address and a port. More: a bare IPv6
        // address, whose port needs the brackets.
        h = t.section(QLatin1Char(':'), 0, 0);
        p = t.section(QLatin1Char(':'), 1);
        portDonne = true;
    }
    if (h.isEmpty() || h.contains(QLatin1Char(' '))) return false;
    quint16 numero = 0;
    if (portDonne && !lirePort(p, &numero)) return false;
    *hote = h;
    *port = numero;
    return true;
}

LigneCommande AnalyserLigneCommande(const QStringList& argumentsDonnes)
{
    const QStringList arguments = portDAttenteAccole(argumentsDonnes);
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
    const QCommandLineOption attendre(
        QStringLiteral("attendre"),
        LigneCommande::tr("attend un ami qui vient jouer par le réseau (port 24848 par défaut)"),
        QStringLiteral("PORT"));
    const QCommandLineOption rejoindre(
        QStringLiteral("rejoindre"),
        LigneCommande::tr(
            "rejoint un ami qui attend sur l'ordinateur HÔTE (port 24848 par défaut)"),
        QStringLiteral("HOTE[:PORT]"));
    const QCommandLineOption nomDonne(
        QStringLiteral("nom"),
        LigneCommande::tr(
            "le nom montré à l'ami (par défaut le dernier donné, ou celui du compte)"),
        QStringLiteral("NOM"));
    const QList<QCommandLineOption> nosOptions = {aide, version, attendre, rejoindre, nomDonne};
    // How each option is shown in the help, its value included.
    const QStringList formesAide = {QStringLiteral("-h, --help"), QStringLiteral("-v, --version"),
                                    LigneCommande::tr("--attendre [PORT]"),
                                    LigneCommande::tr("--rejoindre HÔTE[:PORT]"),
                                    LigneCommande::tr("--nom NOM")};
    analyseur.addOptions(nosOptions);

    QStringList avecValeur = rejoindre.names() + nomDonne.names() + attendre.names();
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
        // The first two fit beside their name; the friend's options, longer,
        // have their description on the next line.
        for (qsizetype i = 0; i < nosOptions.size(); ++i) {
            if (i < 2)
                texte += QStringLiteral("  ") + formesAide[i].leftJustified(13 + 2) +
                         nosOptions[i].description() + QLatin1Char('\n');
            else
                texte += QStringLiteral("  ") + formesAide[i] + QStringLiteral("\n      ") +
                         nosOptions[i].description() + QLatin1Char('\n');
        }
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

    if (analyseur.isSet(attendre) && analyseur.isSet(rejoindre))
        return erreur(LigneCommande::tr("--attendre et --rejoindre ne vont pas ensemble : l'un "
                                        "attend son ami, l'autre le rejoint"));
    if (analyseur.isSet(attendre)) {
        resultat.ami = LigneCommande::Ami::Attendre;
        const QString port = analyseur.value(attendre);
        if (!port.isEmpty() && !lirePort(port, &resultat.portAmi))
            return erreur(LigneCommande::tr("port %1 invalide : un nombre de 1 à 65535 est "
                                            "attendu")
                              .arg(entreGuillemets(port)));
    }
    if (analyseur.isSet(rejoindre)) {
        resultat.ami = LigneCommande::Ami::Rejoindre;
        const QString hote = analyseur.value(rejoindre);
        if (!LireHotePort(hote, &resultat.hoteAmi, &resultat.portAmi))
            return erreur(LigneCommande::tr("adresse %1 invalide : HÔTE ou HÔTE:PORT est "
                                            "attendu, avec un port de 1 à 65535")
                              .arg(entreGuillemets(hote)));
    }
    if (analyseur.isSet(nomDonne)) {
        if (resultat.ami == LigneCommande::Ami::Aucun)
            return erreur(LigneCommande::tr("--nom ne sert qu'avec --attendre ou --rejoindre"));
        resultat.nomAmi = analyseur.value(nomDonne).trimmed();
        if (resultat.nomAmi.isEmpty())
            return erreur(LigneCommande::tr("le nom donné à --nom est vide"));
    }
    if (resultat.ami != LigneCommande::Ami::Aucun && !resultat.fichier.isEmpty())
        return erreur(LigneCommande::tr("une partie enregistrée ne s'ouvre pas pendant une partie "
                                        "avec un ami : %1")
                          .arg(entreGuillemets(resultat.fichier)));
    return resultat;
}

} // namespace irokan::platform
