// Irokan: awalé against the computer.
#include "net/protocoleami.h"
#include "platform/langue.h"
#include "platform/lignecommande.h"
#include "platform/preferences.h"
#include "ui/lancement.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // The language the user chose in the menu, else the system's.
    const auto preferences = std::make_shared<irokan::platform::Preferences>();
    const QString langue = irokan::platform::LangueChoisie(
        preferences->Texte(irokan::platform::cles::Langue, QString()));

    // Read before QApplication exists: --help, --version and a mistake are
    // answered without a display, in the user's language, which only needs
    // an application object without a window system.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    using Action = irokan::platform::LigneCommande::Action;
    irokan::platform::LigneCommande ligne;
    {
        QCoreApplication avantFenetre(argc, argv);
        irokan::platform::InstallerLangue(langue);
        ligne = irokan::platform::AnalyserLigneCommande(arguments);
    }
    switch (ligne.action) {
    case Action::Aide:
    case Action::Version:
        std::fputs(ligne.texte.toUtf8().constData(), stdout);
        return 0;
    case Action::Erreur:
        std::fputs(ligne.texte.toUtf8().constData(), stderr);
        return irokan::platform::LigneCommande::CodeErreur;
    case Action::Jouer:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Irokan"));
    // Lets the desktop match the window with the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(IROKAN_ID));
    irokan::platform::InstallerLangue(langue);
    const auto fenetre = irokan::ui::OuvrirFenetrePrincipale(ligne.fichier, preferences);
    // A game with a friend asked on the command line starts once the window
    // is up.
    if (ligne.ami != irokan::platform::LigneCommande::Ami::Aucun) {
        irokan::ui::ChoixAmi choix;
        choix.attendre = ligne.ami == irokan::platform::LigneCommande::Ami::Attendre;
        choix.hote = ligne.hoteAmi;
        choix.port = ligne.portAmi != 0 ? ligne.portAmi : irokan::net::ami::PortParDefaut;
        choix.nom = ligne.nomAmi;
        QTimer::singleShot(0, fenetre.get(),
                           [f = fenetre.get(), choix] { f->JouerAvecAmi(choix); });
    }
    return app.exec();
}
