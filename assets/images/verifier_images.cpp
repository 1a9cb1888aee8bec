// Checks the pictures that the build drew into the data directory: every file
// the program may load is there, has the size the windows expect, and the
// pictures that must tell things apart do.
// Usage: irokan-verifier-images <data directory>; exit status 0 when all hold.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <vector>

#ifndef IROKAN_GRAINES_MAX
#error "IROKAN_GRAINES_MAX must give the largest seed count drawn"
#endif

namespace {

int echecs = 0;

void verifier(bool condition, const QString& message)
{
    if (condition) return;
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(message));
    ++echecs;
}

QImage charger(const QDir& dossier, const QString& nom, const QSize& taille)
{
    QImageReader lecteur(dossier.filePath(nom));
    const QImage image = lecteur.read();
    verifier(!image.isNull(), nom + QStringLiteral(" cannot be read: ") + lecteur.errorString());
    if (!image.isNull())
        verifier(image.size() == taille, nom + QStringLiteral(" has the wrong size"));
    return image;
}

// Mean of (r + g + b) / 3 over a rectangle.
double luminosite(const QImage& image, const QRect& zone)
{
    double somme = 0.0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            somme += (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
        }
    return somme / (zone.width() * zone.height());
}

void verifierPuits(const QDir& dossier)
{
    const QSize cote(162, 162);
    const QColor rouge(128, 0, 0);
    std::vector<QImage> puits;
    for (int n = 0; n <= IROKAN_GRAINES_MAX; ++n) {
        const QString nom =
            n == 0 ? QStringLiteral("graine.BMP") : QStringLiteral("graine%1.BMP").arg(n);
        QImage image = charger(dossier, nom, cote);
        if (image.size() == cote) {
            // The pit's surroundings must melt into the red of the board.
            for (QPoint coin : {QPoint(0, 0), QPoint(161, 0), QPoint(0, 161), QPoint(161, 161)})
                verifier(image.pixelColor(coin) == rouge,
                         nom + QStringLiteral(" corner is not RGB(128, 0, 0)"));
        }
        puits.push_back(image);
    }
    for (int n = 0; n < IROKAN_GRAINES_MAX; ++n)
        verifier(puits[n] != puits[n + 1],
                 QStringLiteral("graine%1 and graine%2 look the same").arg(n).arg(n + 1));

    const QImage b2 = charger(dossier, QStringLiteral("graineb2.BMP"), cote);
    const QImage b3 = charger(dossier, QStringLiteral("graineb3.BMP"), cote);
    verifier(b2 != puits[2], QStringLiteral("graineb2 is the same as graine2"));
    verifier(b3 != puits[3], QStringLiteral("graineb3 is the same as graine3"));
    // A pit being captured must be unmistakably brighter than the same pit at rest.
    const QRect coeur(30, 30, 102, 102);
    if (b3.size() == cote && puits[3].size() == cote)
        verifier(luminosite(b3, coeur) > luminosite(puits[3], coeur) + 25.0,
                 QStringLiteral("graineb3 is not clearly brighter than graine3"));
    if (b2.size() == cote && puits[2].size() == cote)
        verifier(luminosite(b2, coeur) > luminosite(puits[2], coeur) + 25.0,
                 QStringLiteral("graineb2 is not clearly brighter than graine2"));
}

void verifierFonds(const QDir& dossier)
{
    const QImage fond = charger(dossier, QStringLiteral("fond.BMP"), QSize(1194, 846));
    if (!fond.isNull() && fond.size() == QSize(1194, 846)) {
        // The players' names (white) and the clocks (pale yellow) are written
        // straight on the background: behind them it must stay dark.
        verifier(luminosite(fond, QRect(352, 80, 466, 82)) < 90.0,
                 QStringLiteral("fond.BMP is too light behind the top name"));
        verifier(luminosite(fond, QRect(352, 672, 466, 82)) < 90.0,
                 QStringLiteral("fond.BMP is too light behind the bottom name"));
        verifier(luminosite(fond, QRect(944, 80, 194, 66)) < 90.0,
                 QStringLiteral("fond.BMP is too light behind the top clock"));
    }

    const QImage special = charger(dossier, QStringLiteral("fond_special.BMP"), QSize(1164, 828));
    if (!special.isNull() && special.size() == QSize(1164, 828)) {
        // Plain grey, with darker silhouettes covering a fair part of it.
        const QRgb fondGris = special.pixel(0, 0);
        verifier(qRed(fondGris) == qGreen(fondGris) && qGreen(fondGris) == qBlue(fondGris),
                 QStringLiteral("fond_special.BMP is not grey"));
        qint64 sombres = 0;
        for (int y = 0; y < special.height(); ++y)
            for (int x = 0; x < special.width(); ++x)
                if (qGray(special.pixel(x, y)) < qGray(fondGris) - 10) ++sombres;
        const double part = static_cast<double>(sombres) / (special.width() * special.height());
        verifier(part > 0.08 && part < 0.5,
                 QStringLiteral("fond_special.BMP: the silhouettes cover %1 of it").arg(part));
    }
}

void verifierIcones(const QDir& dossier)
{
    for (const QString& nom : {QStringLiteral("Arw02up.ico"), QStringLiteral("Arw02dn.ico")}) {
        QImageReader lecteur(dossier.filePath(nom));
        verifier(lecteur.imageCount() == 2, nom + QStringLiteral(" does not hold two images"));
        QList<int> cotes;
        for (int i = 0; i < lecteur.imageCount(); ++i) {
            lecteur.jumpToImage(i);
            const QImage image = lecteur.read();
            verifier(!image.isNull(), nom + QStringLiteral(" has an unreadable image"));
            if (image.isNull()) continue;
            verifier(image.width() == image.height(), nom + QStringLiteral(" is not square"));
            cotes.append(image.width());
            // An arrow on a see-through ground.
            verifier(qAlpha(image.pixel(0, 0)) == 0, nom + QStringLiteral(" has no transparency"));
            verifier(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 255,
                     nom + QStringLiteral(" has no arrow in its middle"));
        }
        verifier(cotes == QList<int>({32, 64}), nom + QStringLiteral(" is not 32 then 64 pixels"));
    }
    QImage haut(dossier.filePath(QStringLiteral("Arw02up.ico")));
    QImage bas(dossier.filePath(QStringLiteral("Arw02dn.ico")));
    if (!haut.isNull() && !bas.isNull()) {
        // The point is the wide end: for the up arrow, row 12 of 32 (inside
        // the head) is wider than row 24 (the shaft); the down arrow the other
        // way round.
        auto largeur = [](const QImage& image, int y) {
            int opaques = 0;
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128) ++opaques;
            return opaques;
        };
        verifier(largeur(haut, 12) > largeur(haut, 24),
                 QStringLiteral("Arw02up does not point up"));
        verifier(largeur(bas, 19) > largeur(bas, 7), QStringLiteral("Arw02dn does not point down"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: irokan-verifier-images <data directory>\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    verifierPuits(dossier);
    verifierFonds(dossier);
    verifierIcones(dossier);
    if (echecs == 0) std::printf("all pictures checked\n");
    return echecs == 0 ? 0 : 1;
}
