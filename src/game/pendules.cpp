/*
 * Clock arithmetic for the thinking-time labels: moments are cut to whole seconds, the seconds
 * between them are taken off a side's remaining time with 16-bit clamping, and the result becomes
 * a "MM:SS" or "Fini" text with its colour.
 */
#include "game/pendules.h"

#include "game/nombres.h"
#include "game/vuejeu.h"

#include <QCoreApplication>

#include <limits>

namespace irokan::game {

QDateTime ALaSeconde(const QDateTime& moment)
{
    QDateTime m = moment;
    // Dropping the milliseconds counts crossed second boundaries: 10:00:00.900 to 10:00:01.100
    // gives 1 second.
    m.setTime(QTime(m.time().hour(), m.time().minute(), m.time().second()));
    return m;
}

qint64 SecondesEcoulees(const QDateTime& debut, const QDateTime& maintenant)
{
    // A start moment that was never set counts as no time spent.
    if (!debut.isValid() || !maintenant.isValid()) return 0;
    return ALaSeconde(debut).secsTo(ALaSeconde(maintenant));
}

qint16 Decompter(qint16 restant, qint64 ecoulees)
{
    const qint64 r = qint64(restant) - ecoulees;
    // Clamped instead of wrapped: -32760 less 20 stays at -32768.
    if (r < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    if (r > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(r);
}

AffichagePendule CalculerPendule(bool enMarche, qint16 restant, const QDateTime& debut,
                                 const QDateTime& maintenant)
{
    quint32 couleur = Couleur1;
    qint16 r = restant;
    if (enMarche) {
        couleur = Couleur14;
        r = Decompter(restant, SecondesEcoulees(debut, maintenant));
    }
    // Any negative time shows "Fini", whether the clock runs or not.
    if (r < 0)
        return {QCoreApplication::translate("Pendules", "Fini", "a clock whose time is used up"),
                Couleur12};
    const int minutes = r / 60; // r >= 0 here, so this rounds down
    // For example, r = 125 gives 2 and 5, shown as "02:05".
    const int secondes = r - 60 * minutes;
    return {EcrireDeuxChiffres(minutes) + QLatin1Char(':') + EcrireDeuxChiffres(secondes), couleur};
}

QString TexteBudget(int minutes)
{
    return EcrireDeuxChiffres(minutes) + QStringLiteral(":00");
}

QString TexteDateHeure(const QDateTime& moment, const QLocale& langue)
{
    const QString date = langue.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() == QTime(0, 0, 0)) return date;
    return date + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace irokan::game
