// A small indicator, at the top right of the window, of the analysis's
// tables being built beside the game: which table, how far, and a button
// that stops the build. Shown only while the helper builds: a text, and a
// progress bar with a name, so that a screen reader tells it as it goes.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace irokan::ui {

class TablesAnalyse;

class IndicateurTables : public QWidget
{
    Q_OBJECT
public:
    IndicateurTables(TablesAnalyse* tables, QWidget* parent = nullptr);

    // Sets an indicator of `tables` at the top right of `zone`.
    static IndicateurTables* Poser(TablesAnalyse* tables, QWidget* zone);

    QLabel* texte() const { return texte_; }
    QProgressBar* progression() const { return progression_; }
    QToolButton* arreter() const { return arreter_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void avancer(int graines, int milliemes);
    void montrer(bool oui);
    void traduire();

    TablesAnalyse* tables_;
    QLabel* texte_;
    QProgressBar* progression_;
    QToolButton* arreter_;
    int graines_ = 0;
    int milliemes_ = 0;
};

} // namespace irokan::ui
