// The position editor "Configuration Spéciale", offscreen: what it shows on
// opening, what a press on a pit does with each button and at the limits,
// what OK, Annuler and the close box do to the board, the keys that must not
// close it, its focus order, the place of its controls and its background;
// its pits from the keyboard and as a screen reader reads them.

#include "banc.h"
#include "ui/alveolevue.h"
#include "ui/forms.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using irokan::tests::Banc;
using irokan::tests::ModifierEtat;
using irokan::tests::ModifierReglages;
using irokan::ui::FormS;

namespace {

// Each picture is filled with a colour of its own, so that a test can tell
// from the pixels which file a pit shows.
QColor couleurDe(int graines)
{
    return QColor(graines * 8, 255 - graines * 8, 100);
}

// A board that holds every kind of count: empty, small, two digits, above
// the editor's limit.
const irokan::game::Plateau Depart = {0, 1, 2, 3, 4, 5, 30, 7, 8, 9, 10, 23, 0};

} // namespace

class FormSTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(dossier_.isValid());
        chemin_ = dossier_.path() + QLatin1Char('/');
        images_ = irokan::ui::ImagesAlveoles(chemin_);
        for (int n = 0; n <= 30; ++n) {
            QImage img(162, 162, QImage::Format_RGB32);
            img.fill(couleurDe(n));
            const QString nom =
                n == 0 ? QStringLiteral("graine.BMP") : QStringLiteral("graine%1.BMP").arg(n);
            QVERIFY(img.save(chemin_ + nom, "BMP"));
        }
    }

    void ouverture()
    {
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        FormS f(b.partie, images_);
        QCOMPARE(f.windowTitle(), QStringLiteral("Configuration Spéciale"));
        const QStringList noms = {"graine.BMP",  "graine1.BMP", "graine2.BMP",  "graine3.BMP",
                                  "graine4.BMP", "graine5.BMP", "graine30.BMP", "graine7.BMP",
                                  "graine8.BMP", "graine9.BMP", "graine10.BMP", "graine23.BMP"};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(f.GrilleSpeciale[i], Depart[i]);
            QCOMPARE(f.Alveole[i]->index(), i);
            QCOMPARE(f.Alveole[i]->fichierAffiche(), chemin_ + noms[i]);
            QCOMPARE(f.Alveole[i]->image().toImage().pixelColor(5, 5), couleurDe(Depart[i]));
        }
    }

    // Cell 12 is no pit: the editor neither fills it nor writes it back.
    void laCase12ResteHorsDuJeu()
    {
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        ModifierEtat(b.partie)->Grille[12] = 7;
        FormS f(b.partie, images_);
        QCOMPARE(f.GrilleSpeciale[12], qint16(0));
        f.MajSpecial(12); // no picture box: nothing to do, nothing to break
        QTest::mouseClick(f.OK, Qt::LeftButton);
        QCOMPARE(b.partie.Etat().Grille[12], qint16(7));
    }

    // Successive clicks (press and release) on one pit; only the presses
    // count, and only the pit clicked changes.
    void appuis_data()
    {
        QTest::addColumn<int>("pit");
        QTest::addColumn<int>("graines");
        QTest::addColumn<QList<int>>("boutons");
        QTest::addColumn<QList<int>>("apres");

        const int g = Qt::LeftButton, d = Qt::RightButton, m = Qt::MiddleButton;
        QTest::newRow("gauche sur 2") << 2 << 2 << QList<int>{g, g, g} << QList<int>{1, 0, 0};
        QTest::newRow("droit sur 23") << 11 << 23 << QList<int>{d, d} << QList<int>{24, 24};
        QTest::newRow("gauche sur 30") << 6 << 30 << QList<int>{g, g} << QList<int>{24, 23};
        QTest::newRow("droit sur 30") << 6 << 30 << QList<int>{d} << QList<int>{24};
        QTest::newRow("milieu sur 30") << 6 << 30 << QList<int>{m, m} << QList<int>{24, 24};
        QTest::newRow("milieu sur 5") << 5 << 5 << QList<int>{m} << QList<int>{5};
        QTest::newRow("droit puis gauche sur 0")
            << 0 << 0 << QList<int>{g, d, d, g} << QList<int>{0, 1, 2, 1};
        QTest::newRow("droit sur 9") << 9 << 9 << QList<int>{d} << QList<int>{10};
    }
    void appuis()
    {
        QFETCH(int, pit);
        QFETCH(int, graines);
        QFETCH(QList<int>, boutons);
        QFETCH(QList<int>, apres);
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        QCOMPARE(b.partie.Etat().Grille[pit], qint16(graines));
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));

        for (int k = 0; k < boutons.size(); ++k) {
            QTest::mouseClick(f.Alveole[pit], Qt::MouseButton(boutons[k]));
            QCOMPARE(f.GrilleSpeciale[pit], qint16(apres[k]));
            QCOMPARE(f.Alveole[pit]->image().toImage().pixelColor(5, 5), couleurDe(apres[k]));
        }
        for (int i = 0; i < 12; ++i)
            if (i != pit) QCOMPARE(f.GrilleSpeciale[i], Depart[i]);
        QCOMPARE(b.partie.Etat().Grille, Depart);
    }

    void okEcritLesComptes()
    {
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        ModifierEtat(b.partie)->NbCoupsSansPrise = 12;
        b.vue.scoreH = QStringLiteral("7");
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));
        QTest::mouseClick(f.Alveole[0], Qt::RightButton);
        QTest::mouseClick(f.Alveole[0], Qt::RightButton);
        QTest::mouseClick(f.Alveole[4], Qt::LeftButton);
        QTest::mouseClick(f.Alveole[6], Qt::LeftButton);
        QTest::mouseClick(f.Alveole[11], Qt::RightButton);

        QTest::mouseClick(f.OK, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const irokan::game::Plateau attendu = {2, 1, 2, 3, 3, 5, 24, 7, 8, 9, 10, 24, 0};
        QCOMPARE(b.partie.Etat().Grille, attendu);
        QCOMPARE(b.partie.Etat().NbCoupsSansPrise, qint16(12));
        QCOMPARE(b.vue.scoreH, QStringLiteral("7"));
    }

    // Counts beyond the editor's limit survive an OK when their pit was
    // not touched.
    void okSansAppuiLaisseLePlateau()
    {
        Banc b;
        ModifierEtat(b.partie)->Grille = {30, 0, 25, 3, 0, 0, 0, 0, 48, 1, 2, 24, 0};
        const auto avant = b.partie.Etat().Grille;
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));
        QTest::mouseClick(f.OK, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(b.partie.Etat().Grille, avant);
    }

    void fermerSansEcrire_data()
    {
        QTest::addColumn<bool>("annuler"); // else the close box
        QTest::newRow("Annuler") << true;
        QTest::newRow("case de fermeture") << false;
    }
    void fermerSansEcrire()
    {
        QFETCH(bool, annuler);
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));
        QTest::mouseClick(f.Alveole[3], Qt::LeftButton);
        QTest::mouseClick(f.Alveole[8], Qt::RightButton);
        QCOMPARE(f.GrilleSpeciale[3], qint16(2));

        if (annuler)
            QTest::mouseClick(f.Annuler, Qt::LeftButton);
        else
            f.close();
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(b.partie.Etat().Grille, Depart);
        QVERIFY(b.vue.journal.isEmpty());
    }

    // + and Up add a seed as a right press does, - and Down take one as a
    // left press does, with the same limits; only the pit that has the focus
    // changes.
    void touchesReglent_data()
    {
        QTest::addColumn<int>("pit");
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<QList<int>>("apres");

        const int plus = Qt::Key_Plus, moins = Qt::Key_Minus, haut = Qt::Key_Up, bas = Qt::Key_Down;
        QTest::newRow("+ sur 23") << 11 << QList<int>{plus, plus} << QList<int>{24, 24};
        QTest::newRow("haut sur 23") << 11 << QList<int>{haut, haut} << QList<int>{24, 24};
        QTest::newRow("- sur 30") << 6 << QList<int>{moins, moins} << QList<int>{24, 23};
        QTest::newRow("bas sur 30") << 6 << QList<int>{bas} << QList<int>{24};
        QTest::newRow("+ sur 30") << 6 << QList<int>{plus} << QList<int>{24};
        QTest::newRow("- puis + sur 0")
            << 0 << QList<int>{moins, plus, haut, bas} << QList<int>{0, 1, 2, 1};
        QTest::newRow("autres touches")
            << 2 << QList<int>{int(Qt::Key_5), int(Qt::Key_Space)} << QList<int>{2, 2};
    }
    void touchesReglent()
    {
        QFETCH(int, pit);
        QFETCH(QList<int>, touches);
        QFETCH(QList<int>, apres);
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));
        f.Alveole[pit]->setFocus();

        for (int k = 0; k < touches.size(); ++k) {
            QTest::keyClick(f.windowHandle(), Qt::Key(touches[k]));
            QCOMPARE(f.GrilleSpeciale[pit], qint16(apres[k]));
            QCOMPARE(f.Alveole[pit]->image().toImage().pixelColor(5, 5), couleurDe(apres[k]));
            QCOMPARE(QApplication::focusWidget(), f.Alveole[pit]);
        }
        for (int i = 0; i < 12; ++i)
            if (i != pit) QCOMPARE(f.GrilleSpeciale[i], Depart[i]);
        QCOMPARE(b.partie.Etat().Grille, Depart);
        QVERIFY(f.isVisible());
    }

    // The pits are buttons named with their count, described by their row,
    // which a screen reader can set up and down; Left and Right go along
    // the rows as they are drawn.
    void lecteurDEcran()
    {
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));
        for (int i = 0; i < 12; ++i) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.Alveole[i]);
            QCOMPARE(a->role(), QAccessible::Button);
            QVERIFY(a->state().focusable);
            QCOMPARE(a->text(QAccessible::Description),
                     i < 6 ? QStringLiteral("Rangée : Vous") : QStringLiteral("Rangée : Irokan"));
        }
        QAccessibleInterface* a11 = QAccessible::queryAccessibleInterface(f.Alveole[11]);
        QCOMPARE(a11->text(QAccessible::Name), QStringLiteral("Alvéole 11, 23 graines"));
        QVERIFY(a11->state().focused);
        a11->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(f.GrilleSpeciale[11], qint16(24));
        QCOMPARE(a11->text(QAccessible::Name), QStringLiteral("Alvéole 11, 24 graines"));
        a11->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        a11->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(f.GrilleSpeciale[11], qint16(22));

        const std::pair<Qt::Key, int> parcours[] = {
            {Qt::Key_Right, 10}, {Qt::Key_End, 6},   {Qt::Key_Right, 6},
            {Qt::Key_Home, 11},  {Qt::Key_Left, 11},
        };
        for (const auto& [touche, attendu] : parcours) {
            QTest::keyClick(f.windowHandle(), touche);
            QCOMPARE(QApplication::focusWidget(), f.Alveole[attendu]);
        }
        f.Alveole[3]->setFocus();
        QTest::keyClick(f.windowHandle(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), f.Alveole[2]);
        QCOMPARE(b.partie.Etat().Grille, Depart);
    }

    void clavierNeFermePas_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("touche");
        const char* controles[] = {"Alveole(11)", "Alveole(0)", "OK", "Annuler"};
        const std::pair<const char*, Qt::Key> touches[] = {{"Échap", Qt::Key_Escape},
                                                           {"Entrée", Qt::Key_Return},
                                                           {"Entrée du pavé", Qt::Key_Enter}};
        for (const char* c : controles)
            for (const auto& [nom, touche] : touches)
                QTest::addRow("%s, %s", c, nom) << QString::fromLatin1(c) << int(touche);
    }
    void clavierNeFermePas()
    {
        QFETCH(QString, controle);
        QFETCH(int, touche);
        Banc b;
        ModifierEtat(b.partie)->Grille = Depart;
        FormS f(b.partie, images_);
        QVERIFY(irokan::tests::montrer(f));
        QTest::mouseClick(f.Alveole[1], Qt::RightButton);
        auto* w = f.findChild<QWidget*>(controle);
        QVERIFY(w);
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);

        QTest::keyClick(w, Qt::Key(touche));
        QVERIFY(f.isVisible());
        QCOMPARE(f.result(), 0);
        QCOMPARE(b.partie.Etat().Grille, Depart);
    }

    void ordreDuFocus()
    {
        Banc b;
        FormS f(b.partie, sansImages_);
        QVERIFY(irokan::tests::montrer(f));
        QCOMPARE(QApplication::focusWidget(), f.Alveole[11]);
        QStringList attendu;
        for (int i = 10; i >= 0; --i)
            attendu << QStringLiteral("Alveole(%1)").arg(i);
        attendu << "OK"
                << "Annuler"
                << "Alveole(11)";
        QCOMPARE(irokan::tests::parcoursTab(attendu.size()), attendu);
    }

    // Places in logical pixels (15 twips each) and texts. The layout is
    // fixed: pit 0 at the bottom left, pit 11 above it.
    void controles_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("texte");

        auto ligne = [](const char* nom, QRect place, const char* texte) {
            QTest::newRow(nom) << QString::fromLatin1(nom) << place << QString::fromUtf8(texte);
        };
        ligne("Label2(1)", QRect(168, 32, 233, 41), "Irokan ");
        ligne("Numcase(11)", QRect(48, 80, 33, 25), "11");
        ligne("Numcase(6)", QRect(488, 80, 25, 25), "6");
        ligne("Alveole(11)", QRect(24, 104, 81, 81), "");
        ligne("Alveole(8)", QRect(288, 104, 81, 81), "");
        ligne("Alveole(6)", QRect(464, 104, 81, 81), "");
        ligne("Alveole(0)", QRect(24, 208, 81, 81), "");
        ligne("Alveole(3)", QRect(288, 208, 81, 81), "");
        ligne("Alveole(5)", QRect(464, 208, 81, 81), "");
        ligne("Numcase(0)", QRect(48, 288, 33, 25), "0");
        ligne("Numcase(5)", QRect(488, 288, 33, 25), "5");
        ligne("OK", QRect(408, 312, 137, 25), "OK");
        ligne("Label2(0)", QRect(168, 328, 233, 41), "Vous");
        ligne("Annuler", QRect(408, 352, 137, 25), "Annuler");
        ligne("Label1", QRect(8, 384, 593, 25),
              "Dans chaque case, Clic gauche pour diminuer, Clic droit pour augmenter");
    }
    void controles()
    {
        QFETCH(QString, nom);
        Banc b;
        FormS f(b.partie, sansImages_);
        QCOMPARE(f.size(), QSize(582, 414));
        auto* w = f.findChild<QWidget*>(nom);
        QVERIFY(w);
        QTEST(w->geometry(), "place");
        QString texte;
        if (auto* l = qobject_cast<QLabel*>(w)) texte = l->text();
        if (auto* bt = qobject_cast<QPushButton*>(w)) texte = bt->text();
        QTEST(texte, "texte");
    }

    void textesEntiers()
    {
        Banc b;
        FormS f(b.partie, sansImages_);
        QCOMPARE(irokan::tests::textesCoupes(&f), QStringList());
    }

    // Every number label stands centred over or under its own pit.
    void numerosAuDroitDeLeurCase()
    {
        Banc b;
        FormS f(b.partie, sansImages_);
        for (int i = 0; i < 12; ++i) {
            const QRect n = f.Numcase[i]->geometry();
            const QRect a = f.Alveole[i]->geometry();
            QCOMPARE(f.Numcase[i]->text(), QString::number(i));
            QVERIFY2(qAbs(n.center().x() - a.center().x()) <= 6, qPrintable(QString::number(i)));
            QVERIFY(i < 6 ? n.top() >= a.bottom() : n.bottom() <= a.top());
        }
    }

    // The background picture covers the client area, scaled from twice its
    // size; without one the dialog keeps its plain ground.
    void fond()
    {
        const QString fichier = dossier_.filePath(QStringLiteral("fond_special.BMP"));
        // Green on the left half, blue on the right: drawn unscaled, the
        // window would show only the green.
        const QColor vert(10, 200, 30), bleu(20, 40, 220);
        QImage img(1164, 828, QImage::Format_RGB32);
        img.fill(vert);
        for (int y = 0; y < img.height(); ++y)
            for (int x = img.width() / 2; x < img.width(); ++x)
                img.setPixelColor(x, y, bleu);
        QVERIFY(img.save(fichier, "BMP"));

        Banc b;
        FormS avec(b.partie, sansImages_, fichier);
        FormS sans(b.partie, sansImages_);
        const QImage vu = avec.grab().toImage();
        QCOMPARE(vu.pixelColor(2, 2), vert);
        QCOMPARE(vu.pixelColor(280, 300), vert);
        QCOMPARE(vu.pixelColor(300, 300), bleu);
        QCOMPARE(vu.pixelColor(579, 411), bleu);
        QVERIFY(sans.grab().toImage().pixelColor(2, 2) != vert);
    }

private:
    QTemporaryDir dossier_;
    QString chemin_;
    // Pictures of their own colours, and none at all.
    irokan::ui::ImagesAlveoles images_;
    const irokan::ui::ImagesAlveoles sansImages_;
};

int executerTestsFormS(int argc, char** argv)
{
    FormSTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "forms_test.moc"
