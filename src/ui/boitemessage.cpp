#include "ui/boitemessage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace irokan::ui {

namespace {

// Room beside the title for the window system's icon and its buttons (close,
// and often minimise, maximise or help), about a line's height each.
constexpr int PlacesDeBoutons = 4;
constexpr int PlaceParBouton = 24;

} // namespace

void TenirLeTitre(QMessageBox& boite)
{
    // Title bars are drawn in a face of the window system's that the program
    // cannot read: the application's, in bold as title bars often are, with
    // room to spare.
    QFont gras = QApplication::font();
    gras.setBold(true);
    const int largeur = QFontMetrics(gras).horizontalAdvance(boite.windowTitle()) +
                        PlacesDeBoutons * PlaceParBouton;
    // A message box sets its own size from its layout's when shown: a spacer
    // across the layout's bottom is what makes it wider.
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    if (!grille) {
        boite.setMinimumWidth(largeur);
        return;
    }
    const int marges = grille->contentsMargins().left() + grille->contentsMargins().right();
    grille->addItem(new QSpacerItem(largeur - marges, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grille->rowCount(), 0, 1, grille->columnCount());
}

} // namespace irokan::ui
