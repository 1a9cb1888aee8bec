// The main window at its default size, pixel for pixel as it was recorded
// when its layout was fixed and its pictures were files drawn at build time:
// in French and in English, rows swapped or not, at the device pixel ratio
// the test runs with (QT_SCALE_FACTOR 1 and 2, two runs of this program).
// With IROKAN_ENREGISTRER_ECRANS set to a directory, the screenshots are
// written there instead of compared.
#include "platform/cheminsconstruction.h"
#include "platform/langue.h"
#include "platform/preferences.h"
#include "ui/form1.h"

#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using irokan::ui::Form1;

class TestEcran : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        // Pictures are looked up in the data directory, not in the test's.
        QDir::setCurrent(QDir::tempPath());
    }

    void cleanup() { irokan::platform::InstallerLangue(irokan::platform::LangueSource); }

    void commeEnregistre_data()
    {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<bool>("echangees");
        for (const char* langue : {"fr", "en"})
            for (bool echangees : {false, true})
                QTest::addRow("%s%s", langue, echangees ? "-echangees" : "")
                    << QString::fromLatin1(langue) << echangees;
    }

    void commeEnregistre()
    {
        QFETCH(QString, langue);
        QFETCH(bool, echangees);
        irokan::platform::InstallerLangue(langue);
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        const auto preferences = std::make_shared<irokan::platform::Preferences>(
            dossier.filePath(QStringLiteral("irokan.conf")));
        preferences->EcrireBooleen(irokan::platform::cles::RangeesEchangees, echangees);
        Form1 f(QString(), preferences);
        // The date and the clocks stay as they are drawn now: no tick.
        for (QTimer* t : f.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->interval() == 1000) t->stop();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.AfficherHeure(QStringLiteral("13/12/2026 17:00:00"));
        const QImage vu = f.grab().toImage().convertToFormat(QImage::Format_RGB32);

        const qreal ratio = f.devicePixelRatio();
        const QString nom = QStringLiteral("form1-%1%2-x%3.png")
                                .arg(langue, echangees ? QStringLiteral("-echangees") : QString())
                                .arg(qRound(ratio));
        const QByteArray enregistrer = qgetenv("IROKAN_ENREGISTRER_ECRANS");
        if (!enregistrer.isEmpty()) {
            QVERIFY(vu.save(QDir(QString::fromLocal8Bit(enregistrer)).filePath(nom)));
            return;
        }
        QImage attendu(QString::fromUtf8(irokan::chemins::Ecrans) + '/' + nom);
        QVERIFY2(!attendu.isNull(), qPrintable(nom));
        attendu = attendu.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(vu.size(), attendu.size());
        if (vu != attendu) {
            int differents = 0;
            for (int y = 0; y < vu.height(); ++y)
                for (int x = 0; x < vu.width(); ++x)
                    if (vu.pixel(x, y) != attendu.pixel(x, y)) ++differents;
            const QString ecart = QDir::temp().filePath(QStringLiteral("ecart-") + nom);
            vu.save(ecart);
            QFAIL(qPrintable(
                QStringLiteral("%1 pixels differ; seen: %2").arg(differents).arg(ecart)));
        }
    }
};

QTEST_MAIN(TestEcran)
#include "test_ecran.moc"
