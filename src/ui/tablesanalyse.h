// The endgame tables that know the captured counts, as the window gets them
// for its analysis without ever waiting for them. Those found in the data
// directory and the user's cache are read on a thread of their own (the big
// ones are checked through, which takes a moment); the missing ones are
// built once by irokan-finales, one after the other, each in a process of
// its own at a low priority,
// so that neither the window's answers nor its memory feel the build (some
// minutes for 13 to 16 seeds). Each new set is handed over when ready; the
// analysis tells more values exactly from then on. The build tells how far
// it is, and the user may stop it: the tables finished so far serve. The
// helper stops by itself when the window goes, however it goes.
#pragma once

#include "engine/finalescomptees.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class QProcess;

namespace irokan::ui {

class TablesAnalyse : public QObject
{
    Q_OBJECT
public:
    // Where the tables are read first, where the missing ones are built
    // (the cache; empty: nothing is built), the helper that builds them
    // (empty: none), and up to how many seeds they go.
    TablesAnalyse(QString repertoireDonnees, QString repertoireCache, QString programme,
                  int grainesMax = engine::FinalesComptees::GrainesLimite,
                  QObject* parent = nullptr);
    // Stops the reading and the build under way; a build stopped leaves
    // only finished tables behind.
    ~TablesAnalyse() override;

    // Reads what there is, then has what is missing built; once.
    void lancer();

    // The last set handed over; empty until the first is read.
    std::shared_ptr<const engine::FinalesComptees> tables() const { return tables_; }
    // True while irokan-finales builds.
    bool enConstruction() const;
    // Stops the build under way, and builds nothing more in this run.
    void arreterConstruction();

signals:
    // On the window's thread, each time a set has been read: the small
    // tables first, then all that there is.
    void pretes(std::shared_ptr<const irokan::engine::FinalesComptees> tables);
    // The table of `graines` seeds is being built, `milliemes` thousandths
    // done.
    void avancement(int graines, int milliemes);
    // The helper has ended, its table built or not.
    void constructionTerminee();

private:
    void lire();
    void lireSurLeFil(std::shared_ptr<const engine::FinalesComptees> deja);
    // `toutes`: the read went as far as grainesMax, so what is still missing
    // is to be built.
    void lues(std::shared_ptr<const engine::FinalesComptees> tables, bool toutes);

    QString repertoireDonnees_;
    QString repertoireCache_;
    QString programme_;
    int grainesMax_;
    bool lancee_ = false;
    bool arretee_ = false; // by the user: nothing more is built
    int demandee_ = 0;     // the last table the helper was asked to build
    std::shared_ptr<const engine::FinalesComptees> tables_;
    std::thread fil_;
    std::atomic<bool> arret_{false};
    QProcess* processus_ = nullptr;
};

} // namespace irokan::ui
