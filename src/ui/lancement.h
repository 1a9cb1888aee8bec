// The start of the program once its command line has been read: the main
// window on the data directory found at run time, when no directory holds
// the pictures one warning that says where they were looked for, and the
// saved game named on the command line.
#pragma once

#include "ui/form1.h"

#include <memory>

namespace irokan::ui {

// Builds and shows the main window. Without pictures in the current directory
// or in any data directory, the warning goes to standard error at once and
// into a message box titled "Irokan" as soon as the event loop runs, over the
// window; the game goes on, its pits showing their counts.
// `fichier`, when not empty, is a saved game opened once the window is up.
// `preferences`: the user's kept choices, which the window starts from and
// keeps; none, and nothing is read or kept.
std::unique_ptr<Form1>
OuvrirFenetrePrincipale(const QString& fichier = QString(),
                        std::shared_ptr<platform::Preferences> preferences = nullptr);

} // namespace irokan::ui
