// The real main window, opened as the program opens it, on a machine where no
// directory holds the pictures: this test runs outside the build's output
// directory, with XDG data directories of its own and an empty current
// directory. What the player gets: one warning, the counts on the pits, and a
// game that plays.
#include "controles.h"
#include "fermeurmessages.h"
#include "platform/cheminsconstruction.h"
#include "platform/repertoiredonnees.h"
#include "ui/alveolevue.h"
#include "ui/lancement.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

using namespace irokan::tests::controles;
using irokan::tests::FermeurMessages;
using irokan::ui::Form1;

namespace {

// What the code under test writes on standard error, from construction to
// `lire`.
class CaptureErreurs
{
public:
    CaptureErreurs()
    {
        fichier_.open();
        std::fflush(stderr);
        ancien_ = dup(STDERR_FILENO);
        dup2(fichier_.handle(), STDERR_FILENO);
    }
    ~CaptureErreurs() { retablir(); }

    QString lire()
    {
        retablir();
        QFile f(fichier_.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

private:
    void retablir()
    {
        if (ancien_ < 0) return;
        std::fflush(stderr);
        dup2(ancien_, STDERR_FILENO);
        close(ancien_);
        ancien_ = -1;
    }

    QTemporaryFile fichier_;
    int ancien_ = -1;
};

// The pit as it is on the screen.
QImage vue(irokan::ui::AlveoleVue* a)
{
    return a->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The shares of a pit's pixels that are the count's yellow (antialiased
// edges included) and its dark red ground.
double partJaune(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) > 160 && qBlue(c) < 100) ++n;
        }
    return double(n) / (image.width() * image.height());
}

double partRouge(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0x800000) ++n;
    return double(n) / (image.width() * image.height());
}

} // namespace

class TestSansDonnees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form1::setDureeUnite(0);
        QVERIFY(maison_.isValid() && systeme_.isValid() && courant_.isValid());
        qputenv("XDG_DATA_HOME", maison_.path().toUtf8());
        qputenv("XDG_DATA_DIRS", systeme_.path().toUtf8());
        QVERIFY(QDir::setCurrent(courant_.path()));
        // The premise: nothing anywhere holds the pictures.
        const irokan::platform::RechercheDonnees r = irokan::platform::ChercherDonnees();
        QVERIFY2(!r.trouve, qPrintable(r.repertoire));
    }

    void unAvertissementDesNombresEtUnePartieQuiSeJoue()
    {
        FermeurMessages fermeur;
        CaptureErreurs erreurs;
        const std::unique_ptr<Form1> f = irokan::ui::OuvrirFenetrePrincipale();
        const QString ecrit = erreurs.lire();
        QVERIFY(f->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));

        // One box, titled "Irokan", once the window is up; the same words on
        // standard error, naming every place that was looked at.
        QTRY_COMPARE(fermeur.vus.size(), 1);
        QTest::qWait(200);
        QCOMPARE(fermeur.vus.size(), 1);
        const QString texte = fermeur.vus.first().section(QLatin1Char('|'), 0, -2);
        QCOMPARE(fermeur.vus.first().section(QLatin1Char('|'), -1), QStringLiteral("Irokan"));
        QVERIFY2(texte.startsWith(QStringLiteral("Irokan ne trouve pas ses images")),
                 qPrintable(texte));
        QVERIFY2(ecrit.contains(texte + QLatin1Char('\n')), qPrintable(ecrit));
        QCOMPARE(ecrit.count(QStringLiteral("ne trouve pas ses images")), 1);
        for (const QString& lieu :
             {courant_.path(), maison_.filePath("irokan"), systeme_.filePath("irokan")})
            QVERIFY2(texte.contains(QStringLiteral("\n  ") + lieu + QLatin1Char('\n')),
                     qPrintable(lieu));

        // Every pit shows its count, yellow on dark red, and pits with the
        // same count look alike.
        const QImage quatre = vue(Alveole(*f, 0));
        for (auto* a : Alveoles(*f)) {
            QVERIFY(!a->imageChargee());
            QCOMPARE(vue(a), quatre);
        }
        QVERIFY2(partRouge(quatre) > 0.6, qPrintable(QString::number(partRouge(quatre))));
        QVERIFY2(partJaune(quatre) > 0.005, qPrintable(QString::number(partJaune(quatre))));

        // The game plays: the move, then the computer's answer, with no
        // other box than the warning.
        QTest::mouseClick(Alveole(*f, 0), Qt::LeftButton);
        // The answer is searched on a worker: the window goes on meanwhile.
        QVERIFY(QTest::qWaitFor([&] { return !f->partie().Occupee(); }, 20000));
        const auto& grille = f->partie().Etat().Grille;
        QCOMPARE(grille[0], qint16(0));
        int vides = 0, total = 0;
        for (int i = 0; i < 12; ++i) {
            total += grille[i];
            if (i >= 6 && grille[i] == 0) ++vides;
        }
        QCOMPARE(vides, 1); // the pit the computer played
        QCOMPARE(total + FenScoreH(*f)->text().toInt() + FenScoreC(*f)->text().toInt(), 48);
        QVERIFY(f->partie().Etat().PenduleHEnMarche);
        QCOMPARE(fermeur.vus.size(), 1);
        const QImage zero = vue(Alveole(*f, 0));
        QVERIFY(zero != quatre);
        QVERIFY(partJaune(zero) > 0.005);
        f->close();
    }

    // The current directory still wins when it holds the pictures: then
    // nothing is missing, and nothing is said.
    void repertoireCourantAvecImages()
    {
        QTemporaryDir images;
        const QDir source(QString::fromUtf8(irokan::chemins::Donnees));
        for (const char* nom : {"graine.BMP", "graine4.BMP"})
            QVERIFY(QFile::copy(source.filePath(nom), images.filePath(nom)));
        QVERIFY(QDir::setCurrent(images.path()));

        FermeurMessages fermeur;
        CaptureErreurs erreurs;
        const std::unique_ptr<Form1> f = irokan::ui::OuvrirFenetrePrincipale();
        const QString ecrit = erreurs.lire();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTest::qWait(200);
        QDir::setCurrent(courant_.path());

        QVERIFY(fermeur.vus.isEmpty());
        QVERIFY2(!ecrit.contains(QStringLiteral("ne trouve pas")), qPrintable(ecrit));
        for (auto* a : Alveoles(*f)) {
            QVERIFY(a->imageChargee());
            QCOMPARE(a->fichierAffiche(), QStringLiteral("graine4.BMP"));
        }
    }

private:
    QTemporaryDir maison_;
    QTemporaryDir systeme_;
    QTemporaryDir courant_;
};

QTEST_MAIN(TestSansDonnees)
#include "test_sansdonnees.moc"
