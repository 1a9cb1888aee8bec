// "Paramètres": the modal dialog in which the user sets the computer's level,
// the thinking time, who opens the game and network play. It edits the
// settings of the match and nothing else; they take effect where the game
// reads them, and those the user changed are kept for the next run. Created
// afresh for each opening, so it always starts from the settings as they
// stand.
#pragma once

#include "ui/dialoguesanstouches.h"

#include <QRect>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace irokan::game {
class Partie;
}

namespace irokan::platform {
class Preferences;
}

namespace irokan::ui {

class FormP : public DialogueSansTouches
{
    Q_OBJECT
public:
    // `gardees`: where the user's choices are kept from one run to the next;
    // none when null.
    explicit FormP(game::Partie& partie, QWidget* parent = nullptr,
                   platform::Preferences* gardees = nullptr);

    // The dialog's controls, named as in the window's design; public so that
    // tests can drive them as a user would.
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* ScrollN = nullptr;
    QLabel* Niv = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QScrollBar* ScrollR = nullptr;
    QLabel* Ref = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Avert = nullptr;
    QRadioButton* BtnJeCommence = nullptr;
    QRadioButton* BtnIrokanCommence = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* BtnJeuReseau = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtCalculateurDistant = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Annuler = nullptr;

protected:
    void changeEvent(QEvent* e) override;

private:
    void creerControles();
    // Every text of the dialog, in the language installed, and the labels'
    // places fitted to them.
    void retraduire();
    void charger();
    void ScrollN_Change();
    void ScrollR_Change();
    void evaluerAvertissement();
    void OK_Click();

    game::Partie& partie_;
    platform::Preferences* gardees_ = nullptr;
    std::vector<std::pair<QLabel*, QRect>> placesDessinees_;
};

} // namespace irokan::ui
