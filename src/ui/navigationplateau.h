// The keyboard's way over a board of pit views. The arrows move the focus
// to the next pit as the pits lie on the screen, wherever they have been
// moved (the rows may be exchanged); Home and End go to the ends of a row.
// The board may also be a single stop of the Tab chain, the pit last
// focused, rather than twelve.
#pragma once

#include "ui/alveolevue.h"

#include <QObject>
#include <QPointer>
#include <span>
#include <vector>

namespace irokan::ui {

class NavigationPlateau : public QObject
{
public:
    // `arretUnique`: Tab reaches the board once, at the pit last focused
    // (the first one to begin with); otherwise each pit keeps its place in
    // the chain.
    NavigationPlateau(std::span<AlveoleVue* const> alveoles, bool arretUnique, QObject* parent);

    // The pit that `direction` leads to from `de` as the pits lie now;
    // `de` itself at the edge of the board.
    AlveoleVue* voisine(const AlveoleVue* de, AlveoleVue::Direction direction) const;

    // The pit that Tab reaches, when the board is a single stop.
    AlveoleVue* arret() const { return arret_; }

private:
    void deplacer(int index, AlveoleVue::Direction direction);
    void prendreArret(AlveoleVue* alveole);

    // Guarded: the focus may still move while the window's widgets are
    // being destroyed.
    std::vector<QPointer<AlveoleVue>> alveoles_;
    bool arretUnique_;
    QPointer<AlveoleVue> arret_;
};

} // namespace irokan::ui
