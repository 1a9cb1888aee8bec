// The text protocol of a game against a friend over TCP, version 1: reading
// one received line into a message, writing a message as a line, the
// friend's name. Plain functions, no socket; the link (lienami.h) speaks it.
//
// A line is UTF-8 text ending with a line feed, at most 256 bytes with it.
// Messages: "IROKAN 1 NAME", "NOUVELLE N", "COUP P", "ANNULER",
// "ANNULER OUI", "ANNULER NON", "ABANDON", "AU REVOIR"; besides, "OCCUPE"
// from a copy that already plays with someone, and the empty line, which
// says only "still here" (README.md, "Jouer avec un ami en réseau").
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace irokan::net::ami {

inline constexpr quint16 PortParDefaut = 24848;
inline constexpr int Version = 1;
// Bytes in a line, its line feed included.
inline constexpr qsizetype OctetsMaxLigne = 256;
// Characters (code points) in a name.
inline constexpr qsizetype CaracteresMaxNom = 24;

enum class Genre : quint8 {
    Salut,      // IROKAN <version> <nom>
    Nouvelle,   // NOUVELLE <valeur>: 0 the sender moves first, 1 the receiver
    Coup,       // COUP <valeur>: the sender's pit, 0 to 5, in its own numbering
    Annuler,    // ANNULER
    AnnulerOui, // ANNULER OUI
    AnnulerNon, // ANNULER NON
    Abandon,    // ABANDON
    AuRevoir,   // AU REVOIR
    Occupe,     // OCCUPE: the copy already plays with someone else
    Veille,     // the empty line: still here
};

struct Message
{
    Genre genre = Genre::Veille;
    int valeur = 0; // the version, N or P
    QString nom;    // the name of a greeting
};

// What was wrong with a received line.
enum class Defaut : quint8 {
    Aucun,
    PasUtf8,      // not valid UTF-8
    Controle,     // a control character in the line
    Inconnue,     // no message of the protocol
    NomIncorrect, // a greeting whose name is empty, too long or not printable
    HorsLimites,  // NOUVELLE other than 0 or 1, COUP other than 0 to 5
};

struct Lecture
{
    Defaut defaut = Defaut::Aucun;
    Message message;
};

// One received line, without its line feed (a carriage return before it is
// allowed and dropped). The line is at most OctetsMaxLigne - 1 bytes long:
// the reader checks the length before.
Lecture LireLigne(QByteArrayView ligne);

// The line for `m`, its line feed included.
QByteArray EcrireLigne(const Message& m);

// A name the protocol accepts: 1 to 24 printable characters, not beginning
// or ending with a blank.
bool NomValable(const QString& nom);
// `nom` made valable: control characters dropped, blanks trimmed, cut to 24
// characters; `parDefaut` when nothing is left.
QString NomNettoye(const QString& nom, const QString& parDefaut);

} // namespace irokan::net::ami
