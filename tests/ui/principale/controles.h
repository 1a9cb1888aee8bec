// The main window's controls as its tests reach them: by the name the window
// gives each one ("Alveole3", "Label20", "menuPN"...), with the type it was
// designed with. A name that is missing, or that finds a control of another
// type or more than one, stops the test at once rather than handing back a
// null pointer to dereference.
#pragma once

#include "platform/lecteurmidi.h"
#include "ui/alveolevue.h"
#include "ui/etiquettenom.h"
#include "ui/form1.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtGlobal>

#include <array>

namespace irokan::tests::controles {

// Whether `objet` belongs to the main window itself, not to a dialog or
// another window opened over it (the editor names its own pits too); the
// menus are windows of their own but part of the main window.
inline bool DeLaFenetre(const QObject* objet, const QObject* fenetre)
{
    for (const QObject* o = objet->parent(); o && o != fenetre; o = o->parent()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w->isWindow() && !qobject_cast<const QMenu*>(w)) return false;
    }
    return true;
}

template <typename T>
T* Controle(const irokan::ui::Form1& fenetre, const QString& nom)
{
    QList<T*> trouves;
    for (T* c : fenetre.findChildren<T*>(nom))
        if (DeLaFenetre(c, &fenetre)) trouves.append(c);
    if (trouves.size() != 1)
        qFatal("The main window has %d controls named \"%s\" of type %s, not one",
               int(trouves.size()), qPrintable(nom), T::staticMetaObject.className());
    return trouves.constFirst();
}

inline irokan::ui::AlveoleVue* Alveole(const irokan::ui::Form1& f, int i)
{
    return Controle<irokan::ui::AlveoleVue>(f, QStringLiteral("Alveole%1").arg(i));
}

// The twelve pits in their order, for a loop over the board.
inline std::array<irokan::ui::AlveoleVue*, 12> Alveoles(const irokan::ui::Form1& f)
{
    std::array<irokan::ui::AlveoleVue*, 12> alveoles{};
    for (int i = 0; i < 12; ++i)
        alveoles[std::size_t(i)] = Alveole(f, i);
    return alveoles;
}

// The number written by each pit.
inline QLabel* Numcase(const irokan::ui::Form1& f, int i)
{
    return Controle<QLabel>(f, QStringLiteral("Numcase%1").arg(i));
}

// 0: the bottom row's name, 1: the top row's, 2: the program's title.
inline irokan::ui::EtiquetteNom* Label2(const irokan::ui::Form1& f, int i)
{
    return Controle<irokan::ui::EtiquetteNom>(f, QStringLiteral("Label2%1").arg(i));
}

// Score boxes (H: the bottom row, C: the top row) and clocks.
inline QLineEdit* FenScoreH(const irokan::ui::Form1& f)
{
    return Controle<QLineEdit>(f, QStringLiteral("FenScoreH"));
}
inline QLineEdit* FenScoreC(const irokan::ui::Form1& f)
{
    return Controle<QLineEdit>(f, QStringLiteral("FenScoreC"));
}
inline QLabel* PenduleH(const irokan::ui::Form1& f)
{
    return Controle<QLabel>(f, QStringLiteral("PenduleH"));
}
inline QLabel* PenduleC(const irokan::ui::Form1& f)
{
    return Controle<QLabel>(f, QStringLiteral("PenduleC"));
}
inline QLabel* Heure(const irokan::ui::Form1& f)
{
    return Controle<QLabel>(f, QStringLiteral("Heure"));
}
inline QLabel* Label1(const irokan::ui::Form1& f)
{
    return Controle<QLabel>(f, QStringLiteral("Label1"));
}
inline QPushButton* Demarrer(const irokan::ui::Form1& f)
{
    return Controle<QPushButton>(f, QStringLiteral("Demarrer"));
}
inline irokan::platform::LecteurMidi* Musique(const irokan::ui::Form1& f)
{
    return Controle<irokan::platform::LecteurMidi>(f, QStringLiteral("Musique"));
}
inline QTimer* Timer1(const irokan::ui::Form1& f)
{
    return Controle<QTimer>(f, QStringLiteral("Timer1"));
}

// The menus' commands.
#define IROKAN_ACTION(nom)                                                                         \
    inline QAction* nom(const irokan::ui::Form1& f)                                                \
    {                                                                                              \
        return Controle<QAction>(f, QStringLiteral(#nom));                                         \
    }
IROKAN_ACTION(menuPN)
IROKAN_ACTION(menuPA)
IROKAN_ACTION(menuPR)
IROKAN_ACTION(menuPC)
IROKAN_ACTION(menuPH)
IROKAN_ACTION(menuPO)
IROKAN_ACTION(menuPE)
IROKAN_ACTION(menuPQ)
IROKAN_ACTION(menuOP)
IROKAN_ACTION(menuOE)
IROKAN_ACTION(menuOS)
IROKAN_ACTION(menuOM)
IROKAN_ACTION(menuOA)
IROKAN_ACTION(menuOD)
IROKAN_ACTION(menuIR)
IROKAN_ACTION(menuIA)
#undef IROKAN_ACTION

// The language submenu and the group of its choices.
inline QMenu* menuOL(const irokan::ui::Form1& f)
{
    return Controle<QMenu>(f, QStringLiteral("menuOL"));
}
inline QActionGroup* languesOL(const irokan::ui::Form1& f)
{
    return Controle<QActionGroup>(f, QStringLiteral("languesOL"));
}

} // namespace irokan::tests::controles
