// The board at any size, at the device pixel ratio the test runs with
// (several runs of this program, with QT_SCALE_FACTOR 1, 1.25, 1.5, 2 and
// 3): a table of window sizes where every pit stands where the layout puts
// it, in proportion, and shows the picture drawn for its size, pixel for
// pixel (never a bitmap stretched from another size); the same on the
// window's own screenshot. Full screen and the size kept between starts.
#include "platform/preferences.h"
#include "ui/alveolevue.h"
#include "ui/dessinimages.h"
#include "ui/form1.h"
#include "ui/imagesalveoles.h"

#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using irokan::ui::AlveoleVue;
using irokan::ui::Form1;
namespace dessin = irokan::dessin;

namespace {

// Top left corners of the pits at the designed size, in logical pixels.
constexpr int Alveoles[12][2] = {{32, 216},  {120, 216}, {208, 216}, {296, 216},
                                 {384, 216}, {472, 216}, {472, 112}, {384, 112},
                                 {296, 112}, {208, 112}, {120, 112}, {32, 112}};

// The board's client area for a window whose menu bar is `menu` high.
QSize Client(const Form1& f)
{
    return f.centralWidget()->size();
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
        QTRY_COMPARE(f.Alveole[11]->image().size(),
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
            AlveoleVue* a = f.Alveole[i];
            QCOMPARE(a->size(), QSize(cote, cote));
            const QPointF voulu = origine + QPointF(Alveoles[i][0], Alveoles[i][1]) * echelle;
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
        for (AlveoleVue* a : f.Alveole)
            avant << a->pos();
        f.menuOE->trigger();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.Alveole[i]->pos(), avant[(i + 6) % 12]);
        f.resize(QSize(700, 500) + QSize(0, f.menuBar()->height()));
        QTRY_COMPARE(Client(f), QSize(700, 500));
        QVERIFY(f.Alveole[0]->y() < f.Alveole[6]->y());
        QVERIFY(f.Alveole[0]->x() > f.Alveole[5]->x());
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
            QVERIFY(!f.menuOF->isChecked());
            f.resize(900, 700);
            QTRY_COMPARE(f.size(), QSize(900, 700));
            QTest::keyClick(&f, Qt::Key_F11);
            QTRY_VERIFY(f.isFullScreen());
            QVERIFY(f.menuOF->isChecked());
            QTest::keyClick(&f, Qt::Key_Escape);
            QTRY_VERIFY(!f.isFullScreen());
            QVERIFY(!f.menuOF->isChecked());
            f.menuOF->trigger();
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

    // Never smaller than the designed size.
    void tailleMinimale()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.resize(300, 200);
        QTest::qWait(50);
        QCOMPARE(Client(f), QSize(597, 423));
        QCOMPARE(f.Alveole[0]->geometry(), QRect(32, 216, 81, 81));
    }

    // What the pictures take is bounded: a whole board at 3840 x 2160, its
    // background and a pit for every count of a game, stays within 64 MB,
    // and the pictures last asked for are still there.
    void cacheBorne()
    {
        const irokan::ui::ImagesAlveoles images(QDir::temp().filePath(QStringLiteral("absent/")));
        const qreal echelle = 2160 / 423.0;
        const QSize plateau = (QSizeF(597, 423) * echelle).toSize();
        const int pixels = qRound(81 * echelle);
        QVERIFY(!images.fond(QString(), plateau).isNull());
        for (int n = 0; n <= 48; ++n)
            QVERIFY(!images.alveole(n, false, pixels).pixmap.isNull());
        for (int n : {2, 3})
            QVERIFY(!images.alveole(n, true, pixels).pixmap.isNull());
        QVERIFY2(images.octetsEnCache() <= irokan::ui::ImagesAlveoles::PlafondCache,
                 qPrintable(QString::number(images.octetsEnCache())));
        const int dessinees = images.imagesDessinees();
        for (int n = 37; n <= 48; ++n)
            images.alveole(n, false, pixels);
        QCOMPARE(images.imagesDessinees(), dessinees);
        // Another size adds its own, within the same bound.
        for (int n = 0; n <= 48; ++n)
            images.alveole(n, false, pixels + 40);
        QVERIFY(images.octetsEnCache() <= irokan::ui::ImagesAlveoles::PlafondCache);
        QVERIFY(images.octetsEnCache() > irokan::ui::ImagesAlveoles::PlafondCache / 2);
    }
};

QTEST_MAIN(TestPlateau)
#include "test_plateau.moc"
