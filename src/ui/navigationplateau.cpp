#include "ui/navigationplateau.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>

namespace irokan::ui {

NavigationPlateau::NavigationPlateau(std::span<AlveoleVue* const> alveoles, bool arretUnique,
                                     QObject* parent)
    : QObject(parent), alveoles_(alveoles.begin(), alveoles.end()), arretUnique_(arretUnique)
{
    for (AlveoleVue* a : alveoles)
        connect(a, &AlveoleVue::deplacement, this, &NavigationPlateau::deplacer);
    if (!arretUnique_ || alveoles.empty()) return;
    prendreArret(alveoles.front());
    // Whatever brought the focus to a pit (the arrows, the mouse, a screen
    // reader), Tab comes back to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
        for (const QPointer<AlveoleVue>& a : alveoles_)
            if (a && a == maintenant) prendreArret(a);
    });
}

void NavigationPlateau::prendreArret(AlveoleVue* alveole)
{
    if (alveole == arret_) return;
    arret_ = alveole;
    // Only the stop takes the focus from Tab; the others still take it from
    // the mouse and from the arrows.
    for (const QPointer<AlveoleVue>& a : alveoles_)
        if (a) a->setFocusPolicy(a == alveole ? Qt::StrongFocus : Qt::ClickFocus);
}

AlveoleVue* NavigationPlateau::voisine(const AlveoleVue* de, AlveoleVue::Direction direction) const
{
    using D = AlveoleVue::Direction;
    const QPoint ici = de->pos();
    if (direction == D::Haut || direction == D::Bas) {
        // The nearest row on that side, then the pit of it nearest below or
        // above this one.
        const bool haut = direction == D::Haut;
        AlveoleVue* meilleure = nullptr;
        for (AlveoleVue* a : alveoles_) {
            if (!a || (haut ? a->y() >= ici.y() : a->y() <= ici.y())) continue;
            if (!meilleure || (haut ? a->y() > meilleure->y() : a->y() < meilleure->y()) ||
                (a->y() == meilleure->y() &&
                 std::abs(a->x() - ici.x()) < std::abs(meilleure->x() - ici.x())))
                meilleure = a;
        }
        return meilleure ? meilleure : const_cast<AlveoleVue*>(de);
    }

    // Along the row, from left to right on the screen.
    std::vector<AlveoleVue*> rangee;
    for (AlveoleVue* a : alveoles_)
        if (a && a->y() == ici.y()) rangee.push_back(a);
    std::sort(rangee.begin(), rangee.end(),
              [](const AlveoleVue* g, const AlveoleVue* d) { return g->x() < d->x(); });
    const auto ou = std::find(rangee.begin(), rangee.end(), de);
    if (ou == rangee.end()) return const_cast<AlveoleVue*>(de); // not a pit of this board
    switch (direction) {
    case D::Gauche:
        return ou != rangee.begin() ? *(ou - 1) : *ou;
    case D::Droite:
        return ou + 1 != rangee.end() ? *(ou + 1) : *ou;
    case D::Debut:
        return rangee.front();
    default:
        return rangee.back();
    }
}

void NavigationPlateau::deplacer(int index, AlveoleVue::Direction direction)
{
    for (AlveoleVue* a : alveoles_) {
        if (!a || a->index() != index) continue;
        AlveoleVue* cible = voisine(a, direction);
        // Tab's reason: focus moved from the keyboard, which the pit shows.
        if (cible != a) cible->setFocus(Qt::TabFocusReason);
        return;
    }
}

} // namespace irokan::ui
