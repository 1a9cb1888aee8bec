// irokan-dessin: draws, at build time, every picture that Irokan loads from its
// data directory: the pit pictures (graine.BMP, graine1..N.BMP, graineb2.BMP,
// graineb3.BMP), the two window backgrounds (fond.BMP, fond_special.BMP) and the
// two drag icons (Arw02up.ico, Arw02dn.ico); and, for the desktop, the
// application icon at the sizes asked for. The drawing itself is the
// program's own (ui/dessinimages), which draws the same pictures at run time
// for other sizes.
// Usage: irokan-dessin <output directory>, or
//        irokan-dessin --icones <directory> <name> <size>...
// Bitmaps are drawn at twice their logical size and the output is the same on
// every run.
#include "ui/dessinimages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <cstdio>
#include <vector>

#ifndef IROKAN_GRAINES_MAX
#error "IROKAN_GRAINES_MAX must give the largest seed count drawn"
#endif

namespace {

namespace dessin = irokan::dessin;

constexpr int GrainesMax = IROKAN_GRAINES_MAX;
static_assert(GrainesMax <= dessin::GrainesTas, "every picture file is a heap of its own count");

// Writes <dossier>/<N>x<N>/apps/<nom>.png for each size, the layout of an icon
// theme.
bool ecrireIcones(const QString& dossier, const QString& nom, const QStringList& tailles)
{
    bool ok = !tailles.isEmpty();
    for (const QString& texte : tailles) {
        bool nombre = false;
        const int cote = texte.toInt(&nombre);
        const QString sousDossier = QStringLiteral("%1/%2x%2/apps").arg(dossier).arg(cote);
        if (!nombre || cote < 8 || cote > 1024 || !QDir().mkpath(sousDossier) ||
            !dessin::DessinerIcone(cote).save(
                sousDossier + QLatin1Char('/') + nom + QStringLiteral(".png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %s icon\n", qPrintable(texte));
            ok = false;
        }
    }
    return ok;
}

// Qt's ico writer stores one image per file; the icon gets both sizes by
// joining two such files under one directory header.
bool ecrireIco(const QString& chemin, const std::vector<QImage>& images)
{
    struct Entree
    {
        QByteArray entete; // the 16-byte directory entry
        QByteArray donnees;
    };
    std::vector<Entree> entrees;
    for (const QImage& image : images) {
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QImageWriter writer(&tampon, "ico");
        if (!writer.write(image)) {
            std::fprintf(stderr, "ico: %s\n", qPrintable(writer.errorString()));
            return false;
        }
        // Little-endian fields read byte by byte: the buffer's size is only
        // known at run time.
        const auto champ = [&octets](int position, int largeur) {
            quint32 valeur = 0;
            for (int k = largeur - 1; k >= 0; --k)
                valeur = (valeur << 8) | quint8(octets.at(position + k));
            return valeur;
        };
        if (octets.size() < 22 || champ(4, 2) != 1) return false;
        const quint32 taille = champ(6 + 8, 4);
        const quint32 debut = champ(6 + 12, 4);
        if (debut + taille > static_cast<quint32>(octets.size())) return false;
        entrees.push_back({octets.mid(6, 16), octets.mid(debut, taille)});
    }

    QByteArray fichier(6, '\0');
    qToLittleEndian<quint16>(1, fichier.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(entrees.size()), fichier.data() + 4);
    quint32 position = 6 + 16 * static_cast<quint32>(entrees.size());
    for (Entree& e : entrees) {
        qToLittleEndian<quint32>(position, e.entete.data() + 12);
        fichier += e.entete;
        position += static_cast<quint32>(e.donnees.size());
    }
    for (const Entree& e : entrees)
        fichier += e.donnees;

    QFile sortie(chemin);
    if (!sortie.open(QIODevice::WriteOnly)) return false;
    return sortie.write(fichier) == fichier.size();
}

bool ecrireBmp(const QImage& image, const QString& chemin)
{
    // 24-bit BMP: no alpha channel, the most widely readable kind.
    if (image.convertToFormat(QImage::Format_RGB32).save(chemin, "BMP")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs a QGuiApplication but no display: builders may have none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() >= 4 && arguments.at(1) == QStringLiteral("--icones"))
        return ecrireIcones(arguments.at(2), arguments.at(3), arguments.mid(4)) ? 0 : 1;
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: irokan-dessin <output directory>\n"
                             "       irokan-dessin --icones <directory> <name> <size>...\n");
        return 2;
    }
    QDir sortie(arguments.at(1));
    if (!sortie.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    if (!dessin::VerifierFigures()) return 1;
    if (!QImageWriter::supportedImageFormats().contains("ico")) {
        std::fprintf(stderr, "this Qt cannot write .ico files\n");
        return 1;
    }

    bool ok = true;
    auto bmp = [&ok, &sortie](const QImage& image, const QString& nom) {
        ok = ecrireBmp(image, sortie.filePath(nom)) && ok;
    };
    constexpr double Echelle = dessin::EchelleReference;
    const QImage bol = dessin::DessinerBol(false, Echelle);
    const QImage bolCapture = dessin::DessinerBol(true, Echelle);
    for (int n = 0; n <= GrainesMax; ++n) {
        bmp(dessin::DessinerAlveole(bol, n, false, Echelle),
            n == 0 ? QStringLiteral("graine.BMP") : QStringLiteral("graine%1.BMP").arg(n));
        if (n == 2 || n == 3)
            bmp(dessin::DessinerAlveole(bolCapture, n, true, Echelle),
                QStringLiteral("graineb%1.BMP").arg(n));
    }
    bmp(dessin::DessinerFond(Echelle), QStringLiteral("fond.BMP"));
    bmp(dessin::DessinerFondSpecial(Echelle), QStringLiteral("fond_special.BMP"));
    for (bool haut : {true, false}) {
        const QString nom = haut ? QStringLiteral("Arw02up.ico") : QStringLiteral("Arw02dn.ico");
        if (!ecrireIco(sortie.filePath(nom),
                       {dessin::DessinerFleche(32, haut), dessin::DessinerFleche(64, haut)})) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(nom));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
