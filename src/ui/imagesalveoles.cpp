#include "ui/imagesalveoles.h"

#include <QDir>
#include <QFileInfo>

namespace irokan::ui {

QString NomImage(const QString& chemin, int graines, bool capture)
{
    QString nom = chemin + (capture ? QStringLiteral("graineb") : QStringLiteral("graine"));
    if (graines != 0) nom += QString::number(graines);
    return nom + QStringLiteral(".BMP");
}

QString ChoisirCheminImages(const QString& repertoireCourant, const QString& repertoireRepli)
{
    // Only a missing file selects the fallback: a graine.BMP that is present
    // but unreadable still means the pictures are meant to come from here.
    if (QFileInfo::exists(QDir(repertoireCourant).filePath(QStringLiteral("graine.BMP"))))
        return QString();
    QString repli = repertoireRepli;
    if (!repli.endsWith(QLatin1Char('/'))) repli += QLatin1Char('/');
    return repli;
}

} // namespace irokan::ui
