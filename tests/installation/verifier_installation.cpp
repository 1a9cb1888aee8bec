// irokan-verifier-installation: the checks of installation.sh that need to
// look at pictures.
//   icones <dossier hicolor> <nom> <taille>...
//       each size's icon exists, has that size, a transparent corner and an
//       opaque middle;
//   fenetre <identifiant X> <graine4.BMP>
//       the window, grabbed from the X server named by DISPLAY, shows that
//       picture where the board's pit 0 lies, as drawn from the file rather
//       than the count drawn when the picture cannot be loaded.
// Exit status 0 when every check holds; each failure is printed.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

int echecs = 0;

void verifier(bool condition, const QString& message)
{
    if (condition) return;
    std::fprintf(stderr, "ECHEC : %s\n", qPrintable(message));
    ++echecs;
}

void verifierIcones(const QString& hicolor, const QString& nom, const QStringList& tailles)
{
    verifier(!tailles.isEmpty(), QStringLiteral("aucune taille d'icône"));
    for (const QString& t : tailles) {
        const QString chemin = QStringLiteral("%1/%2x%2/apps/%3.png").arg(hicolor, t, nom);
        const QImage icone(chemin);
        if (icone.isNull()) {
            verifier(false, chemin + QStringLiteral(" illisible"));
            continue;
        }
        const int cote = t.toInt();
        verifier(icone.size() == QSize(cote, cote), chemin + QStringLiteral(" : mauvaise taille"));
        verifier(icone.hasAlphaChannel() && qAlpha(icone.pixel(0, 0)) == 0,
                 chemin + QStringLiteral(" : coin opaque"));
        verifier(qAlpha(icone.pixel(cote / 2, cote / 2)) == 255,
                 chemin + QStringLiteral(" : milieu transparent"));
    }
}

// Mean absolute difference per channel between `modele` and the same size
// of `image` at `origine`.
double ecart(const QImage& image, const QImage& modele, QPoint origine)
{
    double somme = 0;
    for (int y = 0; y < modele.height(); ++y)
        for (int x = 0; x < modele.width(); ++x) {
            const QRgb a = image.pixel(origine.x() + x, origine.y() + y);
            const QRgb b = modele.pixel(x, y);
            somme += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                     std::abs(qBlue(a) - qBlue(b));
        }
    return somme / (3.0 * modele.width() * modele.height());
}

// Pit 0 lies at (32, 216) in the board, 81 pixels square; the board starts
// below the menu bar, whose height depends on the fonts: it is searched for
// over the first 60 rows below that point.
constexpr int Cote = 81;
const QPoint PositionAlveole0(32, 216);

int verifierFenetre(const QString& identifiant, const QString& fichierModele)
{
    bool ok = false;
    const WId fenetre = identifiant.toULongLong(&ok, 0);
    const QImage original(fichierModele);
    if (!ok || original.isNull()) {
        std::fprintf(stderr, "ECHEC : fenêtre %s ou modèle %s illisible\n", qPrintable(identifiant),
                     qPrintable(fichierModele));
        return 1;
    }
    // The program shows the picture, drawn at twice its size, on 81 pixels.
    const QImage modele =
        original.scaled(Cote, Cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    // The same pit drawn by the fallback: its count in yellow on dark red.
    // Nearly all of it is that red, so the red alone stands for it.
    QImage repli(Cote, Cote, QImage::Format_RGB32);
    repli.fill(QColor(128, 0, 0));
    const double ecartRepli = ecart(repli, modele, QPoint(0, 0));

    // The window may still be painting: look again for a few seconds.
    double meilleur = std::numeric_limits<double>::max();
    for (int essai = 0; essai < 40 && meilleur > 6.0; ++essai) {
        if (essai > 0) QThread::msleep(250);
        const QImage capture =
            QGuiApplication::primaryScreen()->grabWindow(fenetre).toImage().convertToFormat(
                QImage::Format_RGB32);
        for (int dy = 0; dy <= 60; ++dy) {
            const QPoint origine = PositionAlveole0 + QPoint(0, dy);
            if (origine.y() + Cote > capture.height() || origine.x() + Cote > capture.width())
                break;
            meilleur = std::min(meilleur, ecart(capture, modele, origine));
        }
    }
    std::printf("écart à graine4.BMP : %.2f (un plateau de nombres en serait à %.2f)\n", meilleur,
                ecartRepli);
    verifier(meilleur <= 6.0, QStringLiteral("la case 0 ne montre pas graine4.BMP"));
    return echecs == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() >= 4 && arguments.at(1) == QStringLiteral("icones")) {
        verifierIcones(arguments.at(2), arguments.at(3), arguments.mid(4));
        return echecs == 0 ? 0 : 1;
    }
    if (arguments.size() == 4 && arguments.at(1) == QStringLiteral("fenetre"))
        return verifierFenetre(arguments.at(2), arguments.at(3));
    std::fprintf(stderr, "usage : irokan-verifier-installation icones DOSSIER NOM TAILLE...\n"
                         "        irokan-verifier-installation fenetre ID_X GRAINE4_BMP\n");
    return 2;
}
