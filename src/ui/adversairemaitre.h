// The strong opponent as the window offers it: its search object and its
// endgame tables, made the first time "Adversaire Maître" is ticked. The
// tables are read from the data directory or the user's cache directory, and
// those missing are built into the cache with a progress dialog that the
// user may stop (Maître then plays with the tables finished so far).
#pragma once

#include "engine/finales.h"
#include "engine/maitre.h"

#include <QString>
#include <memory>

class QWidget;

namespace irokan::ui {

class AdversaireMaitre
{
public:
    // Where the tables are read first (the data directory), where those
    // built are written (empty: the user's cache directory), and up to how
    // many seeds they go.
    explicit AdversaireMaitre(QString repertoireDonnees, QString repertoireCache = QString(),
                              int grainesMax = engine::BaseFinales::GrainesLimite);
    ~AdversaireMaitre();

    // Makes the search object and its tables, once; `parent` carries the
    // progress dialog, which names the analysis when it asks for them.
    // Returns the search object.
    engine::Maitre* Preparer(QWidget* parent, bool pourAnalyse = false);

    const engine::BaseFinales::Bilan& bilan() const { return bilan_; }
    // The tables, once made; read-only, any search may share them.
    std::shared_ptr<const engine::BaseFinales> finales() const { return finales_; }

    const QString& repertoireDonnees() const { return repertoireDonnees_; }
    const QString& repertoireCache() const { return repertoireCache_; }
    int grainesMax() const { return grainesMax_; }

    // The user's cache directory for the tables.
    static QString RepertoireCacheParDefaut();

private:
    QString repertoireDonnees_;
    QString repertoireCache_;
    int grainesMax_;
    std::unique_ptr<engine::Maitre> maitre_;
    std::shared_ptr<const engine::BaseFinales> finales_;
    engine::BaseFinales::Bilan bilan_;
};

} // namespace irokan::ui
