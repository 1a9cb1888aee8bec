/*
 * Tests the clock helpers, all on times built on one fixed day. CalculerPendule takes whether a
 * clock runs, its remaining seconds, the turn's start and the present moment, and yields a text
 * and a colour. SecondesEcoulees measures the seconds between two moments across days, and
 * Decompter subtracts them from the remaining time without leaving the 16-bit range. TexteBudget
 * and TexteDateHeure format a minute budget and a timestamp.
 */
#include "game/pendules.h"
#include "game/vuejeu.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

namespace {

using irokan::game::AffichagePendule;
using irokan::game::CalculerPendule;
using irokan::game::Couleur1;
using irokan::game::Couleur12;
using irokan::game::Couleur14;
using irokan::game::Decompter;
using irokan::game::SecondesEcoulees;
using irokan::game::TexteBudget;
using irokan::game::TexteDateHeure;

// A fixed day keeps the expected texts independent of when the tests run.
const QDate Jour(2026, 3, 7);

// The jours offset lets a case cross midnight, e.g. A(0, 0, 5, 0, 1) is five seconds into the next
// day.
QDateTime A(int h, int m, int s, int ms = 0, int jours = 0)
{
    return QDateTime(Jour.addDays(jours), QTime(h, m, s, ms));
}

struct CasPendule
{
    const char* nom;
    bool enMarche;
    qint16 restant;
    QDateTime debut, maintenant;
    const char* texte;
    quint32 couleur;
};

TEST(Pendules, TexteEtCouleur)
{
    const QDateTime t = A(14, 0, 0);
    // A running clock shows its remaining time minus the elapsed time: 600 - 55 = 545 gives
    // "09:05". A stopped clock ignores elapsed time. The colour is Couleur14 while running,
    // Couleur1 when stopped, and Couleur12 with "Fini" once below zero. From .900 to 1.100 one
    // second boundary is crossed, so 599 gives "09:59".
    const CasPendule cas[] = {
        {"en marche, zéro", true, 0, t, t, "00:00", Couleur14},
        {"arrêtée, zéro", false, 0, t, t, "00:00", Couleur1},
        {"en marche, une seconde de trop", true, 10, t, t.addSecs(11), "Fini", Couleur12},
        {"arrêtée sous zéro", false, -1, t, t, "Fini", Couleur12},
        {"arrêtée très sous zéro", false, -32768, t, t, "Fini", Couleur12},
        {"arrêtée : le temps écoulé ne compte pas", false, 545, t, t.addSecs(500), "09:05",
         Couleur1},
        {"en marche : le temps écoulé est retiré", true, 600, t, t.addSecs(55), "09:05", Couleur14},
        {"une heure entière", false, 3600, t, t, "60:00", Couleur1},
        {"une minute", true, 60, t, t, "01:00", Couleur14},
        {"secondes entières seulement", true, 600, A(14, 0, 0, 900), A(14, 0, 1, 100), "09:59",
         Couleur14},
        {"à travers minuit", true, 600, A(23, 59, 50), A(0, 0, 5, 0, 1), "09:45", Couleur14},
        {"plus d'un jour en marche", true, 600, t, t.addDays(1), "Fini", Couleur12},
    };
    for (const CasPendule& c : cas) {
        const AffichagePendule a = CalculerPendule(c.enMarche, c.restant, c.debut, c.maintenant);
        EXPECT_EQ(a.texte, QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_EQ(a.couleur, c.couleur) << c.nom;
    }
}

TEST(Pendules, TourATraversMinuit)
{
    // 10 seconds before midnight plus 5 after makes 15.
    EXPECT_EQ(SecondesEcoulees(A(23, 59, 50), A(0, 0, 5, 0, 1)), 15);
    EXPECT_EQ(SecondesEcoulees(A(10, 0, 0), A(10, 0, 0, 0, 1)), 86400);
}

TEST(Pendules, LeTempsRestantSatureAuLieuDeBoucler)
{
    EXPECT_EQ(Decompter(600, 15), 585);
    // -32760 - 100 = -32860 lies below the qint16 range, so the result stays at -32768.
    EXPECT_EQ(Decompter(-32760, 100), -32768);
    EXPECT_EQ(Decompter(600, 86400), -32768);
    EXPECT_EQ(Decompter(-32768, 1), -32768);
    // A system clock set back gives a negative elapsed time.
    EXPECT_EQ(Decompter(32000, -1000), 32767);
}

TEST(Pendules, Budget)
{
    // The argument is in minutes: two-digit minutes followed by ":00".
    EXPECT_EQ(TexteBudget(10), "10:00");
    EXPECT_EQ(TexteBudget(5), "05:00");
    EXPECT_EQ(TexteBudget(1), "01:00");
    EXPECT_EQ(TexteBudget(60), "60:00");
}

TEST(Pendules, DateEtHeure)
{
    const QLocale francais(QLocale::French, QLocale::France);
    const QString date = francais.toString(Jour, QLocale::ShortFormat);
    // The locale's short format is pinned first, so a failure below points at TexteDateHeure and
    // not at the locale.
    ASSERT_EQ(date, "07/03/2026");

    // Exact midnight gives the date alone; any other moment appends hh:mm:ss.
    EXPECT_EQ(TexteDateHeure(A(0, 0, 0), francais), date);
    EXPECT_EQ(TexteDateHeure(A(0, 0, 1), francais), date + " 00:00:01");
    EXPECT_EQ(TexteDateHeure(A(9, 5, 3), francais), date + " 09:05:03");
    EXPECT_EQ(TexteDateHeure(A(23, 59, 59), francais), date + " 23:59:59");
}

} // namespace
