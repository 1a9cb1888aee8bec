#include "ui/adversairemaitre.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace irokan::ui {

namespace {

std::filesystem::path Chemin(const QString& dossier)
{
    return std::filesystem::path(QDir::toNativeSeparators(dossier).toStdString());
}

// What the progress dialog says. Tables that cannot be kept in the cache
// are built again at the next start: the user is told why, rather than
// promised that it happens once. Asked for by the analysis, the dialog
// says so: the tables are Maître's, and the analysis's own come after.
QString TexteProgression(const QString& cache, bool pourAnalyse)
{
    const QString dossier = QDir::toNativeSeparators(cache);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return (pourAnalyse ? QCoreApplication::translate(
                                  "AdversaireMaitre",
                                  "L'analyse prépare les tables de finales de Maître pour cette "
                                  "fois seulement :\nle dossier « %1 » n'a pas pu être créé,\n"
                                  "elles ne pourront pas y être gardées…")
                            : QCoreApplication::translate(
                                  "AdversaireMaitre",
                                  "Maître prépare ses tables de finales pour cette fois "
                                  "seulement :\nle dossier « %1 » n'a pas pu être créé,\n"
                                  "elles ne pourront pas y être gardées…"))
            .arg(dossier);
    // Only making a file shows that the directory can be written: the
    // permissions do not tell a read-only file system, nor the rights of root.
    QTemporaryFile essai(QDir(cache).filePath(QStringLiteral("essai-XXXXXX")));
    if (!essai.open())
        return (pourAnalyse ? QCoreApplication::translate(
                                  "AdversaireMaitre",
                                  "L'analyse prépare les tables de finales de Maître pour cette "
                                  "fois seulement :\nle dossier « %1 » ne peut pas être écrit,\n"
                                  "elles ne pourront pas y être gardées…")
                            : QCoreApplication::translate(
                                  "AdversaireMaitre",
                                  "Maître prépare ses tables de finales pour cette fois "
                                  "seulement :\nle dossier « %1 » ne peut pas être écrit,\n"
                                  "elles ne pourront pas y être gardées…"))
            .arg(dossier);
    return pourAnalyse ? QCoreApplication::translate(
                             "AdversaireMaitre",
                             "L'analyse prépare les tables de finales de Maître, une fois pour "
                             "toutes…")
                       : QCoreApplication::translate(
                             "AdversaireMaitre",
                             "Maître prépare ses tables de finales, une fois pour toutes…");
}

} // namespace

AdversaireMaitre::AdversaireMaitre(QString repertoireDonnees, QString repertoireCache,
                                   int grainesMax)
    : repertoireDonnees_(std::move(repertoireDonnees)),
      repertoireCache_(std::move(repertoireCache)), grainesMax_(grainesMax)
{
    if (repertoireCache_.isEmpty()) repertoireCache_ = RepertoireCacheParDefaut();
}

AdversaireMaitre::~AdversaireMaitre()
{
    arreter_ = true;
    if (fil_.joinable()) fil_.join();
    delete progression_;
}

QString AdversaireMaitre::RepertoireCacheParDefaut()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("irokan"));
}

void AdversaireMaitre::Preparer(QWidget* parent, std::function<void(engine::Maitre*)> pret,
                                bool pourAnalyse)
{
    if (maitre_) {
        if (pret) pret(maitre_.get());
        return;
    }
    if (pret) attendent_.push_back(std::move(pret));
    if (fil_.joinable()) return;

    // The tables take seconds to minutes to build the first time: they are
    // built on a thread of their own while the dialog shows how far it is.
    enCours_ = std::make_shared<engine::BaseFinales>();
    avance_ = 0;
    arreter_ = false;
    progression_ = new QProgressDialog(TexteProgression(repertoireCache_, pourAnalyse),
                                       QCoreApplication::translate("AdversaireMaitre", "Arrêter"),
                                       0, 1000, parent);
    progression_->setWindowTitle(QStringLiteral("Irokan"));
    progression_->setWindowModality(Qt::WindowModal);
    progression_->setMinimumDuration(400);
    progression_->setAutoClose(false);
    progression_->setAutoReset(false);
    // The dialog's own setValue turns the event loop whenever the dialog is
    // modal, and the end of the build, handled in there, deletes the dialog
    // under it. The progress goes to a bar of our own instead; the dialog
    // still shows itself after its minimum duration, by its own timer.
    barre_ = new QProgressBar;
    progression_->setBar(barre_);
    progression_->setRange(0, 1000);
    progression_->setValue(0);
    if (!suivi_) {
        suivi_ = new QTimer(this);
        suivi_->setInterval(15);
        connect(suivi_, &QTimer::timeout, this, [this] {
            if (!progression_ || !barre_) return;
            barre_->setValue(int(avance_ * 1000));
            if (progression_->wasCanceled()) arreter_ = true;
        });
    }
    suivi_->start();
    fil_ = std::thread([this, finales = enCours_] {
        bilan_ = finales->Preparer({Chemin(repertoireDonnees_)}, Chemin(repertoireCache_),
                                   grainesMax_, [this](double f) {
                                       avance_ = f;
                                       return !arreter_.load();
                                   });
        QMetaObject::invokeMethod(this, [this] { finir(); }, Qt::QueuedConnection);
    });
}

void AdversaireMaitre::finir()
{
    if (!fil_.joinable()) return;
    fil_.join();
    suivi_->stop();
    delete progression_;

    if (!bilan_.nonEcrit.empty())
        std::fputs(qPrintable(QCoreApplication::translate(
                                  "AdversaireMaitre",
                                  "irokan : la table de finales %1 n'a pas pu être écrite\n")
                                  .arg(QString::fromStdString(bilan_.nonEcrit.string()))),
                   stderr);
    maitre_ = std::make_unique<engine::Maitre>();
    maitre_->UtiliserFinales(enCours_);
    finales_ = std::move(enCours_);
    std::vector<std::function<void(engine::Maitre*)>> attendent;
    attendent.swap(attendent_);
    for (auto& pret : attendent)
        pret(maitre_.get());
}

} // namespace irokan::ui
