// The strong opponent as the window offers it: its search object and its
// endgame tables, made the first time "Adversaire Maître" is ticked. The
// tables are read from the data directory or the user's cache directory, and
// those missing are built into the cache on a worker thread, with a progress
// dialog that the user may stop (Maître then plays with the tables finished
// so far). The window's thread never waits for the build: it is told when
// Maître is ready.
#pragma once

#include "engine/finales.h"
#include "engine/maitre.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QProgressBar;
class QProgressDialog;
class QTimer;
class QWidget;

namespace irokan::ui {

class AdversaireMaitre : public QObject
{
public:
    // Where the tables are read first (the data directory), where those
    // built are written (empty: the user's cache directory), and up to how
    // many seeds they go.
    explicit AdversaireMaitre(QString repertoireDonnees, QString repertoireCache = QString(),
                              int grainesMax = engine::BaseFinales::GrainesLimite);
    // Stops a build under way and waits for it (the build looks at its
    // stop flag between positions).
    ~AdversaireMaitre() override;

    // Makes the search object and its tables, once, and hands it to `pret`
    // on the window's thread: at once when it is made already, otherwise
    // when the build has ended. `parent` carries the progress dialog, which
    // names the analysis when it asks for them.
    void Preparer(QWidget* parent, std::function<void(engine::Maitre*)> pret,
                  bool pourAnalyse = false);
    // The search object once made, or null.
    engine::Maitre* maitre() const { return maitre_.get(); }
    bool enPreparation() const { return fil_.joinable(); }

    const engine::BaseFinales::Bilan& bilan() const { return bilan_; }
    // The tables, once made; read-only, any search may share them.
    std::shared_ptr<const engine::BaseFinales> finales() const { return finales_; }

    const QString& repertoireDonnees() const { return repertoireDonnees_; }
    const QString& repertoireCache() const { return repertoireCache_; }
    int grainesMax() const { return grainesMax_; }

    // The user's cache directory for the tables.
    static QString RepertoireCacheParDefaut();

private:
    void finir();

    QString repertoireDonnees_;
    QString repertoireCache_;
    int grainesMax_;
    std::unique_ptr<engine::Maitre> maitre_;
    std::shared_ptr<const engine::BaseFinales> finales_;
    engine::BaseFinales::Bilan bilan_;
    // The build under way: its thread, its progress, its stop flag, the
    // dialog that shows it and who waits for Maître.
    std::thread fil_;
    std::shared_ptr<engine::BaseFinales> enCours_;
    std::atomic<double> avance_{0};
    std::atomic<bool> arreter_{false};
    QPointer<QProgressDialog> progression_;
    QPointer<QProgressBar> barre_;
    QTimer* suivi_ = nullptr;
    std::vector<std::function<void(engine::Maitre*)>> attendent_;
};

} // namespace irokan::ui
