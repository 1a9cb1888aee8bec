// The board at any size, at the device pixel ratio the test runs with
// (several runs of this program, with QT_SCALE_FACTOR 1, 1.25, 1.5, 2 and
// 3): a table of window sizes where every pit stands where the layout puts
// it, in proportion, and shows the picture drawn for its size, pixel for
// pixel (never a bitmap stretched from another size); the same on the
// window's own screenshot. Full screen and the size kept between starts.
#include "controles.h"
#include "platform/preferences.h"
#include "ui/alveolevue.h"
#include "ui/dessinimages.h"
#include "ui/form1.h"
#include "ui/forms.h"
#include "ui/stylegrandstextes.h"

#include <QDir>
#include <QLabel>
#include <QLineF>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

using irokan::ui::AlveoleVue;
using namespace irokan::tests::controles;
using irokan::ui::Form1;
namespace dessin = irokan::dessin;

namespace {

// Top left corners of the pits at the designed size, in logical pixels.
constexpr int CoinsAlveoles[12][2] = {{32, 216},  {120, 216}, {208, 216}, {296, 216},
                                      {384, 216}, {472, 216}, {472, 112}, {384, 112},
                                      {296, 112}, {208, 112}, {120, 112}, {32, 112}};

// The board's client area for a window whose menu bar is `menu` high.
QSize Client(const Form1& f)
{
    return f.centralWidget()->size();
}

// What a pit shows in high contrast, read back as a number: the light
// pixels near its middle (inside the ring of seed dots) split into digits by
// empty columns, each digit reduced to a grid of how much of each cell is
// lit. `digits` gets the grids, `hauteur` the tallest digit's height.
using Grille = std::vector<double>;

QList<Grille> Chiffres(const QImage& image, int* hauteur)
{
    const int cote = image.width();
    const QPointF centre(cote / 2.0, cote / 2.0);
    const double rayon = cote * 23.5 / 81;
    auto allume = [&](int x, int y) {
        if (QLineF(centre, QPointF(x + 0.5, y + 0.5)).length() > rayon) return false;
        return qGray(image.pixel(x, y)) > 128;
    };
    QList<Grille> chiffres;
    *hauteur = 0;
    int x = 0;
    while (x < cote) {
        auto colonneAllumee = [&](int cx) {
            for (int y = 0; y < cote; ++y)
                if (allume(cx, y)) return true;
            return false;
        };
        if (!colonneAllumee(x)) {
            ++x;
            continue;
        }
        const int gauche = x;
        while (x < cote && colonneAllumee(x))
            ++x;
        const int droite = x; // exclusive
        int haut = cote, bas = -1;
        for (int cx = gauche; cx < droite; ++cx)
            for (int y = 0; y < cote; ++y)
                if (allume(cx, y)) {
                    haut = qMin(haut, y);
                    bas = qMax(bas, y);
                }
        *hauteur = qMax(*hauteur, bas - haut + 1);
        constexpr int Colonnes = 5, Rangees = 8;
        Grille g(Colonnes * Rangees, 0.0);
        std::vector<int> total(Colonnes * Rangees, 0);
        for (int cx = gauche; cx < droite; ++cx)
            for (int y = haut; y <= bas; ++y) {
                const int c = (cx - gauche) * Colonnes / (droite - gauche);
                const int r = (y - haut) * Rangees / (bas - haut + 1);
                ++total[r * Colonnes + c];
                if (allume(cx, y)) g[r * Colonnes + c] += 1;
            }
        for (int k = 0; k < Colonnes * Rangees; ++k)
            if (total[k]) g[k] /= total[k];
        chiffres << g;
    }
    return chiffres;
}

double Ecart(const Grille& a, const Grille& b)
{
    double somme = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        somme += (a[k] - b[k]) * (a[k] - b[k]);
    return std::sqrt(somme);
}

// The widest run of in-between pixels (neither the black ground nor the
// white of the ring: grey from 26 to 229) along the middle row of a
// high-contrast pit, across its ring from the left edge, short of the seeds.
int RunSurLeBord(const QImage& image)
{
    const int y = image.height() / 2;
    int plusLong = 0, courant = 0;
    for (int x = 0; x < image.width() * 6 / 81; ++x) {
        const int g = qGray(image.pixel(x, y));
        courant = g > 25 && g < 230 ? courant + 1 : 0;
        plusLong = qMax(plusLong, courant);
    }
    return plusLong;
}

// The colour a person with a kind of colour blindness sees, by the
// simulation of Machado, Oliveira and Fernandes (2009) at full severity, on
// linear RGB; then in CIE L*a*b* to measure how far apart two colours look.
enum class Vision { Normale, Protanopie, Deuteranopie, Tritanopie };

std::array<double, 3> Lab(const QColor& couleur, Vision vision)
{
    static const double matrices[4][3][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                             {{0.152286, 1.052583, -0.204868},
                                              {0.114503, 0.786281, 0.099216},
                                              {-0.003882, -0.048116, 1.051998}},
                                             {{0.367322, 0.860646, -0.227968},
                                              {0.280085, 0.672501, 0.047413},
                                              {-0.011820, 0.042940, 0.968881}},
                                             {{1.255528, -0.076749, -0.178779},
                                              {-0.078411, 0.930809, 0.147602},
                                              {0.004733, 0.691367, 0.303900}}};
    auto lineaire = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l[3] = {lineaire(couleur.redF()), lineaire(couleur.greenF()),
                         lineaire(couleur.blueF())};
    const auto& m = matrices[int(vision)];
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
    const double X = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
    const double Y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    const double Z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

double DeltaE(const QColor& a, const QColor& b, Vision vision)
{
    const auto la = Lab(a, vision), lb = Lab(b, vision);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

} // namespace

class TestPlateau : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        // Pictures are looked up in the data directory, not in the test's.
        QDir::setCurrent(QDir::tempPath());
    }

    void taillesDuPlateau_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("dessinee") << QSize(597, 423);
        QTest::newRow("plus large seulement") << QSize(900, 423);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("haute") << QSize(700, 1000);
    }

    void taillesDuPlateau()
    {
        QFETCH(QSize, client);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(client + QSize(0, f.menuBar()->height()));
        QTRY_COMPARE(Client(f), client);
        const qreal ratio = f.devicePixelRatioF();

        // The layout keeps its proportions: one scale for everything, the
        // spare room shared equally on either side.
        const qreal echelle = qMin(client.width() / 597.0, client.height() / 423.0);
        const QPointF origine((client.width() - 597 * echelle) / 2,
                              (client.height() - 423 * echelle) / 2);
        const int cote = qRound(81 * echelle);
        const int pixels = qRound(cote * ratio);
        // The pictures for a new size come once it has stayed still; the
        // files are drawn at twice the designed size.
        const bool fichiers = pixels == 81 || pixels == 162;
        QTRY_COMPARE(Alveole(f, 11)->image().size(),
                     fichiers ? QSize(162, 162) : QSize(pixels, pixels));

        const QImage ecran = f.grab().toImage();
        const QPoint central = f.centralWidget()->pos();
        QImage attendu;
        if (!fichiers) {
            const double e = pixels / dessin::CotePuits;
            attendu = dessin::DessinerAlveole(dessin::DessinerBol(false, e), 4, false, e);
        }
        for (int i = 0; i < 12; ++i) {
            const QByteArray nom = QStringLiteral("alvéole %1").arg(i).toUtf8();
            const char* trace = nom.constData();
            AlveoleVue* a = Alveole(f, i);
            QCOMPARE(a->size(), QSize(cote, cote));
            const QPointF voulu =
                origine + QPointF(CoinsAlveoles[i][0], CoinsAlveoles[i][1]) * echelle;
            QVERIFY2(std::abs(a->x() - voulu.x()) <= 1 && std::abs(a->y() - voulu.y()) <= 1, trace);
            const QImage vu = a->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(vu.size(), QSize(pixels, pixels));
            if (!fichiers) QVERIFY2(vu == attendu.convertToFormat(QImage::Format_RGB32), trace);
            // The window's own screenshot shows that same picture there, at
            // whole ratios where a pit starts on a device pixel; the number
            // labels above and below may lie over its edge.
            if (ratio == std::floor(ratio)) {
                const int bord = pixels / 10;
                const QRect r(((a->pos() + central) * ratio) + QPoint(0, bord),
                              QSize(pixels, pixels - 2 * bord));
                const QImage la = ecran.copy(r).convertToFormat(QImage::Format_RGB32);
                QVERIFY2(la == vu.copy(0, bord, pixels, pixels - 2 * bord), trace);
            }
        }
    }

    // Edges are sharp at every size: along a pit's rim (the high-contrast
    // ring, white on black) no in-between run is wider than one device
    // pixel, where a picture stretched from another size has wider ones.
    void bordsNets_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("dessinee") << QSize(597, 423);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void bordsNets()
    {
        QFETCH(QSize, client);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        apparenceContraste(f)->trigger();
        f.resize(client + QSize(0, f.menuBar()->height()));
        QTRY_COMPARE(Client(f), client);
        const int pixels = qRound(Alveole(f, 0)->width() * f.devicePixelRatioF());
        QTRY_COMPARE(Alveole(f, 0)->image().size(), QSize(pixels, pixels));
        for (int i = 0; i < 12; ++i)
            QVERIFY2(RunSurLeBord(Alveole(f, i)->grab().toImage()) <= 1,
                     qPrintable(QString::number(i)));
        // The measure tells a stretched picture: the one drawn for the
        // designed size at ratio 1, brought to this size.
        if (pixels >= 2 * 81) {
            const QImage etiree =
                dessin::DessinerAlveoleContraste(4, false, 1.0)
                    .scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY(RunSurLeBord(etiree) > 1);
        }
    }

    // The rows swap as a change of layout: each pit takes the place of the
    // pit facing it, at any size.
    void rangeesEchangeesAgrandies()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(QSize(1200, 850) + QSize(0, f.menuBar()->height()));
        QTRY_COMPARE(Client(f), QSize(1200, 850));
        QList<QPoint> avant;
        for (AlveoleVue* a : Alveoles(f))
            avant << a->pos();
        menuOE(f)->trigger();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(Alveole(f, i)->pos(), avant[(i + 6) % 12]);
        f.resize(QSize(700, 500) + QSize(0, f.menuBar()->height()));
        QTRY_COMPARE(Client(f), QSize(700, 500));
        QVERIFY(Alveole(f, 0)->y() < Alveole(f, 6)->y());
        QVERIFY(Alveole(f, 0)->x() > Alveole(f, 5)->x());
    }

    // Full screen from the menu and from F11; Escape leaves it. The size,
    // maximised and full screen come back at the next start.
    void pleinEcranEtTailleGardee()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = dossier.filePath(QStringLiteral("irokan.conf"));
        {
            Form1 f(QString(), std::make_shared<irokan::platform::Preferences>(fichier));
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(!f.isFullScreen());
            QVERIFY(!menuOF(f)->isChecked());
            f.resize(900, 700);
            QTRY_COMPARE(f.size(), QSize(900, 700));
            QTest::keyClick(&f, Qt::Key_F11);
            QTRY_VERIFY(f.isFullScreen());
            QVERIFY(menuOF(f)->isChecked());
            QTest::keyClick(&f, Qt::Key_Escape);
            QTRY_VERIFY(!f.isFullScreen());
            QVERIFY(!menuOF(f)->isChecked());
            menuOF(f)->trigger();
            QTRY_VERIFY(f.isFullScreen());
            f.close();
        }
        {
            Form1 f(QString(), std::make_shared<irokan::platform::Preferences>(fichier));
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTRY_VERIFY(f.isFullScreen());
            QTest::keyClick(&f, Qt::Key_F11);
            QTRY_VERIFY(!f.isFullScreen());
            QTRY_COMPARE(f.size(), QSize(900, 700));
            f.showMaximized();
            QTRY_VERIFY(f.isMaximized());
            f.close();
        }
        {
            Form1 f(QString(), std::make_shared<irokan::platform::Preferences>(fichier));
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTRY_VERIFY(f.isMaximized());
            QVERIFY(!f.isFullScreen());
        }
    }

    // In high contrast every count from 0 to 48 is written large in its
    // pit and reads back from the pixels: each digit is nearer its own
    // shape than any other's.
    void contrasteComptesLisibles()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        apparenceContraste(f)->trigger();
        auto lire = [&f](int n, int* hauteur) {
            f.AfficherAlveole(0, n, false);
            return Chiffres(Alveole(f, 0)->grab().toImage(), hauteur);
        };
        QList<Grille> modeles;
        for (int n = 0; n <= 9; ++n) {
            int hauteur = 0;
            const QList<Grille> c = lire(n, &hauteur);
            QCOMPARE(c.size(), 1);
            modeles << c.first();
        }
        for (int a = 0; a <= 9; ++a)
            for (int b = a + 1; b <= 9; ++b)
                QVERIFY2(Ecart(modeles[a], modeles[b]) > 0.8,
                         qPrintable(QStringLiteral("%1 et %2").arg(a).arg(b)));
        const int cote = Alveole(f, 0)->grab().toImage().width();
        for (int n = 0; n <= 48; ++n) {
            int hauteur = 0;
            const QList<Grille> chiffres = lire(n, &hauteur);
            QString lu;
            for (const Grille& g : chiffres) {
                int meilleur = 0;
                for (int d = 1; d <= 9; ++d)
                    if (Ecart(g, modeles[d]) < Ecart(g, modeles[meilleur])) meilleur = d;
                lu += QString::number(meilleur);
            }
            QCOMPARE(lu, QString::number(n));
            // Large: a digit stands more than a quarter of the pit high.
            QVERIFY2(hauteur * 4 > cote, qPrintable(QString::number(n)));
        }
    }

    // The marks drawn together on the pits, and the clocks' colours, stay
    // apart from each other and from the black board for normal sight and
    // under the three common kinds of colour blindness; and they are the
    // colours the window draws.
    void contrasteCouleursDistinctes()
    {
        namespace cc = dessin::CouleursContraste;
        const QList<QList<QColor>> ensembles = {
            {Qt::white, cc::Conseil, cc::DernierCoup, cc::Capture},
            {cc::PenduleEnMarche, cc::PenduleArretee, cc::Fini}};
        for (Vision v :
             {Vision::Normale, Vision::Protanopie, Vision::Deuteranopie, Vision::Tritanopie}) {
            for (const QList<QColor>& couleurs : ensembles) {
                for (int i = 0; i < couleurs.size(); ++i) {
                    QVERIFY(DeltaE(couleurs[i], Qt::black, v) > 40);
                    for (int j = i + 1; j < couleurs.size(); ++j)
                        QVERIFY2(DeltaE(couleurs[i], couleurs[j], v) > 20,
                                 qPrintable(QStringLiteral("%1 / %2, vision %3")
                                                .arg(couleurs[i].name(), couleurs[j].name())
                                                .arg(int(v))));
                }
            }
        }

        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        apparenceContraste(f)->trigger();
        AlveoleVue* a = Alveole(f, 3);
        a->setConseil(true);
        a->setDernierCoup(true);
        const QImage vu = a->grab().toImage();
        const qreal e = vu.width() / 81.0;
        auto present = [&vu](const QColor& c) {
            for (int y = 0; y < vu.height(); ++y)
                for (int x = 0; x < vu.width(); ++x)
                    if (vu.pixelColor(x, y) == c) return true;
            return false;
        };
        QVERIFY(present(cc::Conseil));
        QCOMPARE(vu.pixelColor(qRound(vu.width() - 10.5 * e), qRound(10.5 * e)), cc::DernierCoup);
        f.AfficherAlveole(4, 3, true);
        QVERIFY(Alveole(f, 4)->grab().toImage().pixelColor(Alveole(f, 4)->grab().width() / 2,
                                                           qRound(3.5 * e)) == cc::Capture);
        // The bottom side is to move.
        QCOMPARE(PenduleH(f)->palette().color(QPalette::WindowText), cc::PenduleEnMarche);
        QCOMPARE(PenduleC(f)->palette().color(QPalette::WindowText), cc::PenduleArretee);
        // Back to wood: the pits on the board's dark red again.
        QCOMPARE(Alveole(f, 0)->grab().toImage().pixelColor(1, 1), QColor(Qt::black));
        apparenceBois(f)->trigger();
        QCOMPARE(Alveole(f, 0)->grab().toImage().pixelColor(1, 1), QColor(128, 0, 0));
        QCOMPARE(PenduleC(f)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }

    // The look is kept for the next start.
    void apparenceGardee()
    {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const QString fichier = dossier.filePath(QStringLiteral("irokan.conf"));
        {
            Form1 f(QString(), std::make_shared<irokan::platform::Preferences>(fichier));
            QVERIFY(apparenceBois(f)->isChecked());
            apparenceContraste(f)->trigger();
        }
        Form1 f(QString(), std::make_shared<irokan::platform::Preferences>(fichier));
        QVERIFY(apparenceContraste(f)->isChecked());
        QVERIFY(Alveole(f, 0)->fichierAffiche().isEmpty());
        QVERIFY(Alveole(f, 0)->imageChargee());
    }

    // The position editor keeps its size, its pits sharp at the ratio in
    // use: each shows the picture drawn for its size in device pixels, or
    // at ratios 1 and 2 the file.
    void editeurNet()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        irokan::ui::FormS editeur(f.partie(), f.imagesAlveoles(), QString(), &f);
        editeur.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editeur));
        const int pixels = qRound(81 * editeur.devicePixelRatioF());
        for (AlveoleVue* a : editeur.Alveole) {
            QCOMPARE(a->size(), QSize(81, 81));
            const QImage vu = a->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(vu.size(), QSize(pixels, pixels));
            if (pixels == 81 || pixels == 162) {
                QVERIFY(!a->fichierAffiche().isEmpty());
                continue;
            }
            const double e = pixels / dessin::CotePuits;
            // The pit with the focus carries its frame.
            if (a->marqueFocus()) continue;
            QVERIFY(vu == dessin::DessinerAlveole(dessin::DessinerBol(false, e), 4, false, e)
                              .convertToFormat(QImage::Format_RGB32));
        }
    }

    // The music player's pictures grow with the board, drawn for their size:
    // the Play triangle spans three quarters of its picture's height, and
    // across its upright left edge the button's ground turns to the dark
    // triangle within two device pixels, where a small picture stretched
    // turns over as many pixels as it was stretched.
    void iconesDuLecteur_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("dessinee") << QSize(597, 423);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("3840x2160") << QSize(3840, 2160);
    }

    void iconesDuLecteur()
    {
        QFETCH(QSize, client);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(client + QSize(0, f.menuBar()->height()));
        QTRY_COMPARE(Client(f), client);
        const qreal echelle = qMin(client.width() / 597.0, client.height() / 423.0);
        const qreal ratio = f.devicePixelRatioF();
        for (const char* nom : {"boutonPlay", "boutonStop"}) {
            const auto* bouton = Musique(f)->findChild<QToolButton*>(QString::fromLatin1(nom));
            QVERIFY(bouton);
            QVERIFY2(std::abs(bouton->iconSize().height() - 12 * echelle) <= 1,
                     qPrintable(QStringLiteral("%1 %2").arg(nom).arg(bouton->iconSize().height())));
        }
        if (echelle == 1) return; // the pictures it always had
        auto* lecture = Musique(f)->findChild<QToolButton*>(QStringLiteral("boutonPlay"));
        const QImage vu = lecture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        auto sombre = [&](int x, int y) { return qGray(vu.pixel(x, y)) < 45; };
        QRect triangle;
        for (int y = 0; y < vu.height(); ++y)
            for (int x = 0; x < vu.width(); ++x)
                if (sombre(x, y)) triangle |= QRect(x, y, 1, 1);
        QVERIFY(!triangle.isEmpty());
        const int y = triangle.center().y();
        const int fond = qGray(vu.pixel(triangle.left() - 8, y));
        // The triangle's height, its thin tips included: the rows around its
        // middle that hold a pixel darker than the ground.
        auto rangee = [&](int ty) {
            for (int x = triangle.left(); x <= triangle.right(); ++x)
                if (qGray(vu.pixel(x, ty)) < fond - 40) return true;
            return false;
        };
        int haut = y, bas = y;
        while (haut > 0 && rangee(haut - 1))
            --haut;
        while (bas + 1 < vu.height() && rangee(bas + 1))
            ++bas;
        const qreal voulue = lecture->iconSize().height() * ratio * 12 / 16;
        QVERIFY2(std::abs(bas - haut + 1 - voulue) <= 2,
                 qPrintable(QStringLiteral("%1 / %2").arg(bas - haut + 1).arg(voulue)));
        int entreDeux = 0;
        for (int x = triangle.left() - 8; x < triangle.left() + 2; ++x) {
            const int g = qGray(vu.pixel(x, y));
            if (g >= 45 && g < fond - 25) ++entreDeux;
        }
        QVERIFY2(entreDeux <= 2, qPrintable(QString::number(entreDeux)));
    }

    // A label's text larger than the glyphs Qt keeps is drawn from the
    // picture its style keeps, where and as Qt draws it (but for the
    // rounding of the antialiasing); the picture is drawn once, and a new
    // text or colour is drawn anew. Small texts are Qt's own.
    void grandsTextes_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("alignement");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("nom au milieu")
            << QStringLiteral("Joueur 1") << 120 << int(Qt::AlignCenter) << QColor(Qt::white);
        QTest::newRow("pendule à gauche")
            << QStringLiteral("12:34") << 90 << int(Qt::AlignLeft | Qt::AlignVCenter)
            << QColor(255, 255, 128);
        QTest::newRow("en bas à droite")
            << QStringLiteral("48") << 70 << int(Qt::AlignRight | Qt::AlignBottom)
            << QColor(255, 255, 0);
        QTest::newRow("petit") << QStringLiteral("Irokan V3.02") << 11 << int(Qt::AlignCenter)
                               << QColor(Qt::white);
    }

    void grandsTextes()
    {
        QFETCH(QString, texte);
        QFETCH(int, pixels);
        QFETCH(int, alignement);
        QFETCH(QColor, couleur);
        QWidget fond;
        QPalette noir = fond.palette();
        noir.setColor(QPalette::Window, QColor(40, 20, 10));
        fond.setPalette(noir);
        fond.setAutoFillBackground(true);
        fond.resize(800, 400);
        irokan::ui::StyleGrandsTextes style;
        QLabel* etiquettes[2];
        for (int i : {0, 1}) {
            auto* l = new QLabel(texte, &fond);
            l->setGeometry(20, 20 + 180 * i, 700, 170);
            QFont police = l->font();
            police.setPixelSize(pixels);
            police.setBold(true);
            l->setFont(police);
            l->setAlignment(Qt::Alignment(alignement));
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, couleur);
            l->setPalette(p);
            etiquettes[i] = l;
        }
        etiquettes[1]->setStyle(&style);
        fond.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fond));
        const bool garde = pixels * fond.devicePixelRatioF() > 64;

        auto comparer = [&] {
            const QImage qt = etiquettes[0]->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage vu = etiquettes[1]->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (qt.size() != vu.size()) return false;
            int ecart = 0, texteVu = 0;
            for (int y = 0; y < qt.height(); ++y)
                for (int x = 0; x < qt.width(); ++x) {
                    const QRgb a = qt.pixel(x, y), b = vu.pixel(x, y);
                    ecart =
                        std::max({ecart, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                    if (qGray(b) > 150) ++texteVu;
                }
            return ecart <= 3 && texteVu > 0;
        };
        QVERIFY(comparer());
        QCOMPARE(style.imagesDessinees(), garde ? 1 : 0);
        QVERIFY(comparer());
        QCOMPARE(style.imagesDessinees(), garde ? 1 : 0);
        for (QLabel* l : etiquettes)
            l->setText(texte + QStringLiteral("7"));
        QVERIFY(comparer());
        for (QLabel* l : etiquettes) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(90, 200, 255));
            l->setPalette(p);
        }
        QVERIFY(comparer());
        QCOMPARE(style.imagesDessinees(), garde ? 3 : 0);
    }

    // Never smaller than the designed size.
    void tailleMinimale()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(300, 200);
        QTest::qWait(50);
        QCOMPARE(Client(f), QSize(597, 423));
        QCOMPARE(Alveole(f, 0)->geometry(), QRect(32, 216, 81, 81));
    }
};

QTEST_MAIN(TestPlateau)
#include "test_plateau.moc"
