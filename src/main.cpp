// Irokan: awalé against the computer.
#include "platform/lignecommande.h"
#include "ui/lancement.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Read before QApplication exists: --help, --version and a mistake are
    // answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    using Action = irokan::platform::LigneCommande::Action;
    const irokan::platform::LigneCommande ligne =
        irokan::platform::AnalyserLigneCommande(arguments);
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
    const auto fenetre = irokan::ui::OuvrirFenetrePrincipale(ligne.fichier);
    return app.exec();
}
