// A pit picture box: shows the seed-heap picture of one pit and reports
// clicks, presses and keys with the pit's index. Shared by the main window
// and the position editor; it only draws and reports.
//
// It is also a push button for the keyboard and for assistive technology:
// it takes the focus, Enter or Space reports it as a click does, and a
// screen reader reads it as "Alvéole 3, 4 graines" with, as its
// description, whose row it is and the marks it carries.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

class QPainter;

namespace irokan::ui {

class ImagesAlveoles;

class AlveoleVue : public QWidget
{
    Q_OBJECT
public:
    // The pit pictures' logical size in pixels (1215 twips) at the window's
    // designed size; a scaled window gives its pits another.
    static constexpr int Cote = 81;

    AlveoleVue(int index, QWidget* parent = nullptr);

    int index() const { return index_; }

    // Shows a pit holding `graines` seeds, being captured or not, at once,
    // with the picture `images` gives for the pit's size (a file read
    // afresh at the window's designed size). When it cannot be loaded the
    // pit shows `graines` as a number on its dark red ground, and false is
    // returned.
    bool afficher(const ImagesAlveoles& images, int graines, bool capture = false);
    // Takes the picture again for the pit's size, after a change of size or
    // of screen.
    void recharger();

    // What is shown, for tests: the file last shown (empty when it failed or
    // when the picture was drawn for the pit's size) and the count drawn as
    // text in its place.
    QString fichierAffiche() const { return fichier_; }
    int graines() const { return graines_; }

    // Marks drawn over the picture: the pit the hint advises (a green ring)
    // and the pit the computer played last (an orange disc in a corner).
    void setConseil(bool marque);
    void setDernierCoup(bool marque);
    bool conseil() const { return conseil_; }
    bool dernierCoup() const { return dernierCoup_; }
    bool imageChargee() const { return !image_.isNull(); }
    QPixmap image() const { return image_; }

    // The value of the move from this pit, as the analysis gives it: the
    // final capture difference for the side that plays it, whether it is
    // exact, and whether no other move is worth more. Shown in a small label
    // inside the picture; none removes it.
    struct Valeur
    {
        int valeur = 0;
        bool exacte = false;
        bool meilleure = false;
        bool operator==(const Valeur&) const = default;
    };
    void setValeur(std::optional<Valeur> valeur);
    std::optional<Valeur> valeur() const { return valeur_; }
    // The label's text ("+3", "0", "-2") and what the pit's description,
    // read by a screen reader, says of it ("valeur +3, exacte"); empty
    // without a value.
    QString texteEtiquette() const;
    QString texteValeur() const;

    // What the description read to a screen reader holds besides the marks:
    // the name of the player whose row this is, the value of its move, and
    // any further text about the pit; empty for none.
    void setJoueur(const QString& nom);
    void setTexteSupplementaire(const QString& texte);
    QString joueur() const { return joueur_; }
    QString texteSupplementaire() const { return texteSupplementaire_; }

    // A pit whose count the user sets (the position editor): + or Up asks
    // for one seed more, - or Down for one less.
    void setReglable(bool reglable) { reglable_ = reglable; }
    bool reglable() const { return reglable_; }

    // True while the focus mark is drawn: the pit has the focus and the
    // keyboard brought it there or has been used on it since. The mouse
    // leaves no mark.
    bool marqueFocus() const;

    // Where the arrows, Home and End ask the focus to go, on the screen.
    enum class Direction { Gauche, Droite, Haut, Bas, Debut, Fin };
    Q_ENUM(Direction)

    // What the keyboard or an assistive technology asks, reported as the
    // mouse's input is: a click, or a seed more or less.
    void activer() { emit clic(index_); }
    void regler(int sens) { emit reglage(index_, sens); }

signals:
    void clic(int index);                          // released over the pit, Enter, Space
    void appui(int index, Qt::MouseButton bouton); // any button pressed
    void reglage(int index, int sens);             // +1 or -1, from the keyboard
    void deplacement(int index, irokan::ui::AlveoleVue::Direction direction);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void dessinerValeur(QPainter& p) const;
    void nommer();
    void decrire();

    bool charger();

    int index_;
    const ImagesAlveoles* images_ = nullptr;
    bool capture_ = false;
    QPixmap image_;
    QString fichier_;
    int graines_ = 0;
    bool conseil_ = false;
    bool dernierCoup_ = false;
    std::optional<Valeur> valeur_;
    QString joueur_;
    QString texteSupplementaire_;
    bool reglable_ = false;
    bool focusClavier_ = false;
};

} // namespace irokan::ui
