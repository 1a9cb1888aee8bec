#include "platform/repertoiredonnees.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/cheminsconstruction.h"

#if !defined(IROKAN_DONNEES_RELATIF) || !defined(IROKAN_PROGRAMMES_RELATIF)
#error "The relative paths of an installation come from the build"
#endif

namespace irokan::platform {

namespace {

const QString NomRepertoire = QStringLiteral("irokan");

// Two spellings of one directory (a trailing slash, a symbolic link) must
// compare equal; a directory that does not exist equals nothing.
bool memeRepertoire(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool ContientImages(const QString& repertoire)
{
    // The same test as the choice of the picture directory at start-up: a
    // graine.BMP that is present but unreadable still marks the directory.
    return QFileInfo::exists(QDir(repertoire).filePath(QStringLiteral("graine.BMP")));
}

RechercheDonnees ChercherDonnees(const QString& repertoireExecutable,
                                 const QStringList& repertoiresXdg)
{
    RechercheDonnees r;
    // Relative to the executable first: the installation it belongs to wins
    // over any other one, wherever it was installed or moved to.
    r.candidats << QDir::cleanPath(
        QDir(repertoireExecutable).filePath(QStringLiteral(IROKAN_DONNEES_RELATIF)));
    for (const QString& xdg : repertoiresXdg)
        if (!xdg.isEmpty()) r.candidats << QDir::cleanPath(QDir(xdg).filePath(NomRepertoire));
    // The build tree's path is compiled in; an installed or copied executable
    // must not come back to it, or it would depend on the machine that built it.
    if (memeRepertoire(repertoireExecutable, QString::fromUtf8(chemins::Sortie)))
        r.candidats << QDir::cleanPath(QString::fromUtf8(chemins::Donnees));
    r.candidats.removeDuplicates();

    for (const QString& candidat : std::as_const(r.candidats)) {
        if (ContientImages(candidat)) {
            r.repertoire = candidat;
            r.trouve = true;
            return r;
        }
    }
    r.repertoire = r.candidats.first();
    return r;
}

RechercheDonnees ChercherDonnees()
{
    return ChercherDonnees(QCoreApplication::applicationDirPath(),
                           QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

QString ChercherProgrammeFinales(const QString& repertoireExecutable)
{
    const QString nom = QStringLiteral("irokan-finales");
    QStringList candidats{
        QDir::cleanPath(QDir(repertoireExecutable)
                            .filePath(QStringLiteral(IROKAN_PROGRAMMES_RELATIF) + '/' + nom))};
    if (memeRepertoire(repertoireExecutable, QString::fromUtf8(chemins::Sortie)))
        candidats << QDir(QString::fromUtf8(chemins::Sortie)).filePath(nom);
    for (const QString& c : std::as_const(candidats)) {
        const QFileInfo f(c);
        if (f.isFile() && f.isExecutable()) return c;
    }
    return {};
}

QString MessageSansDonnees(const QString& repertoireCourant, const QStringList& candidats)
{
    QStringList lignes;
    for (const QString& r : QStringList{repertoireCourant} + candidats)
        lignes << QStringLiteral("  ") + QDir::toNativeSeparators(QDir::cleanPath(r));
    lignes.removeDuplicates();
    return QCoreApplication::translate(
               "RepertoireDonnees",
               "Irokan ne trouve pas ses images (graine.BMP et les suivantes) : chaque case "
               "du plateau affichera seulement son nombre de graines.\n\n"
               "Répertoires examinés :\n%1\n\n"
               "Réinstallez Irokan, ou lancez-le depuis un répertoire qui contient ses images.")
        .arg(lignes.join(QLatin1Char('\n')));
}

} // namespace irokan::platform
