// A small indicator, in the corner of the menu bar, of the analysis's
// tables being built beside the game: which table, how far, and a button
// that stops the build. Shown only while the helper builds; a progress bar
// with a name, so that a screen reader tells it as it goes.
#pragma once

#include <QWidget>

class QMenuBar;
class QProgressBar;
class QToolButton;

namespace irokan::ui {

class TablesAnalyse;

class IndicateurTables : public QWidget
{
    Q_OBJECT
public:
    IndicateurTables(TablesAnalyse* tables, QWidget* parent = nullptr);

    // Sets an indicator of `tables` in the right corner of `barre`.
    static IndicateurTables* Poser(TablesAnalyse* tables, QMenuBar* barre);

    QProgressBar* progression() const { return progression_; }
    QToolButton* arreter() const { return arreter_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void avancer(int graines, int milliemes);
    void traduire();

    TablesAnalyse* tables_;
    QProgressBar* progression_;
    QToolButton* arreter_;
    int graines_ = 0;
};

} // namespace irokan::ui
