// Message boxes sized for their title as well as for their text: a box with
// a short text and a longer title ("Vous avez perdu" under "Irokan Gagne")
// would otherwise be narrower than its title, which the window system then
// cuts short.
#pragma once

class QMessageBox;

namespace irokan::ui {

// Widens `boite`, before it is shown, to hold its title beside the window
// system's icon and buttons.
void TenirLeTitre(QMessageBox& boite);

} // namespace irokan::ui
