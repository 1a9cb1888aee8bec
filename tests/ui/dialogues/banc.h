// What the dialog tests share: a match with the start-up settings over the
// recording fake of the main window, and the helpers that show a dialog and
// press keys in it as a user would.
#pragma once

#include "commun/modificationpartie.h"
#include "commun/vueenregistreuse.h"
#include "game/partie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace irokan::tests {

struct Banc
{
    Banc()
    {
        vue.ecouter(partie);
        ModifierReglages(partie)->Niveau = 5;
        ModifierReglages(partie)->TempsReflexion = 10;
        ModifierReglages(partie)->CalculateurCommence = false;
        ModifierReglages(partie)->JeuReseau = false;
        ModifierReglages(partie)->CalculateurDistant = QStringLiteral("localhost");
    }

    VueEnregistreuse vue;
    game::Partie partie{vue};
};

// Shows the dialog without entering its own event loop, so that the test
// keeps control, and waits until it has the keyboard.
inline bool montrer(QDialog& d)
{
    d.show();
    d.activateWindow();
    return QTest::qWaitForWindowActive(&d);
}

// The chain of focus from the current focus widget, by the Tab key, as
// object names, for `n` steps.
inline QStringList parcoursTab(int n)
{
    QStringList noms;
    for (int k = 0; k < n; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        noms << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : QStringLiteral("(aucun)"));
    }
    return noms;
}

// The labels and buttons of a dialog whose text does not fit in what is
// seen of them (a control may reach past the dialog's edge).
inline QStringList textesCoupes(QWidget* dialogue)
{
    QStringList coupes;
    for (QWidget* w : dialogue->findChildren<QWidget*>()) {
        const bool etiquette = qobject_cast<QLabel*>(w) != nullptr;
        if (!etiquette && !qobject_cast<QAbstractButton*>(w)) continue;
        const QRect vu = w->geometry() & w->parentWidget()->rect();
        const QSize besoin = w->sizeHint();
        if (vu.width() < besoin.width() || (etiquette && vu.height() < besoin.height()))
            coupes << w->objectName();
    }
    return coupes;
}

} // namespace irokan::tests
