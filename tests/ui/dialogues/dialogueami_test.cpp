// "Jouer avec un ami en réseau…", offscreen: the choices it starts from and
// keeps, two dialogs meeting over the loopback (one waits, the other joins),
// the wait cancelled and the port given back, a friend nobody waits for, and
// the network's texts shown as plain text.

#include "net/lienami.h"
#include "platform/preferences.h"
#include "ui/dialogueami.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using irokan::net::LienAmi;
using irokan::ui::ChoixAmi;
using irokan::ui::DialogueAmi;

namespace {

// A port nobody listens on now.
quint16 portLibre()
{
    // Listening with no port given lets the system pick a free one; the server closes when it goes
    // out of scope at return, so the port is free again for the test to use, and 0 comes back if
    // listening failed.
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost)) return 0;
    return s.serverPort();
}

// Finds a child by object name and type; callers use the result without a check, so each name must
// match a child of that type in the dialog.
template <typename T> T* controle(QWidget& d, const char* nom)
{
    return d.findChild<T*>(QString::fromLatin1(nom));
}

// The status label is where the dialog reports each step of waiting, joining and failing, so most
// checks read it.
QString etat(QWidget& d)
{
    return controle<QLabel>(d, "etat")->text();
}

} // namespace

class DialogueAmiTest : public QObject
{
    Q_OBJECT

private slots:
    void choixGardes();
    void rencontre();
    void attenteAnnulee();
    void personneNAttend();
    void texteDuReseauEnClair();
};

void DialogueAmiTest::choixGardes()
{
    QTemporaryDir dossier;
    // The settings live in a file in a temporary directory, so the two dialogs below share them
    // and nothing is left once the test ends.
    irokan::platform::Preferences gardees(dossier.filePath(QStringLiteral("irokan.conf")));
    {
        DialogueAmi d(5, &gardees);
        // The account's name by default, waiting, the usual port.
        QCOMPARE(controle<QLineEdit>(d, "nom")->text(), DialogueAmi::NomDuCompte());
        QVERIFY(!DialogueAmi::NomDuCompte().isEmpty());
        QVERIFY(controle<QRadioButton>(d, "attendre")->isChecked());
        QCOMPARE(controle<QSpinBox>(d, "portAttente")->value(), 24848);
        // The 5 given to the dialog's constructor appears in the computer's entry of this list as
        // its level.
        QCOMPARE(controle<QComboBox>(d, "joueur")->itemText(1),
                 QStringLiteral("L'ordinateur (niveau 5)"));
        QVERIFY(controle<QLabel>(d, "adresses")->text().contains(QStringLiteral("24848")));
        // The two lists are read by their labels' names, not their choices.
        QCOMPARE(controle<QComboBox>(d, "commence")->accessibleName(),
                 QStringLiteral("Qui commence"));
        QCOMPARE(controle<QComboBox>(d, "joueur")->accessibleName(),
                 QStringLiteral("Qui joue pour moi"));
        // Joining needs the friend's computer.
        controle<QRadioButton>(d, "rejoindre")->setChecked(true);
        // With "rejoindre" checked, an empty host keeps the button disabled, and a name of only
        // spaces counts as no name.
        QVERIFY(!controle<QPushButton>(d, "commencer")->isEnabled());
        controle<QLineEdit>(d, "hote")->setText(QStringLiteral("127.0.0.1"));
        QVERIFY(controle<QPushButton>(d, "commencer")->isEnabled());
        controle<QLineEdit>(d, "nom")->setText(QStringLiteral("   "));
        QVERIFY(!controle<QPushButton>(d, "commencer")->isEnabled());
        controle<QLineEdit>(d, "nom")->setText(QStringLiteral("Awa"));
        // Joining a port nobody listens on makes the attempt fail; waiting for that message lets
        // the attempt run to its end before the dialog is destroyed at the closing brace.
        controle<QSpinBox>(d, "portAmi")->setValue(portLibre());
        controle<QComboBox>(d, "joueur")->setCurrentIndex(2);
        QTest::mouseClick(controle<QPushButton>(d, "commencer"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(etat(d).startsWith(QStringLiteral("Impossible de rejoindre")),
                                 5000);
    }
    // The next time, the choices made are where they were left.
    DialogueAmi d(5, &gardees);
    QCOMPARE(controle<QLineEdit>(d, "nom")->text(), QStringLiteral("Awa"));
    QVERIFY(controle<QRadioButton>(d, "rejoindre")->isChecked());
    QCOMPARE(controle<QLineEdit>(d, "hote")->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(controle<QComboBox>(d, "joueur")->currentIndex(), 2);
    // Entry 2 of the "joueur" list is the one the saved choice reads back as Maitre.
    QCOMPARE(d.choix().joueur, ChoixAmi::Joueur::Maitre);
}

void DialogueAmiTest::rencontre()
{
    const quint16 port = portLibre();
    // Without preferences nothing is read or kept; both dialogs run in this process, so the QTRY
    // loops below drive both ends of the connection.
    DialogueAmi attend(5, nullptr), rejoint(5, nullptr);
    attend.show();
    rejoint.show();
    ChoixAmi a;
    a.nom = QStringLiteral("Awa");
    a.port = port;
    // `a` leaves `attendre` at its default, and the status shows it means waiting on `port`.
    attend.Lancer(a);
    QCOMPARE(etat(attend), QStringLiteral("En attente d'un ami sur le port %1…").arg(port));
    // Nothing can be changed while waiting.
    QVERIFY(!controle<QLineEdit>(attend, "nom")->isEnabled());
    QVERIFY(!controle<QPushButton>(attend, "commencer")->isEnabled());
    QVERIFY(controle<QPushButton>(attend, "annuler")->isEnabled());

    ChoixAmi b;
    b.nom = QStringLiteral("Bob");
    b.attendre = false;
    b.hote = QStringLiteral("127.0.0.1");
    b.port = port;
    rejoint.Lancer(b);
    // Once they meet, each dialog accepts and hides itself.
    QTRY_VERIFY_WITH_TIMEOUT(attend.result() == QDialog::Accepted && !attend.isVisible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(rejoint.result() == QDialog::Accepted && !rejoint.isVisible(), 5000);
    // Each dialog hands its link over on the first call, and the unique_ptr owns it from then on;
    // the next call returns null.
    std::unique_ptr<LienAmi> la(attend.PrendreLien()), lb(rejoint.PrendreLien());
    QVERIFY(la && lb);
    QCOMPARE(la->nomAmi(), QStringLiteral("Bob"));
    QCOMPARE(lb->nomAmi(), QStringLiteral("Awa"));
    QCOMPARE(la->role(), LienAmi::Role::Attend);
    QVERIFY(!attend.PrendreLien()); // once
    // The link lives on without its dialog.
    QVERIFY(la->NouvellePartie(true));
    QTRY_VERIFY_WITH_TIMEOUT(lb->partieEnCours(), 5000);
}

void DialogueAmiTest::attenteAnnulee()
{
    const quint16 port = portLibre();
    DialogueAmi d(5, nullptr);
    d.show();
    ChoixAmi a;
    a.port = port;
    d.Lancer(a);
    QVERIFY(!controle<QSpinBox>(d, "portAttente")->isEnabled());
    // The first press only stops the wait: the dialog stays open and its controls are enabled
    // again.
    QTest::mouseClick(controle<QPushButton>(d, "annuler"), Qt::LeftButton);
    QCOMPARE(etat(d), QStringLiteral("Attente annulée."));
    QVERIFY(d.isVisible());
    QVERIFY(controle<QSpinBox>(d, "portAttente")->isEnabled());
    QVERIFY(controle<QPushButton>(d, "commencer")->isEnabled());
    // The port is free again.
    QTcpServer autre;
    // Listening on every address at the same port succeeds only if the dialog has stopped
    // listening there.
    QVERIFY2(autre.listen(QHostAddress::Any, port), qPrintable(autre.errorString()));
    autre.close();
    // A second press closes the dialog.
    QTest::mouseClick(controle<QPushButton>(d, "annuler"), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    // Rejected, and no link to take.
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(!d.PrendreLien());
}

void DialogueAmiTest::personneNAttend()
{
    const quint16 port = portLibre();
    DialogueAmi d(5, nullptr);
    ChoixAmi b;
    b.attendre = false;
    b.hote = QStringLiteral("127.0.0.1");
    b.port = port;
    // The dialog is never shown; the status is set at once to "connecting", then changes to the
    // refusal once the connection fails.
    d.Lancer(b);
    QCOMPARE(etat(d), QStringLiteral("Connexion à 127.0.0.1, port %1…").arg(port));
    QTRY_COMPARE_WITH_TIMEOUT(
        etat(d),
        QStringLiteral("Impossible de rejoindre 127.0.0.1 : personne n'attend sur 127.0.0.1, "
                       "port %1.")
            .arg(port),
        5000);
    // After the failure the button is enabled again, so the user can try once more.
    QVERIFY(controle<QPushButton>(d, "commencer")->isEnabled());
}

void DialogueAmiTest::texteDuReseauEnClair()
{
    const quint16 port = portLibre();
    DialogueAmi d(5, nullptr);
    ChoixAmi a;
    a.port = port;
    d.Lancer(a);
    QTcpSocket visiteur;
    // A bare socket plays a visitor that sends one line of markup instead of a greeting the dialog
    // expects.
    visiteur.connectToHost(QHostAddress::LocalHost, port);
    visiteur.write("<b>Bonjour</b> <img src=x>\n");
    QTRY_VERIFY_WITH_TIMEOUT(etat(d).contains(QStringLiteral("<b>Bonjour</b>")), 5000);
    // The label shows the tags as written because its format is plain text, and the dialog goes on
    // waiting after such a line.
    QCOMPARE(controle<QLabel>(d, "etat")->textFormat(), Qt::PlainText);
    QVERIFY(etat(d).endsWith(QStringLiteral("L'attente continue…")));
}

int executerTestsDialogueAmi(int argc, char** argv)
{
    // Runs every slot of this class with the given arguments and returns QTest's result, nonzero
    // if any check failed.
    DialogueAmiTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "dialogueami_test.moc"
