#include "ui/tablesanalyse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QProcess>

#include <algorithm>

#include <filesystem>
#include <vector>

namespace irokan::ui {

namespace {

std::filesystem::path Chemin(const QString& dossier)
{
    return std::filesystem::path(QDir::toNativeSeparators(dossier).toStdString());
}

// The tables that process `pid` is writing aside (their names end in
// ".part"), read from what it holds open.
QStringList TablesEnCours(qint64 pid)
{
    QStringList tables;
    std::error_code e;
    const std::filesystem::path descripteurs = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& d : std::filesystem::directory_iterator(descripteurs, e)) {
        const std::filesystem::path cible = std::filesystem::read_symlink(d.path(), e);
        if (!e && cible.extension() == ".part") tables << QString::fromStdString(cible.string());
    }
    return tables;
}

} // namespace

TablesAnalyse::TablesAnalyse(QString repertoireDonnees, QString repertoireCache, QString programme,
                             int grainesMax, QObject* parent)
    : QObject(parent), repertoireDonnees_(std::move(repertoireDonnees)),
      repertoireCache_(std::move(repertoireCache)), programme_(std::move(programme)),
      grainesMax_(grainesMax)
{
}

TablesAnalyse::~TablesAnalyse()
{
    arret_ = true;
    if (fil_.joinable()) fil_.join();
    if (processus_ && processus_->state() != QProcess::NotRunning) {
        // The window closes at once: the helper is ended outright rather
        // than asked (a big table may keep it from hearing for seconds), and
        // the table it was writing aside goes with it. Once killed, it is
        // gone within a few milliseconds.
        processus_->disconnect(this);
        const QStringList enCours = TablesEnCours(processus_->processId());
        processus_->kill();
        processus_->waitForFinished(1000);
        for (const QString& table : enCours)
            QFile::remove(table);
    }
}

bool TablesAnalyse::enConstruction() const
{
    return processus_ && processus_->state() != QProcess::NotRunning;
}

void TablesAnalyse::arreterConstruction()
{
    arretee_ = true;
    // It removes the table it was writing and ends within a second; its end
    // has the tables read again, those it finished with them.
    if (enConstruction()) processus_->terminate();
}

void TablesAnalyse::lancer()
{
    if (lancee_) return;
    lancee_ = true;
    lire();
}

void TablesAnalyse::lire()
{
    if (fil_.joinable()) fil_.join();
    // Those read already are checked and do not change: only the new ones
    // are read, after a build. The small ones first, read in a moment, so
    // that the analysis has them while the big ones are checked through.
    fil_ = std::thread([this, deja = tables_] {
        // A table that cannot be read, whatever the reason, is one the
        // analysis does without: nothing may leave this thread.
        try {
            lireSurLeFil(deja);
        } catch (...) {
        }
    });
}

void TablesAnalyse::lireSurLeFil(std::shared_ptr<const engine::FinalesComptees> deja)
{
    std::vector<std::filesystem::path> lecture;
    if (!repertoireDonnees_.isEmpty()) lecture.push_back(Chemin(repertoireDonnees_));
    const std::filesystem::path cache =
        repertoireCache_.isEmpty() ? std::filesystem::path() : Chemin(repertoireCache_);
    std::shared_ptr<const engine::FinalesComptees> pretes = deja;
    std::vector<int> etapes{grainesMax_};
    if (engine::FinalesComptees::GrainesEnMemoire < grainesMax_)
        etapes.insert(etapes.begin(), engine::FinalesComptees::GrainesEnMemoire);
    for (const int jusqua : etapes) {
        if (pretes && pretes->Graines() >= jusqua) continue;
        auto tables = std::make_shared<engine::FinalesComptees>();
        tables->Preparer(
            lecture, cache, jusqua, [this](double) { return !arret_.load(); }, false, pretes.get());
        if (arret_) return;
        pretes = tables;
        // Dropped with the object if it is gone by then.
        const bool toutes = jusqua == grainesMax_;
        QMetaObject::invokeMethod(
            this, [this, tables, toutes] { lues(tables, toutes); }, Qt::QueuedConnection);
    }
}

void TablesAnalyse::lues(std::shared_ptr<const engine::FinalesComptees> tables, bool toutes)
{
    tables_ = tables;
    emit pretes(tables_);
    if (!toutes) return; // the rest is being read
    // One table per run of the helper, so that each serves as soon as it is
    // finished; a run that did not bring the table asked for is not tried
    // again: the analysis does without.
    const int suivante = tables_->Graines() + 1;
    if (arretee_ || suivante > grainesMax_ || suivante <= demandee_ || programme_.isEmpty() ||
        repertoireCache_.isEmpty())
        return;
    demandee_ = suivante;
    if (!processus_) {
        processus_ = new QProcess(this);
        processus_->setProgram(programme_);
        // Named as the window that runs it, it follows the window's end and
        // tells its progress on stdout. What it says on stderr is for
        // whoever runs it by hand, in French only: here the tables it
        // brings, or not, tell all.
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("IROKAN_FENETRE"),
                             QString::number(QCoreApplication::applicationPid()));
        processus_->setProcessEnvironment(environnement);
        processus_->setStandardErrorFile(QProcess::nullDevice());
        connect(processus_, &QProcess::readyReadStandardOutput, this, [this] {
            while (processus_->canReadLine()) {
                const QByteArray ligne = processus_->readLine().trimmed();
                bool nombre = false;
                const int milliemes =
                    ligne.startsWith("progression ") ? ligne.mid(12).toInt(&nombre) : 0;
                if (nombre) emit avancement(demandee_, std::clamp(milliemes, 0, 1000));
            }
        });
        connect(processus_, &QProcess::finished, this, [this] {
            emit constructionTerminee();
            lire();
        });
        connect(processus_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart) return;
            emit constructionTerminee();
            lire();
        });
    }
    QStringList arguments{QStringLiteral("--decomptes"), repertoireCache_,
                          QString::number(suivante)};
    if (!repertoireDonnees_.isEmpty()) arguments << repertoireDonnees_;
    processus_->setArguments(arguments);
    processus_->start();
}

} // namespace irokan::ui
