// The analysis of the position on the board, run beside the window: one
// engine::Analyse with its own table, searched on a thread of its own, each
// completed depth handed to the window's thread. Stopping it takes no longer
// than the search takes to look at its stop flag (a fraction of a
// millisecond); what it would still have told is then dropped.
#pragma once

#include "engine/analyse.h"
#include "engine/finales.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

namespace irokan::ui {

class Analyste : public QObject
{
    Q_OBJECT
public:
    // What is analysed: the game's board, its counts and the side to move.
    struct Position
    {
        std::int16_t cases[12] = {};
        std::int16_t prisesH = 0;
        std::int16_t prisesC = 0;
        std::int16_t sansPrise = 0;
        engine::Trait trait = engine::Trait::Bas;

        bool operator==(const Position&) const = default;
    };

    explicit Analyste(QObject* parent = nullptr);
    ~Analyste() override;

    // The endgame tables to consult, or none; stops the analysis under way.
    void utiliserFinales(std::shared_ptr<const engine::BaseFinales> finales);
    void utiliserFinales(std::shared_ptr<const engine::FinalesComptees> comptees);

    // Analyses `position` for at most `millisecondes`, after stopping the
    // analysis under way.
    void lancer(const Position& position, int millisecondes);

    // Stops at once: returns once the search has ended.
    void arreter();

    // True from lancer() until the analysis has ended or been stopped.
    bool enCours() const { return enCours_; }
    const Position& position() const { return position_; }

signals:
    // On the window's thread: the values after a completed depth of the
    // analysis of position(); `fini` with the last of them.
    void valeurs(const irokan::engine::ResultatAnalyse& resultat, bool fini);

private:
    std::unique_ptr<engine::Analyse> analyse_; // made at the first analysis
    std::shared_ptr<const engine::BaseFinales> finales_;
    std::shared_ptr<const engine::FinalesComptees> comptees_;
    std::thread fil_;
    std::atomic<bool> arret_{false};
    // Each analysis its number: what an analysis stopped since would still
    // tell arrives with an old one and is dropped.
    quint64 numero_ = 0;
    bool enCours_ = false;
    Position position_;
};

} // namespace irokan::ui
