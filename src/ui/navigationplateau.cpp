#include "ui/navigationplateau.h"

#include <QApplication>
#include <cstdlib>

namespace irokan::ui {

NavigationPlateau::NavigationPlateau(std::span<AlveoleVue* const> alveoles, bool arretUnique,
                                     QObject* parent)
    : QObject(parent), alveoles_(alveoles.begin(), alveoles.end()), arretUnique_(arretUnique)
{
    for (AlveoleVue* a : alveoles_)
        connect(a, &AlveoleVue::deplacement, this, &NavigationPlateau::deplacer);
    if (!arretUnique_ || alveoles_.empty()) return;
    prendreArret(alveoles_.front());
    // Whatever brought the focus to a pit (the arrows, the mouse, a screen
    // reader), Tab comes back to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* maintenant) {
        for (AlveoleVue* a : alveoles_)
            if (a == maintenant) prendreArret(a);
    });
}

void NavigationPlateau::prendreArret(AlveoleVue* alveole)
{
    if (alveole == arret_) return;
    arret_ = alveole;
    // Only the stop takes the focus from Tab; the others still take it from
    // the mouse and from the arrows.
    for (AlveoleVue* a : alveoles_)
        a->setFocusPolicy(a == alveole ? Qt::StrongFocus : Qt::ClickFocus);
}

AlveoleVue* NavigationPlateau::voisine(const AlveoleVue* de, AlveoleVue::Direction direction) const
{
    using D = AlveoleVue::Direction;
    const QPoint ici = de->pos();
    AlveoleVue* meilleure = nullptr;
    // Is `a` a better choice than `meilleure` for the direction asked?
    auto preferer = [&](const AlveoleVue* a) {
        const QPoint p = a->pos();
        if (!meilleure) return true;
        const QPoint m = meilleure->pos();
        switch (direction) {
        case D::Gauche:
        case D::Fin:
            return p.x() > m.x();
        case D::Droite:
        case D::Debut:
            return p.x() < m.x();
        case D::Haut:
        case D::Bas:
            // The nearest row, then the pit nearest in that row.
            if (p.y() != m.y()) return direction == D::Haut ? p.y() > m.y() : p.y() < m.y();
            return std::abs(p.x() - ici.x()) < std::abs(m.x() - ici.x());
        }
        return false;
    };
    for (AlveoleVue* a : alveoles_) {
        if (a == de) continue;
        const QPoint p = a->pos();
        bool candidate = false;
        switch (direction) {
        case D::Gauche:
            candidate = p.y() == ici.y() && p.x() < ici.x();
            break;
        case D::Droite:
            candidate = p.y() == ici.y() && p.x() > ici.x();
            break;
        case D::Debut:
        case D::Fin:
            candidate = p.y() == ici.y();
            break;
        case D::Haut:
            candidate = p.y() < ici.y();
            break;
        case D::Bas:
            candidate = p.y() > ici.y();
            break;
        }
        if (candidate && preferer(a)) meilleure = a;
    }
    // Home and End stay on the end pit itself.
    if (meilleure && (direction == D::Debut || direction == D::Fin)) {
        const bool auBout = direction == D::Debut ? ici.x() < meilleure->x()
                                                  : ici.x() > meilleure->x();
        if (auBout) meilleure = nullptr;
    }
    return meilleure ? meilleure : const_cast<AlveoleVue*>(de);
}

void NavigationPlateau::deplacer(int index, AlveoleVue::Direction direction)
{
    for (AlveoleVue* a : alveoles_) {
        if (a->index() != index) continue;
        AlveoleVue* cible = voisine(a, direction);
        // Tab's reason: focus moved from the keyboard, which the pit shows.
        if (cible != a) cible->setFocus(Qt::TabFocusReason);
        return;
    }
}

} // namespace irokan::ui
