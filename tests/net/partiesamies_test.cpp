// Two matches play each other through their friends' players over a real
// socket: whole games between two computers, each copy seeing the same game
// from its side and the same result; and between two people clicking, a
// take-back granted then refused, done alike on both boards.
#include "commun/vueenregistreuse.h"
#include "game/partie.h"
#include "game/vainqueur.h"
#include "net/joueurami.h"
#include "net/lienami.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using irokan::game::Cote;
using irokan::game::GenreJoueur;
using irokan::game::Joueurs;
using irokan::game::Partie;
using irokan::net::JoueurAmi;
using irokan::net::LienAmi;
using irokan::tests::VueEnregistreuse;

namespace {

// One copy: its window's fake, its match, its link; every game the link
// begins is begun on the match with the friend's player on top.
struct Copie
{
    explicit Copie(const QString& nom, GenreJoueur bas) : lien(nom)
    {
        vue.ecouter(partie);
        partie.Demarrage();
        QObject::connect(&lien, &LienAmi::partieCommencee, &lien, [this, bas](bool moiDAbord) {
            // As the window does: nobody that plays by itself is asked in
            // the game being left, only in the new one.
            partie.ChoisirJoueurs(Joueurs{GenreJoueur::Personne, GenreJoueur::Ordinateur});
            partie.ImposerJoueur(Cote::C, std::make_unique<JoueurAmi>(&lien));
            partie.ChoisirNomAmi(lien.nomAmi());
            auto r = partie.LireReglages();
            r.Niveau = 2;
            r.CalculateurCommence = !moiDAbord;
            partie.ChangerReglages(r);
            partie.NouvellePartie(false);
            partie.ChoisirJoueurs(Joueurs{bas, GenreJoueur::Ordinateur});
        });
        QObject::connect(&lien, &LienAmi::coupsRepris, &lien,
                         [this](int n) { partie.ReprendreCoups(n); });
    }
    VueEnregistreuse vue;
    Partie partie{vue};
    LienAmi lien;
};

bool enMiroir(const Partie& a, const Partie& b)
{
    const auto& ea = a.Etat();
    const auto& eb = b.Etat();
    for (int i = 0; i < 12; ++i)
        if (ea.Grille[i] != eb.Grille[(i + 6) % 12]) return false;
    return ea.PrisesH == eb.PrisesC && ea.PrisesC == eb.PrisesH && ea.Trait != eb.Trait;
}

void relier(Copie& a, Copie& b)
{
    QString erreur;
    QVERIFY2(a.lien.Attendre(0, &erreur), qPrintable(erreur));
    b.lien.Rejoindre(QStringLiteral("127.0.0.1"), a.lien.portEcoute());
    QTRY_VERIFY_WITH_TIMEOUT(
        a.lien.phase() == LienAmi::Phase::Liee && b.lien.phase() == LienAmi::Phase::Liee, 5000);
}

} // namespace

class TestPartiesAmies : public QObject
{
    Q_OBJECT

private slots:
    void deuxOrdinateurs();
    void deuxPersonnesEtReprises();
};

void TestPartiesAmies::deuxOrdinateurs()
{
    Copie a(QStringLiteral("Awa"), GenreJoueur::Ordinateur);
    Copie b(QStringLiteral("Bob"), GenreJoueur::Ordinateur);
    relier(a, b);
    for (const bool aDAbord : {true, false}) {
        QSignalSpy finA(&a.partie, &Partie::PartieFinie);
        QSignalSpy finB(&b.partie, &Partie::PartieFinie);
        QVERIFY(a.lien.NouvellePartie(aDAbord));
        QTRY_VERIFY_WITH_TIMEOUT(finA.count() == 1 && finB.count() == 1, 60000);
        QCOMPARE(a.partie.Etat().PrisesH, b.partie.Etat().PrisesC);
        QCOMPARE(a.partie.Etat().PrisesC, b.partie.Etat().PrisesH);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(a.partie.Etat().Grille[i], b.partie.Etat().Grille[(i + 6) % 12]);
        // One result seen from both sides: a win here is a loss there.
        const qint16 ra = finA.at(0).at(0).value<qint16>();
        const qint16 rb = finB.at(0).at(0).value<qint16>();
        if (ra == irokan::game::PartieNulle)
            QCOMPARE(rb, irokan::game::PartieNulle);
        else
            QCOMPARE(rb, ra == irokan::game::GagneBas ? irokan::game::GagneHaut
                                                      : irokan::game::GagneBas);
        // The links agree with their matches.
        QVERIFY(!a.lien.partieEnCours() && !b.lien.partieEnCours());
        QCOMPARE(a.lien.etat().Grille, a.partie.Etat().Grille);
        QCOMPARE(b.lien.etat().Grille, b.partie.Etat().Grille);
        // The result names the friend, or says this side won.
        const QString attendu = ra == irokan::game::GagneBas    ? "Vous avez gagné|Vous Gagnez"
                                : ra == irokan::game::GagneHaut ? "Bob a gagné|Fin de la partie"
                                                                : "Partie Nulle|Partie nulle";
        QVERIFY(!a.vue.messages.isEmpty());
        QCOMPARE(a.vue.messages.last(), attendu);
        a.vue.messages.clear();
    }
}

void TestPartiesAmies::deuxPersonnesEtReprises()
{
    Copie a(QStringLiteral("Awa"), GenreJoueur::Personne);
    Copie b(QStringLiteral("Bob"), GenreJoueur::Personne);
    relier(a, b);
    QVERIFY(a.lien.NouvellePartie(true));
    QTRY_VERIFY_WITH_TIMEOUT(b.lien.partieEnCours(), 5000);
    const auto depart = a.partie.Etat().Grille;

    a.partie.Alveole_Click(2);
    QTRY_COMPARE_WITH_TIMEOUT(b.partie.Etat().Trait, Cote::H, 5000);
    b.partie.Alveole_Click(3);
    QTRY_COMPARE_WITH_TIMEOUT(a.partie.Etat().Trait, Cote::H, 5000);
    QVERIFY(enMiroir(a.partie, b.partie));

    // Refused: nothing moves.
    QObject::connect(&b.lien, &LienAmi::annulationDemandeeParAmi, &b.lien,
                     [&b] { b.lien.RepondreAnnulation(false); });
    QSignalSpy refus(&a.lien, &LienAmi::annulationRefusee);
    QVERIFY(a.lien.DemanderAnnulation());
    QTRY_COMPARE_WITH_TIMEOUT(refus.count(), 1, 5000);
    QVERIFY(enMiroir(a.partie, b.partie));
    QVERIFY(a.partie.Etat().Grille != depart);

    // Granted: Awa's move and Bob's reply go, on both boards.
    QObject::disconnect(&b.lien, &LienAmi::annulationDemandeeParAmi, nullptr, nullptr);
    QObject::connect(&b.lien, &LienAmi::annulationDemandeeParAmi, &b.lien,
                     [&b] { b.lien.RepondreAnnulation(true); });
    QVERIFY(a.lien.DemanderAnnulation());
    QTRY_COMPARE_WITH_TIMEOUT(a.partie.Etat().Grille, depart, 5000);
    QCOMPARE(a.partie.historique().NbJoues(), std::size_t(0));
    QCOMPARE(b.partie.historique().NbJoues(), std::size_t(0));
    QVERIFY(enMiroir(a.partie, b.partie));
    QCOMPARE(a.partie.Etat().Trait, Cote::H);

    // And the game goes on from there.
    a.partie.Alveole_Click(5);
    QTRY_COMPARE_WITH_TIMEOUT(b.partie.Etat().Trait, Cote::H, 5000);
    QVERIFY(enMiroir(a.partie, b.partie));
}

QTEST_GUILESS_MAIN(TestPartiesAmies)
#include "partiesamies_test.moc"
