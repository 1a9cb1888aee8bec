// A pit picture box: shows the seed-heap picture of one pit and reports
// clicks and presses with the pit's index. Shared by the main window and the
// position editor; it only draws and reports.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

class QPainter;

namespace irokan::ui {

class AlveoleVue : public QWidget
{
    Q_OBJECT
public:
    // The pit pictures' logical size in pixels (1215 twips).
    static constexpr int Cote = 81;

    AlveoleVue(int index, QWidget* parent = nullptr);

    int index() const { return index_; }

    // Loads `fichier` afresh (no cache) and shows it at once. When it cannot
    // be loaded the pit shows `graines` as a number on its dark red ground,
    // and false is returned.
    bool afficher(const QString& fichier, int graines);

    // What is shown, for tests: the file last shown (empty when it failed)
    // and the count drawn as text in its place.
    QString fichierAffiche() const { return fichier_; }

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
    // The label's text ("+3", "0", "-2") and what a screen reader says of it
    // ("valeur +3, exacte"); empty without a value.
    QString texteEtiquette() const;
    QString texteValeur() const;

signals:
    void clic(int index);                          // released over the pit
    void appui(int index, Qt::MouseButton bouton); // any button pressed

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void dessinerValeur(QPainter& p) const;

    int index_;
    QPixmap image_;
    QString fichier_;
    int graines_ = 0;
    bool conseil_ = false;
    bool dernierCoup_ = false;
    std::optional<Valeur> valeur_;
};

} // namespace irokan::ui
