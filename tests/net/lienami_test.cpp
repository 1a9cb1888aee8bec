// The link to a friend's copy over loopback: the protocol's lines read and
// written, a test peer speaking it line by line (each message, each bad line,
// out of turn, too long, another version, a second caller while busy), the
// silence and the flood, and whole games between two links.
#include "game/regles.h"
#include "game/vainqueur.h"
#include "net/lienami.h"
#include "net/protocoleami.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using irokan::game::Cote;
using irokan::net::LienAmi;
namespace ami = irokan::net::ami;

namespace {

constexpr int Patience = 5000;

// The other end, written by hand: what a foreign program would send.
class Pair
{
public:
    explicit Pair(QTcpSocket* s) : socket(s) {}
    void ecrire(const QByteArray& octets)
    {
        socket->write(octets);
        socket->flush();
    }
    // The lines received so far, without their line feed.
    QList<QByteArray> lignes()
    {
        recu += socket->readAll();
        QList<QByteArray> l = recu.split('\n');
        l.removeLast();
        return l;
    }
    QList<QByteArray> sansVeille()
    {
        QList<QByteArray> l = lignes();
        l.removeAll(QByteArray());
        return l;
    }
    bool ferme() const
    {
        return socket->state() == QAbstractSocket::UnconnectedState ||
               socket->state() == QAbstractSocket::ClosingState;
    }
    QTcpSocket* socket;
    QByteArray recu;
};

// A link that waits, and a peer connected to it that has greeted as "Bob".
struct Attente
{
    LienAmi lien{QStringLiteral("Alice")};
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    Pair pair{socket.get()};
    std::unique_ptr<QSignalSpy> perdue;

    bool ouvrir(bool saluer = true)
    {
        QString erreur;
        if (!lien.Attendre(0, &erreur)) return false;
        perdue = std::make_unique<QSignalSpy>(&lien, &LienAmi::perdue);
        socket->connectToHost(QHostAddress::LocalHost, lien.portEcoute());
        if (!QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::ConnectedState; },
                             Patience))
            return false;
        if (!saluer) return true;
        pair.ecrire("IROKAN 1 Bob\n");
        return QTest::qWaitFor([&] { return lien.phase() == LienAmi::Phase::Liee; }, Patience);
    }
};

// Steps of a scenario: "ami:LINE" the peer sends LINE; "moi:P" the link
// plays its pit P; "nouvelle:0|1" the link (waiting) starts a game, 1 when it
// moves first; "annuler" the link asks to take back.
bool derouler(Attente& a, const QStringList& pas)
{
    for (const QString& p : pas) {
        const QString valeur = p.section(QLatin1Char(':'), 1);
        if (p.startsWith(QLatin1String("ami:"))) {
            a.pair.ecrire(valeur.toUtf8() + '\n');
            // Each line is handled before the next step.
            QTest::qWait(50);
        } else if (p.startsWith(QLatin1String("moi:"))) {
            if (!a.lien.Jouer(valeur.toInt())) return false;
        } else if (p.startsWith(QLatin1String("nouvelle:"))) {
            if (!a.lien.NouvellePartie(valeur == QLatin1String("1"))) return false;
        } else if (p == QLatin1String("annuler")) {
            if (!a.lien.DemanderAnnulation()) return false;
        }
    }
    return a.lien.phase() == LienAmi::Phase::Liee;
}

// The two links' games are the same game seen from both sides.
bool enMiroir(const LienAmi& a, const LienAmi& b)
{
    const auto& ea = a.etat();
    const auto& eb = b.etat();
    for (int i = 0; i < 12; ++i)
        if (ea.Grille[i] != eb.Grille[(i + 6) % 12]) return false;
    return ea.PrisesH == eb.PrisesC && ea.PrisesC == eb.PrisesH &&
           ea.NbCoupsSansPrise == eb.NbCoupsSansPrise && ea.Trait != eb.Trait &&
           a.partieEnCours() == b.partieEnCours();
}

} // namespace

class TestLienAmi : public QObject
{
    Q_OBJECT

private slots:
    void lectureDesLignes_data();
    void lectureDesLignes();
    void ecritureDesLignes();
    void noms_data();
    void noms();

    void messages();
    void lignesRefusees_data();
    void lignesRefusees();
    void salutationsRefusees_data();
    void salutationsRefusees();
    void visiteurRefuseEtAttenteQuiContinue();
    void secondAppelantOccupe();
    void rejoindrePersonne();
    void silence();
    void deluge();
    void partiesEntreDeuxLiens();
    void liaisonPerdue();
};

void TestLienAmi::lectureDesLignes_data()
{
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<int>("defaut");
    QTest::addColumn<int>("genre");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<QString>("nom");
    using D = ami::Defaut;
    using G = ami::Genre;
    auto ligne = [](const char* nom, const QByteArray& l, D d, G g = G::Veille, int v = 0,
                    const QString& n = {}) {
        QTest::newRow(nom) << l << int(d) << int(g) << v << n;
    };
    ligne("salut", "IROKAN 1 Bob", D::Aucun, G::Salut, 1, "Bob");
    ligne("salut nom à blancs", "IROKAN 1 Marie Ève", D::Aucun, G::Salut, 1, "Marie Ève");
    ligne("salut nom de 24", "IROKAN 1 " + QByteArray(24, 'x'), D::Aucun, G::Salut, 1,
          QString(24, 'x'));
    ligne("salut nom de 24 accentués", "IROKAN 1 " + QString(24, QChar(0xe9)).toUtf8(), D::Aucun,
          G::Salut, 1, QString(24, QChar(0xe9)));
    ligne("salut nom de 25", "IROKAN 1 " + QByteArray(25, 'x'), D::NomIncorrect, G::Salut, 1,
          QString(25, 'x'));
    ligne("salut sans nom", "IROKAN 1 ", D::NomIncorrect, G::Salut, 1);
    ligne("salut nom finissant par un blanc", "IROKAN 1 Bob ", D::NomIncorrect, G::Salut, 1,
          "Bob ");
    ligne("salut version 2", "IROKAN 2 Bob", D::Aucun, G::Salut, 2, "Bob");
    ligne("salut version 2 sans nom", "IROKAN 2", D::Aucun, G::Salut, 2);
    ligne("salut version écrite", "IROKAN un Bob", D::Inconnue);
    ligne("nouvelle 0", "NOUVELLE 0", D::Aucun, G::Nouvelle, 0);
    ligne("nouvelle 1", "NOUVELLE 1", D::Aucun, G::Nouvelle, 1);
    ligne("nouvelle 2", "NOUVELLE 2", D::HorsLimites, G::Nouvelle, 2);
    ligne("coup 0", "COUP 0", D::Aucun, G::Coup, 0);
    ligne("coup 5", "COUP 5", D::Aucun, G::Coup, 5);
    ligne("coup 6", "COUP 6", D::HorsLimites, G::Coup, 6);
    ligne("coup 99999", "COUP 99999", D::HorsLimites, G::Coup, 99999);
    ligne("coup 123456", "COUP 123456", D::Inconnue);
    ligne("coup négatif", "COUP -1", D::Inconnue);
    ligne("coup signé", "COUP +1", D::Inconnue);
    ligne("coup sans nombre", "COUP ", D::Inconnue);
    ligne("coup deux blancs", "COUP  1", D::Inconnue);
    ligne("coup blanc final", "COUP 1 ", D::Inconnue);
    ligne("coup minuscules", "coup 1", D::Inconnue);
    ligne("coup fin CR", "COUP 1\r", D::Aucun, G::Coup, 1);
    ligne("coup tabulation", "COUP\t1", D::Controle);
    ligne("coup octet nul", QByteArray("COUP 1\0", 7), D::Controle);
    ligne("annuler", "ANNULER", D::Aucun, G::Annuler);
    ligne("annuler oui", "ANNULER OUI", D::Aucun, G::AnnulerOui);
    ligne("annuler non", "ANNULER NON", D::Aucun, G::AnnulerNon);
    ligne("annuler peut-être", "ANNULER PEUT-ETRE", D::Inconnue);
    ligne("abandon", "ABANDON", D::Aucun, G::Abandon);
    ligne("au revoir", "AU REVOIR", D::Aucun, G::AuRevoir);
    ligne("au revoir collé", "AUREVOIR", D::Inconnue);
    ligne("occupé", "OCCUPE", D::Aucun, G::Occupe);
    ligne("veille", "", D::Aucun, G::Veille);
    ligne("veille CR", "\r", D::Aucun, G::Veille);
    ligne("inconnue", "BONJOUR", D::Inconnue);
    ligne("pas UTF-8", "COUP \xff", D::PasUtf8);
    ligne("UTF-8 trop long", "IROKAN 1 \xc0\xaf", D::PasUtf8);
    ligne("UTF-8 tronqué", "IROKAN 1 Bo\xc3", D::PasUtf8);
    ligne("moitié de paire UTF-16", "IROKAN 1 \xed\xa0\x80", D::PasUtf8);
}

void TestLienAmi::lectureDesLignes()
{
    QFETCH(QByteArray, ligne);
    QFETCH(int, defaut);
    const ami::Lecture lu = ami::LireLigne(ligne);
    QCOMPARE(int(lu.defaut), defaut);
    if (lu.defaut == ami::Defaut::Inconnue || lu.defaut == ami::Defaut::PasUtf8 ||
        lu.defaut == ami::Defaut::Controle)
        return;
    QTEST(int(lu.message.genre), "genre");
    QTEST(lu.message.valeur, "valeur");
    QTEST(lu.message.nom, "nom");
}

void TestLienAmi::ecritureDesLignes()
{
    // Every message written is read back as itself.
    using G = ami::Genre;
    const struct
    {
        G genre;
        int valeur;
        const char* nom;
        QByteArray attendu;
    } cas[] = {
        {G::Salut, 1, "Zoé", "IROKAN 1 Zo\xc3\xa9\n"},
        {G::Nouvelle, 1, "", "NOUVELLE 1\n"},
        {G::Coup, 4, "", "COUP 4\n"},
        {G::Annuler, 0, "", "ANNULER\n"},
        {G::AnnulerOui, 0, "", "ANNULER OUI\n"},
        {G::AnnulerNon, 0, "", "ANNULER NON\n"},
        {G::Abandon, 0, "", "ABANDON\n"},
        {G::AuRevoir, 0, "", "AU REVOIR\n"},
        {G::Occupe, 0, "", "OCCUPE\n"},
        {G::Veille, 0, "", "\n"},
    };
    for (const auto& c : cas) {
        ami::Message m;
        m.genre = c.genre;
        m.valeur = c.valeur;
        m.nom = QString::fromUtf8(c.nom);
        const QByteArray ligne = ami::EcrireLigne(m);
        QCOMPARE(ligne, c.attendu);
        const ami::Lecture lu = ami::LireLigne(ligne.chopped(1));
        QCOMPARE(int(lu.defaut), int(ami::Defaut::Aucun));
        QCOMPARE(int(lu.message.genre), int(c.genre));
        QCOMPARE(lu.message.valeur, c.valeur);
        QCOMPARE(lu.message.nom, m.nom);
    }
}

void TestLienAmi::noms_data()
{
    QTest::addColumn<QString>("brut");
    QTest::addColumn<QString>("nettoye");
    QTest::newRow("simple") << "Bob"
                            << "Bob";
    QTest::newRow("blancs autour") << "  Bob  "
                                   << "Bob";
    QTest::newRow("retour à la ligne") << "Bob\nCOUP 3"
                                       << "Bob COUP 3";
    QTest::newRow("tabulation entre") << "Jean\tPaul"
                                      << "Jean Paul";
    QTest::newRow("trop long") << QString(30, 'a') << QString(24, 'a');
    QTest::newRow("trop long, coupé sur un blanc") << QString(23, 'a') + "  b" << QString(23, 'a');
    QTest::newRow("hors du plan de base") << QString::fromUtf8("\xf0\x9f\x8c\xb1 Graine")
                                          << QString::fromUtf8("\xf0\x9f\x8c\xb1 Graine");
    QTest::newRow("vide") << ""
                          << "Défaut";
    QTest::newRow("blancs seuls") << "   "
                                  << "Défaut";
}

void TestLienAmi::noms()
{
    QFETCH(QString, brut);
    QFETCH(QString, nettoye);
    const QString n = ami::NomNettoye(brut, QStringLiteral("Défaut"));
    QCOMPARE(n, nettoye);
    QVERIFY(ami::NomValable(n));
    // What is sent is what the friend reads.
    ami::Message m;
    m.genre = ami::Genre::Salut;
    m.valeur = 1;
    m.nom = n;
    const QByteArray ligne = ami::EcrireLigne(m);
    QVERIFY(ligne.size() <= ami::OctetsMaxLigne);
    const ami::Lecture lu = ami::LireLigne(ligne.chopped(1));
    QCOMPARE(int(lu.defaut), int(ami::Defaut::Aucun));
    QCOMPARE(lu.message.nom, n);
}

// Each message of a friend that keeps the rules, in one meeting.
void TestLienAmi::messages()
{
    Attente a;
    QSignalSpy salue(&a.lien, &LienAmi::salue);
    QVERIFY(a.ouvrir());
    QCOMPARE(salue.count(), 1);
    QCOMPARE(salue.at(0).at(0).toString(), QStringLiteral("Bob"));
    QCOMPARE(a.lien.nomAmi(), QStringLiteral("Bob"));
    // The link greeted first, on its own.
    QTRY_COMPARE_WITH_TIMEOUT(a.pair.lignes().value(0), QByteArray("IROKAN 1 Alice"), Patience);

    // Only the one who waits starts; this link moves first.
    QSignalSpy commencees(&a.lien, &LienAmi::partieCommencee);
    QVERIFY(a.lien.NouvellePartie(true));
    QCOMPARE(commencees.count(), 1);
    QCOMPARE(commencees.at(0).at(0).toBool(), true);
    QVERIFY(!a.lien.NouvellePartie(true)); // not during a game
    QVERIFY(!a.lien.Jouer(6));             // not the friend's row
    QVERIFY(a.lien.Jouer(2));
    QVERIFY(!a.lien.Jouer(3)); // not twice in a row
    QTRY_COMPARE_WITH_TIMEOUT(a.pair.sansVeille().mid(1),
                              (QList<QByteArray>{"NOUVELLE 0", "COUP 2"}), Patience);

    // The friend's pit 3 is this copy's pit 9; the empty line is only "still
    // here", a carriage return before the line feed is let through.
    QSignalSpy coups(&a.lien, &LienAmi::coupRecu);
    a.pair.ecrire("\n\r\nCOUP 3\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(coups.count(), 1, Patience);
    QCOMPARE(coups.at(0).at(0).value<qint16>(), qint16(9));
    auto attendu = irokan::game::EtatPartie{};
    for (int i = 0; i < 12; ++i)
        attendu.Grille[i] = 4;
    attendu.ReprendrePosition(irokan::game::JouerCoup(attendu, Cote::H, 2).apres);
    attendu.ReprendrePosition(irokan::game::JouerCoup(attendu, Cote::C, 9).apres);
    QCOMPARE(a.lien.etat().Grille, attendu.Grille);
    QCOMPARE(a.lien.etat().Trait, Cote::H);

    // The friend asks to take back its move: refused, then accepted.
    QSignalSpy demandes(&a.lien, &LienAmi::annulationDemandeeParAmi);
    QSignalSpy repris(&a.lien, &LienAmi::coupsRepris);
    a.pair.ecrire("ANNULER\n");
    QTRY_COMPARE_WITH_TIMEOUT(demandes.count(), 1, Patience);
    QVERIFY(!a.lien.Jouer(0)); // the question comes first
    QVERIFY(a.lien.RepondreAnnulation(false));
    QVERIFY(!a.lien.RepondreAnnulation(false)); // once
    a.pair.ecrire("ANNULER\n");
    QTRY_COMPARE_WITH_TIMEOUT(demandes.count(), 2, Patience);
    QVERIFY(a.lien.RepondreAnnulation(true));
    QCOMPARE(repris.count(), 1);
    QCOMPARE(repris.at(0).at(0).toInt(), 1);
    QCOMPARE(repris.at(0).at(1).toBool(), false);
    QCOMPARE(a.lien.etat().Trait, Cote::C);
    QTRY_COMPARE_WITH_TIMEOUT(a.pair.sansVeille().mid(3),
                              (QList<QByteArray>{"ANNULER NON", "ANNULER OUI"}), Patience);

    // The friend plays again; this link asks to take back its move and the
    // reply after it: refused, then accepted.
    a.pair.ecrire("COUP 0\n");
    QTRY_COMPARE_WITH_TIMEOUT(coups.count(), 2, Patience);
    QCOMPARE(coups.at(1).at(0).value<qint16>(), qint16(6));
    QSignalSpy refusees(&a.lien, &LienAmi::annulationRefusee);
    QVERIFY(a.lien.DemanderAnnulation());
    QVERIFY(!a.lien.DemanderAnnulation());
    QVERIFY(!a.lien.Jouer(0)); // the answer comes first
    a.pair.ecrire("ANNULER NON\n");
    QTRY_COMPARE_WITH_TIMEOUT(refusees.count(), 1, Patience);
    QVERIFY(a.lien.DemanderAnnulation());
    a.pair.ecrire("ANNULER OUI\n");
    QTRY_COMPARE_WITH_TIMEOUT(repris.count(), 2, Patience);
    QCOMPARE(repris.at(1).at(0).toInt(), 2);
    QCOMPARE(repris.at(1).at(1).toBool(), true);
    QCOMPARE(a.lien.etat().Grille[2], qint16(4));
    QCOMPARE(a.lien.etat().Trait, Cote::H);
    QVERIFY(a.lien.partieEnCours());

    // The friend resigns; a new game may follow, the friend moving first.
    QSignalSpy abandons(&a.lien, &LienAmi::abandonRecu);
    a.pair.ecrire("ABANDON\n");
    QTRY_COMPARE_WITH_TIMEOUT(abandons.count(), 1, Patience);
    QVERIFY(!a.lien.partieEnCours());
    QVERIFY(!a.lien.Jouer(0));
    QVERIFY(a.lien.NouvellePartie(false));
    QCOMPARE(a.lien.etat().Trait, Cote::C);
    // A request with nothing to take back is refused without asking.
    a.pair.ecrire("ANNULER\n");
    QTRY_COMPARE_WITH_TIMEOUT(a.pair.sansVeille().last(), QByteArray("ANNULER NON"), Patience);
    QCOMPARE(demandes.count(), 2);
    // This link resigns.
    QVERIFY(a.lien.Abandonner());
    QVERIFY(!a.lien.Abandonner());
    QTRY_COMPARE_WITH_TIMEOUT(a.pair.sansVeille().last(), QByteArray("ABANDON"), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(a.pair.sansVeille().at(a.pair.sansVeille().size() - 3),
                              QByteArray("NOUVELLE 1"), Patience);

    // The friend leaves.
    QSignalSpy partis(&a.lien, &LienAmi::parti);
    a.pair.ecrire("AU REVOIR\n");
    QTRY_COMPARE_WITH_TIMEOUT(partis.count(), 1, Patience);
    QCOMPARE(a.lien.phase(), LienAmi::Phase::Terminee);
    QTRY_VERIFY_WITH_TIMEOUT(a.pair.ferme(), Patience);
    QCOMPARE(a.perdue->count(), 0);
    QCOMPARE(a.lien.portEcoute(), quint16(0)); // nobody else is awaited
}

void TestLienAmi::lignesRefusees_data()
{
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<QString>("raison");
    const QString tropLongue = QStringLiteral("une ligne reçue dépasse 256 octets");
    const QString horsTour = QStringLiteral("« %1 » reçu hors de son tour");
    // The link waits, the friend ("ami") has moved first unless said.
    const QStringList amiDAbord{"nouvelle:0"};
    const QStringList moiDAbord{"nouvelle:1"};

    QTest::newRow("257 octets") << amiDAbord << QByteArray(256, 'A') + '\n' << tropLongue;
    QTest::newRow("257 octets sans fin de ligne")
        << amiDAbord << QByteArray(257, 'A') << tropLongue;
    QTest::newRow("256 octets: lue, inconnue")
        << amiDAbord << QByteArray(255, 'A') + '\n'
        << QStringLiteral("ligne inconnue reçue : « %1… »").arg(QString(40, 'A'));
    QTest::newRow("coup après 300 octets blancs") << amiDAbord << QByteArray(300, ' ') + "COUP 1\n"
                                                  << tropLongue;
    QTest::newRow("pas UTF-8") << amiDAbord << QByteArray("COUP \xe9\n")
                               << QStringLiteral("une ligne reçue n'est pas du texte UTF-8");
    QTest::newRow("caractère de contrôle")
        << amiDAbord << QByteArray("COUP\x1b[31m 1\n")
        << QStringLiteral("une ligne reçue contient un caractère de contrôle");
    QTest::newRow("inconnue") << amiDAbord << QByteArray("BONJOUR\n")
                              << QStringLiteral("ligne inconnue reçue : « BONJOUR »");
    QTest::newRow("coup 6") << amiDAbord << QByteArray("COUP 6\n")
                            << QStringLiteral("nombre hors limites reçu : « COUP 6 »");
    QTest::newRow("coup hors de son tour")
        << moiDAbord << QByteArray("COUP 1\n") << horsTour.arg("COUP 1");
    QTest::newRow("coup avant toute partie")
        << QStringList{} << QByteArray("COUP 1\n") << horsTour.arg("COUP 1");
    QTest::newRow("coup deux fois") << QStringList{"nouvelle:0", "ami:COUP 1"}
                                    << QByteArray("COUP 2\n") << horsTour.arg("COUP 2");
    QTest::newRow("coup d'une alvéole vide")
        << QStringList{"nouvelle:0", "ami:COUP 1", "moi:0"} << QByteArray("COUP 1\n")
        << QStringLiteral("coup illégal reçu : « COUP 1 » (cette alvéole est vide)");
    QTest::newRow("coup avant la réponse à sa demande")
        << QStringList{"nouvelle:0", "ami:COUP 1", "moi:0", "ami:ANNULER"} << QByteArray("COUP 2\n")
        << horsTour.arg("COUP 2");
    QTest::newRow("nouvelle de celui qui rejoint")
        << QStringList{} << QByteArray("NOUVELLE 0\n") << horsTour.arg("NOUVELLE 0");
    QTest::newRow("second salut") << amiDAbord << QByteArray("IROKAN 1 Bob\n")
                                  << horsTour.arg("IROKAN 1 Bob");
    QTest::newRow("occupé après le salut")
        << amiDAbord << QByteArray("OCCUPE\n") << horsTour.arg("OCCUPE");
    QTest::newRow("oui sans demande")
        << amiDAbord << QByteArray("ANNULER OUI\n") << horsTour.arg("ANNULER OUI");
    QTest::newRow("non sans demande")
        << amiDAbord << QByteArray("ANNULER NON\n") << horsTour.arg("ANNULER NON");
    QTest::newRow("deux demandes") << QStringList{"nouvelle:0", "ami:COUP 1", "ami:ANNULER"}
                                   << QByteArray("ANNULER\n") << horsTour.arg("ANNULER");
}

// Each bad line closes the link, says what was wrong, and plays nothing.
void TestLienAmi::lignesRefusees()
{
    QFETCH(QStringList, avant);
    QFETCH(QByteArray, ligne);
    QFETCH(QString, raison);
    Attente a;
    QVERIFY(a.ouvrir());
    QVERIFY(derouler(a, avant));
    const auto etat = a.lien.etat();
    QSignalSpy coups(&a.lien, &LienAmi::coupRecu);
    QSignalSpy repris(&a.lien, &LienAmi::coupsRepris);
    a.pair.ecrire(ligne);
    QTRY_COMPARE_WITH_TIMEOUT(a.perdue->count(), 1, Patience);
    QCOMPARE(a.perdue->at(0).at(0).toString(), raison);
    QCOMPARE(a.lien.phase(), LienAmi::Phase::Terminee);
    QCOMPARE(coups.count(), 0);
    QCOMPARE(repris.count(), 0);
    QVERIFY(a.lien.etat() == etat);
    QTRY_VERIFY_WITH_TIMEOUT(a.pair.ferme(), Patience);
    QVERIFY(!a.lien.Jouer(0));
}

void TestLienAmi::salutationsRefusees_data()
{
    QTest::addColumn<QByteArray>("premiere");
    QTest::addColumn<QString>("raison");
    const QString autre =
        QStringLiteral("le programme d'en face ne parle pas le même protocole (il a dit « %1 »)");
    QTest::newRow("version 2")
        << QByteArray("IROKAN 2 Bob\n")
        << QStringLiteral("le programme d'en face ne parle pas le même protocole (version 2 ; "
                          "celui-ci parle la version 1)");
    QTest::newRow("autre programme")
        << QByteArray("SSH-2.0-OpenSSH\n") << autre.arg("SSH-2.0-OpenSSH");
    QTest::newRow("coup d'abord") << QByteArray("COUP 1\n") << autre.arg("COUP 1");
    QTest::newRow("veille d'abord") << QByteArray("\n") << autre.arg("");
    QTest::newRow("nom vide") << QByteArray("IROKAN 1 \n")
                              << QStringLiteral("le nom annoncé par le programme d'en face n'est "
                                                "pas valable (de 1 à 24 caractères imprimables)");
    QTest::newRow("nom trop long")
        << QByteArray("IROKAN 1 " + QByteArray(25, 'b') + "\n")
        << QStringLiteral("le nom annoncé par le programme d'en face n'est pas valable (de 1 à "
                          "24 caractères imprimables)");
    QTest::newRow("occupé") << QByteArray("OCCUPE\n")
                            << QStringLiteral("127.0.0.1 joue déjà avec quelqu'un d'autre");
    QTest::newRow("trop longue") << QByteArray(400, 'I')
                                 << QStringLiteral("une ligne reçue dépasse 256 octets");
}

// The one who joins hears a first line that is not a version 1 greeting.
void TestLienAmi::salutationsRefusees()
{
    QFETCH(QByteArray, premiere);
    QFETCH(QString, raison);
    QTcpServer serveur;
    QVERIFY(serveur.listen(QHostAddress::LocalHost));
    LienAmi lien(QStringLiteral("Alice"));
    QSignalSpy perdue(&lien, &LienAmi::perdue);
    QSignalSpy salue(&lien, &LienAmi::salue);
    lien.Rejoindre(QStringLiteral("127.0.0.1"), serveur.serverPort());
    QTRY_VERIFY_WITH_TIMEOUT(serveur.hasPendingConnections(), Patience);
    std::unique_ptr<QTcpSocket> s(serveur.nextPendingConnection());
    Pair pair(s.get());
    QTRY_COMPARE_WITH_TIMEOUT(pair.lignes().value(0), QByteArray("IROKAN 1 Alice"), Patience);
    pair.ecrire(premiere);
    QTRY_COMPARE_WITH_TIMEOUT(perdue.count(), 1, Patience);
    QCOMPARE(perdue.at(0).at(0).toString(), raison);
    QCOMPARE(salue.count(), 0);
    QCOMPARE(lien.phase(), LienAmi::Phase::Terminee);
    QTRY_VERIFY_WITH_TIMEOUT(pair.ferme(), Patience);
}

// A caller that does not speak the protocol is turned away and the one who
// waits goes on waiting; the real friend then comes in.
void TestLienAmi::visiteurRefuseEtAttenteQuiContinue()
{
    Attente a;
    QSignalSpy refuses(&a.lien, &LienAmi::visiteurRefuse);
    QVERIFY(a.ouvrir(false));
    a.pair.ecrire("GET / HTTP/1.0\n");
    QTRY_COMPARE_WITH_TIMEOUT(refuses.count(), 1, Patience);
    QCOMPARE(a.lien.phase(), LienAmi::Phase::Attente);
    QCOMPARE(a.perdue->count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(a.pair.ferme(), Patience);

    QTcpSocket ami;
    Pair pair(&ami);
    QSignalSpy salue(&a.lien, &LienAmi::salue);
    ami.connectToHost(QHostAddress::LocalHost, a.lien.portEcoute());
    QTRY_COMPARE_WITH_TIMEOUT(pair.lignes().value(0), QByteArray("IROKAN 1 Alice"), Patience);
    pair.ecrire("IROKAN 1 Bob\n");
    QTRY_COMPARE_WITH_TIMEOUT(salue.count(), 1, Patience);
    QCOMPARE(a.lien.phase(), LienAmi::Phase::Liee);
}

// One friend at a time: a second caller is told it is busy, and closed; the
// game with the first goes on.
void TestLienAmi::secondAppelantOccupe()
{
    Attente a;
    QVERIFY(a.ouvrir());
    QTcpSocket second;
    Pair pair(&second);
    second.connectToHost(QHostAddress::LocalHost, a.lien.portEcoute());
    QTRY_VERIFY_WITH_TIMEOUT(pair.ferme(), Patience);
    QCOMPARE(pair.lignes(), QList<QByteArray>{"OCCUPE"});
    // And so is one that greets: it is never heard.
    QTcpSocket troisieme;
    Pair pair3(&troisieme);
    troisieme.connectToHost(QHostAddress::LocalHost, a.lien.portEcoute());
    troisieme.write("IROKAN 1 Carl\nCOUP 1\n");
    QTRY_VERIFY_WITH_TIMEOUT(pair3.ferme(), Patience);
    QCOMPARE(pair3.lignes(), QList<QByteArray>{"OCCUPE"});

    QCOMPARE(a.lien.nomAmi(), QStringLiteral("Bob"));
    QVERIFY(a.lien.NouvellePartie(false));
    QSignalSpy coups(&a.lien, &LienAmi::coupRecu);
    a.pair.ecrire("COUP 1\n");
    QTRY_COMPARE_WITH_TIMEOUT(coups.count(), 1, Patience);
    QCOMPARE(a.perdue->count(), 0);
}

// Nobody waits on the port, or the name is nobody's: said, and nothing holds
// the window while the look-up or the connection goes on.
void TestLienAmi::rejoindrePersonne()
{
    QTcpServer libre;
    QVERIFY(libre.listen(QHostAddress::LocalHost));
    const quint16 port = libre.serverPort();
    libre.close();
    {
        LienAmi lien(QStringLiteral("Alice"));
        QSignalSpy perdue(&lien, &LienAmi::perdue);
        lien.Rejoindre(QStringLiteral("127.0.0.1"), port);
        QCOMPARE(lien.phase(), LienAmi::Phase::Connexion);
        QTRY_COMPARE_WITH_TIMEOUT(perdue.count(), 1, Patience);
        QCOMPARE(perdue.at(0).at(0).toString(),
                 QStringLiteral("personne n'attend sur 127.0.0.1, port %1").arg(port));
    }
    {
        LienAmi lien(QStringLiteral("Alice"));
        QSignalSpy perdue(&lien, &LienAmi::perdue);
        lien.Rejoindre(QStringLiteral("nom-inexistant.invalid"), port);
        QCOMPARE(lien.phase(), LienAmi::Phase::Connexion);
        QTRY_COMPARE_WITH_TIMEOUT(perdue.count(), 1, 30000);
        QCOMPARE(perdue.at(0).at(0).toString(),
                 QStringLiteral("aucun ordinateur ne porte le nom « nom-inexistant.invalid »"));
    }
}

// The friend silent on its turn beyond the limit: the link is lost. Silent
// while this copy is to move: nothing happens, and this copy says it is still
// there.
void TestLienAmi::silence()
{
    Attente a;
    QVERIFY(a.ouvrir());
    a.lien.ReglerDelais(300, 50);
    QVERIFY(a.lien.NouvellePartie(true));
    QTest::qWait(600);
    QCOMPARE(a.perdue->count(), 0);
    QVERIFY(a.pair.lignes().count(QByteArray()) >= 3);
    QVERIFY(a.lien.Jouer(0));
    QTRY_COMPARE_WITH_TIMEOUT(a.perdue->count(), 1, Patience);
    QCOMPARE(a.perdue->at(0).at(0).toString(),
             QStringLiteral("rien n'est venu du programme d'en face depuis 0 secondes"));
}

// A flood of lines is read in slices between which the event loop turns,
// and what follows it is still heard.
void TestLienAmi::deluge()
{
    Attente a;
    QVERIFY(a.ouvrir());
    QVERIFY(a.lien.NouvellePartie(false));
    QSignalSpy coups(&a.lien, &LienAmi::coupRecu);
    int tours = 0;
    QTimer battement;
    battement.setInterval(0);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        if (coups.isEmpty()) ++tours;
    });
    battement.start();
    a.pair.ecrire(QByteArray(100000, '\n') + "COUP 4\n");
    QTRY_COMPARE_WITH_TIMEOUT(coups.count(), 1, 30000);
    // Read whole, the flood would take a dozen turns at most (the socket's
    // buffer holds 16 KiB); in slices of 64 lines, hundreds.
    QVERIFY2(tours >= 100, qPrintable(QString::number(tours)));
    QCOMPARE(a.perdue->count(), 0);
}

// Two links play whole games against each other through a real socket,
// with take-backs refused and accepted and a resignation, and see the same
// game from both sides all along.
void TestLienAmi::partiesEntreDeuxLiens()
{
    LienAmi attend(QStringLiteral("Alice"));
    LienAmi rejoint(QStringLiteral("Bob"));
    QString erreur;
    QVERIFY2(attend.Attendre(0, &erreur), qPrintable(erreur));
    QSignalSpy salueA(&attend, &LienAmi::salue);
    QSignalSpy salueB(&rejoint, &LienAmi::salue);
    QSignalSpy perdueA(&attend, &LienAmi::perdue);
    QSignalSpy perdueB(&rejoint, &LienAmi::perdue);
    rejoint.Rejoindre(QStringLiteral("localhost"), attend.portEcoute());
    // Short of that, the joining link says why it lost the other (a system
    // without /etc/hosts, as a bare debootstrap root, knows no "localhost").
    QTRY_VERIFY2_WITH_TIMEOUT(
        salueA.count() == 1 && salueB.count() == 1,
        qPrintable(perdueB.isEmpty() ? QString() : perdueB.first().first().toString()), Patience);
    QCOMPARE(attend.nomAmi(), QStringLiteral("Bob"));
    QCOMPARE(rejoint.nomAmi(), QStringLiteral("Alice"));

    // Each link answers the other's take-back requests in turn no, then yes.
    bool reponse = false;
    int demandes = 0;
    for (LienAmi* l : {&attend, &rejoint})
        QObject::connect(l, &LienAmi::annulationDemandeeParAmi, l, [l, &reponse, &demandes] {
            ++demandes;
            QVERIFY(l->RepondreAnnulation(reponse));
            reponse = !reponse;
        });
    QSignalSpy commenceeB(&rejoint, &LienAmi::partieCommencee);
    QSignalSpy reprisA(&attend, &LienAmi::coupsRepris);
    QSignalSpy reprisB(&rejoint, &LienAmi::coupsRepris);
    QSignalSpy refuseeB(&rejoint, &LienAmi::annulationRefusee);
    QSignalSpy abandonA(&attend, &LienAmi::abandonRecu);

    QRandomGenerator hasard(26);
    for (int partie = 0; partie < 3; ++partie) {
        const bool aDAbord = partie % 2 == 0;
        QVERIFY(attend.NouvellePartie(aDAbord));
        QTRY_COMPARE_WITH_TIMEOUT(commenceeB.count(), partie + 1, Patience);
        QCOMPARE(commenceeB.last().at(0).toBool(), !aDAbord);
        QVERIFY(enMiroir(attend, rejoint));
        int coups = 0;
        while (attend.partieEnCours()) {
            LienAmi* trait = attend.etat().Trait == Cote::H ? &attend : &rejoint;
            LienAmi* autre = trait == &attend ? &rejoint : &attend;
            int p = 0;
            do
                p = int(hasard.bounded(6));
            while (!irokan::game::CoupPermis(trait->etat().Grille, Cote::H, p));
            QVERIFY(!autre->Jouer(p)); // not its turn
            QVERIFY(trait->Jouer(p));
            QTRY_VERIFY_WITH_TIMEOUT(enMiroir(attend, rejoint), Patience);
            ++coups;
            // Now and then the one who joined asks to take back.
            if (partie == 1 && coups % 7 == 0 && rejoint.DemanderAnnulation()) {
                const qsizetype avant = reprisB.count() + refuseeB.count();
                QTRY_COMPARE_WITH_TIMEOUT(reprisB.count() + refuseeB.count(), avant + 1, Patience);
                QVERIFY(enMiroir(attend, rejoint));
            }
            // The one who joined resigns the last game.
            if (partie == 2 && coups == 10) {
                QVERIFY(rejoint.Abandonner());
                QTRY_COMPARE_WITH_TIMEOUT(abandonA.count(), 1, Patience);
                break;
            }
        }
        QVERIFY(!rejoint.partieEnCours());
        QVERIFY(!attend.partieEnCours());
    }
    QVERIFY(demandes >= 2);
    QVERIFY(refuseeB.count() >= 1);
    QVERIFY(reprisB.count() >= 1);
    QCOMPARE(reprisA.count(), reprisB.count());
    for (qsizetype i = 0; i < reprisA.count(); ++i)
        QCOMPARE(reprisA.at(i).at(0), reprisB.at(i).at(0));

    // The one who joins leaves; the other hears it, without a loss.
    QSignalSpy partiA(&attend, &LienAmi::parti);
    rejoint.Quitter();
    QTRY_COMPARE_WITH_TIMEOUT(partiA.count(), 1, Patience);
    QCOMPARE(perdueA.count(), 0);
    QCOMPARE(perdueB.count(), 0);
}

// The friend's program goes away without a word, in the middle of a game:
// the link is lost and says so; its game is left as it was.
void TestLienAmi::liaisonPerdue()
{
    LienAmi attend(QStringLiteral("Alice"));
    auto rejoint = std::make_unique<LienAmi>(QStringLiteral("Bob"));
    QString erreur;
    QVERIFY2(attend.Attendre(0, &erreur), qPrintable(erreur));
    QSignalSpy salue(&attend, &LienAmi::salue);
    QSignalSpy perdue(&attend, &LienAmi::perdue);
    rejoint->Rejoindre(QStringLiteral("127.0.0.1"), attend.portEcoute());
    QTRY_COMPARE_WITH_TIMEOUT(salue.count(), 1, Patience);
    QVERIFY(attend.NouvellePartie(true));
    QVERIFY(attend.Jouer(5));
    const auto etat = attend.etat();
    // The link that goes says nothing to its own listeners, which may be
    // going too.
    int ditEnPartant = 0;
    QObject::connect(rejoint.get(), &LienAmi::perdue, [&ditEnPartant] { ++ditEnPartant; });
    rejoint.reset();
    QCOMPARE(ditEnPartant, 0);
    QTRY_COMPARE_WITH_TIMEOUT(perdue.count(), 1, Patience);
    QCOMPARE(perdue.at(0).at(0).toString(),
             QStringLiteral("le programme d'en face a fermé la liaison sans dire au revoir"));
    QVERIFY(attend.etat() == etat);
    QVERIFY(attend.partieEnCours());
}

QTEST_GUILESS_MAIN(TestLienAmi)
#include "lienami_test.moc"
