#include "ui/adversairemaitre.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "ui/travailaparte.h"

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

AdversaireMaitre::~AdversaireMaitre() = default;

QString AdversaireMaitre::RepertoireCacheParDefaut()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("irokan"));
}

engine::Maitre* AdversaireMaitre::Preparer(QWidget* parent, bool pourAnalyse)
{
    if (maitre_) return maitre_.get();

    // The tables take seconds to minutes to build the first time: they are
    // built on a thread of their own while the dialog shows how far it is.
    const auto finales = std::make_shared<engine::BaseFinales>();
    std::atomic<double> avance{0};
    std::atomic<bool> arreter{false};
    QProgressDialog progression(TexteProgression(repertoireCache_, pourAnalyse),
                                QCoreApplication::translate("AdversaireMaitre", "Arrêter"), 0, 1000,
                                parent);
    progression.setWindowTitle(QStringLiteral("Irokan"));
    progression.setWindowModality(Qt::WindowModal);
    progression.setMinimumDuration(400);
    AttendreTravail(
        [&] {
            bilan_ = finales->Preparer({Chemin(repertoireDonnees_)}, Chemin(repertoireCache_),
                                       grainesMax_, [&](double f) {
                                           avance = f;
                                           return !arreter.load();
                                       });
        },
        15,
        [&] {
            progression.setValue(int(avance * 1000));
            if (progression.wasCanceled()) arreter = true;
        });
    progression.reset();

    if (!bilan_.nonEcrit.empty())
        std::fputs(qPrintable(QCoreApplication::translate(
                                  "AdversaireMaitre",
                                  "irokan : la table de finales %1 n'a pas pu être écrite\n")
                                  .arg(QString::fromStdString(bilan_.nonEcrit.string()))),
                   stderr);
    maitre_ = std::make_unique<engine::Maitre>();
    maitre_->UtiliserFinales(finales);
    finales_ = finales;
    return maitre_.get();
}

} // namespace irokan::ui
