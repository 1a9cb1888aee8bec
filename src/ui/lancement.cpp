#include "ui/lancement.h"

#include "platform/repertoiredonnees.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

namespace irokan::ui {

std::unique_ptr<Form1> OuvrirFenetrePrincipale(const QString& fichier,
                                               std::shared_ptr<platform::Preferences> preferences)
{
    const platform::RechercheDonnees donnees = platform::ChercherDonnees();
    auto fenetre = std::make_unique<Form1>(donnees.repertoire, std::move(preferences));
    fenetre->show();

    // The current directory wins when it holds the pictures, as at start-up.
    const QString courant = QDir::currentPath();
    if (!donnees.trouve && !platform::ContientImages(courant)) {
        const QString message = platform::MessageSansDonnees(courant, donnees.candidats);
        std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
        // Queued, so that the box opens over a window already on the screen
        // and start-up is not held until it is closed.
        QTimer::singleShot(0, fenetre.get(), [f = fenetre.get(), message] {
            f->Message(message, QStringLiteral("Irokan"));
        });
    }

    // Maître and the analysis, when they were chosen, come back once the
    // window is up: their tables may take a while. A saved game is opened after it, over the
    // window, like a game opened from the menu; a refusal is told there and
    // the new game stays.
    QTimer::singleShot(0, fenetre.get(), [f = fenetre.get(), fichier] {
        f->reprendreMaitre();
        f->reprendreAnalyse();
        if (!fichier.isEmpty()) f->ouvrirFichier(fichier);
    });
    return fenetre;
}

} // namespace irokan::ui
