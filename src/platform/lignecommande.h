// The program's command line, read before any window system is opened, so
// that --help, --version and a mistake are answered without a display. The
// toolkit's own options (-platform, -display, -style...) are let through for
// the application object to take. One argument may name a saved game to
// open; --attendre and --rejoindre start a game with a friend over the
// network instead. Qt Core only.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace irokan::platform {

struct LigneCommande
{
    Q_DECLARE_TR_FUNCTIONS(LigneCommande)

public:
    enum class Action {
        Jouer,   // open the window
        Aide,    // print `texte` on standard output, exit 0
        Version, // likewise
        Erreur,  // print `texte` on standard error, exit CodeErreur
    };
    // The usual exit status of a command-line mistake.
    static constexpr int CodeErreur = 2;

    Action action = Action::Jouer;
    QString texte;   // ends with a line feed when not empty
    QString fichier; // the saved game to open once the window is up; may be empty

    // A game with a friend over the network, started as soon as the window
    // is up: wait for the friend on `portAmi`, or join `hoteAmi` there
    // (0: the usual port); `nomAmi` is the name to give, empty for the one
    // kept.
    enum class Ami { Aucun, Attendre, Rejoindre };
    Ami ami = Ami::Aucun;
    QString hoteAmi;
    quint16 portAmi = 0;
    QString nomAmi;
};

// "HOST", "HOST:PORT", "[IPV6]", "[IPV6]:PORT" or a bare IPv6 address, as
// --rejoindre takes it; `port` is left at 0 when none is given. False when
// the host is empty or the port is not 1 to 65535.
bool LireHotePort(const QString& texte, QString* hote, quint16* port);

// `arguments` as main received them, the program's name first.
LigneCommande AnalyserLigneCommande(const QStringList& arguments);

} // namespace irokan::platform
