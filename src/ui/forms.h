// "Configuration Spéciale": the modal position editor. It shows the twelve
// pits of the board in their normal places, takes a seed away on a left
// press and adds one on a right press, and writes the counts into the board
// only on OK. Created afresh for each opening, from the board as it stands.
#pragma once

#include "game/plateau.h"

#include "ui/dialoguesanstouches.h"
#include "ui/imagesalveoles.h"

#include <QPixmap>
#include <array>

class QLabel;
class QPushButton;

namespace irokan::game {
class Partie;
}

namespace irokan::ui {

class AlveoleVue;

class FormS : public DialogueSansTouches
{
    Q_OBJECT
public:
    // `images`: the pit pictures, the main window's; `fichierFond`: the
    // background picture, empty for none.
    FormS(game::Partie& partie, const ImagesAlveoles& images,
          const QString& fichierFond = QString(), QWidget* parent = nullptr);

    // Shows in Alveole(i) the picture for the count GrilleSpeciale(i).
    void MajSpecial(qint16 i);

    // The working copy of the board; cell 12 is never filled.
    game::Plateau GrilleSpeciale{};

    // The dialog's controls, named as in the window's design; public so that
    // tests can drive them as a user would. Label2(0) is "Vous", Label2(1)
    // "Irokan ".
    std::array<QLabel*, 2> Label2{};
    std::array<QLabel*, 12> Numcase{};
    std::array<AlveoleVue*, 12> Alveole{};
    QPushButton* OK = nullptr;
    QPushButton* Annuler = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void creerControles();
    // Every text of the dialog, in the language installed.
    void retraduire();
    void charger();
    void Alveole_MouseDown(int index, Qt::MouseButton bouton);
    void OK_Click();

    game::Partie& partie_;
    const ImagesAlveoles& images_;
    QPixmap fond_;
};

} // namespace irokan::ui
