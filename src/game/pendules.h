// The arithmetic and texts of the two thinking-time clocks and of the date
// label: time left, its "MM:SS" or "Fini" text and colour, the charge of a
// turn. Start moments are full date-times, so a turn across midnight counts.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace irokan::game {

struct AffichagePendule
{
    QString texte;
    quint32 couleur;
};

// Whole seconds from `debut` to `maintenant`, both taken to the second.
qint64 SecondesEcoulees(const QDateTime& debut, const QDateTime& maintenant);

// `restant` less `ecoulees`, kept within the 16-bit range.
qint16 Decompter(qint16 restant, qint64 ecoulees);

// What a clock label shows: running clocks in light yellow with the time
// since their start taken off, stopped ones in blue, "Fini" in light red
// once the time left is below zero.
AffichagePendule CalculerPendule(bool enMarche, qint16 restant, const QDateTime& debut,
                                 const QDateTime& maintenant);

// A whole budget of `minutes`, as shown at a new game: "10:00", "05:00".
QString TexteBudget(int minutes);

// The short date as `langue` writes it, a blank and the time with seconds; a
// moment at exactly midnight shows the date alone.
QString TexteDateHeure(const QDateTime& moment, const QLocale& langue);

// The current moment truncated to the second, the resolution of the clocks.
QDateTime ALaSeconde(const QDateTime& moment);

} // namespace irokan::game
