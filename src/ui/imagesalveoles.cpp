#include "ui/imagesalveoles.h"

#include "ui/chargementimage.h"
#include "ui/dessinimages.h"

#include <QCache>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace irokan::ui {

namespace {

constexpr int CoteFichier = 81;

// The sizes the picture files are drawn for: their own (twice the logical
// size) and the logical size, where they are shown halved.
bool TailleDesFichiers(QSize pixels, double largeur, double hauteur)
{
    for (double echelle : {1.0, dessin::EchelleReference})
        if (pixels == QSize(qRound(largeur * echelle), qRound(hauteur * echelle))) return true;
    return false;
}

int Cout(const QPixmap& p)
{
    // In kibibytes, so that the bound fits the cache's int.
    return int((qint64(p.width()) * p.height() * 4 + 1023) / 1024);
}

} // namespace

struct ImagesAlveoles::Cache
{
    QCache<QString, QPixmap> images{int(PlafondCache / 1024)};
    int dessinees = 0;

    // The picture under `cle`, made by `faire` when it is not kept.
    template <typename Faire> QPixmap obtenir(const QString& cle, Faire faire)
    {
        if (const QPixmap* p = images.object(cle)) return *p;
        const QPixmap p = faire();
        if (!p.isNull()) images.insert(cle, new QPixmap(p), Cout(p));
        return p;
    }
};

ImagesAlveoles::ImagesAlveoles(QString chemin)
    : chemin_(std::move(chemin)), cache_(std::make_shared<Cache>())
{
}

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

ImagesAlveoles::Image ImagesAlveoles::alveole(int graines, bool capture, int pixels) const
{
    Cache& c = *cache_;
    if (apparence_ == Apparence::Contraste) {
        const QString cle =
            QStringLiteral("contraste/%1/%2/%3").arg(graines).arg(capture).arg(pixels);
        return {c.obtenir(cle,
                          [&] {
                              ++c.dessinees;
                              return QPixmap::fromImage(dessin::DessinerAlveoleContraste(
                                  graines, capture, double(pixels) / CoteFichier));
                          }),
                QString()};
    }
    if (TailleDesFichiers(QSize(pixels, pixels), CoteFichier, CoteFichier)) {
        // The files are read each time they are shown, as they always were:
        // a picture changed on disk shows at once.
        Image image;
        image.pixmap = ChargerImage(fichier(graines, capture), CoteFichier);
        if (!image.pixmap.isNull()) image.fichier = fichier(graines, capture);
        return image;
    }
    const double echelle = double(pixels) / CoteFichier;
    const QString cleBol = QStringLiteral("bol/%1/%2").arg(capture).arg(pixels);
    const QString cle = QStringLiteral("alveole/%1/%2/%3").arg(graines).arg(capture).arg(pixels);
    return {c.obtenir(cle,
                      [&] {
                          const QPixmap bol = c.obtenir(cleBol, [&] {
                              ++c.dessinees;
                              return QPixmap::fromImage(dessin::DessinerBol(capture, echelle));
                          });
                          ++c.dessinees;
                          return QPixmap::fromImage(
                              dessin::DessinerAlveole(bol.toImage(), graines, capture, echelle));
                      }),
            QString()};
}

QPixmap ImagesAlveoles::fond(const QString& fichier, QSize pixels) const
{
    Cache& c = *cache_;
    if (apparence_ == Apparence::Contraste)
        return c.obtenir(
            QStringLiteral("fond-contraste/%1x%2").arg(pixels.width()).arg(pixels.height()), [&] {
                return QPixmap::fromImage(
                    dessin::DessinerFondContraste(double(pixels.width()) / dessin::LargeurFenetre));
            });
    if (TailleDesFichiers(pixels, dessin::LargeurFenetre, dessin::HauteurFenetre))
        return c.obtenir(QStringLiteral("fichier/") + fichier,
                         [&] { return ChargerImage(fichier); });
    return c.obtenir(QStringLiteral("fond/%1x%2").arg(pixels.width()).arg(pixels.height()), [&] {
        ++c.dessinees;
        return QPixmap::fromImage(
            dessin::DessinerFond(double(pixels.width()) / dessin::LargeurFenetre));
    });
}

QPixmap ImagesAlveoles::fondSpecial(const QString& fichier, QSize pixels) const
{
    Cache& c = *cache_;
    if (TailleDesFichiers(pixels, dessin::LargeurEditeur, dessin::HauteurEditeur))
        return c.obtenir(QStringLiteral("fichier/") + fichier,
                         [&] { return ChargerImage(fichier); });
    return c.obtenir(QStringLiteral("special/%1x%2").arg(pixels.width()).arg(pixels.height()), [&] {
        ++c.dessinees;
        return QPixmap::fromImage(
            dessin::DessinerFondSpecial(double(pixels.width()) / dessin::LargeurEditeur));
    });
}

qint64 ImagesAlveoles::octetsEnCache() const
{
    return qint64(cache_->images.totalCost()) * 1024;
}

int ImagesAlveoles::imagesDessinees() const
{
    return cache_->dessinees;
}

} // namespace irokan::ui
