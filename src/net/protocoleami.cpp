/*
 * Reads one received line of the friend protocol into a message and writes a message back as a
 * line. LireLigne first rejects bad UTF-8 and control bytes, then matches the fixed words, then
 * the numbered messages, then the greeting; the result carries both the message and the fault
 * found. NomValable and NomNettoye share one printable test, and the reader uses NomValable on a
 * version 1 greeting.
 */
#include "net/protocoleami.h"

#include <QStringList>

namespace irokan::net::ami {

namespace {

// A decimal number of 1 to 5 ASCII digits, no sign, no blank: the protocol
// writes its numbers one way only, so that two programs read them alike.
bool lireNombre(QByteArrayView texte, int* valeur)
{
    // Five digits at most keep the value at or below 99999, so the sum cannot overflow an int;
    // leading zeros such as "007" are accepted.
    if (texte.isEmpty() || texte.size() > 5) return false;
    int v = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *valeur = v;
    return true;
}

bool caractereImprimable(char32_t c)
{
    return QChar::isPrint(c);
}

} // namespace

Lecture LireLigne(QByteArrayView ligne)
{
    Lecture lu;
    if (ligne.endsWith('\r')) ligne.chop(1);
    if (!ligne.isValidUtf8()) {
        lu.defaut = Defaut::PasUtf8;
        return lu;
    }
    for (const char c : ligne) {
        // Bytes of a multibyte UTF-8 character are all 0x80 or above, so only ASCII controls are
        // caught here; a tab is rejected too.
        if ((c >= 0 && c < 0x20) || c == 0x7f) {
            lu.defaut = Defaut::Controle;
            return lu;
        }
    }

    Message& m = lu.message;
    auto simple = [&](Genre g) {
        m.genre = g;
        return lu;
    };
    // A line that was only "\r" is empty by now and reads as the keep-alive.
    if (ligne.isEmpty()) return simple(Genre::Veille);
    if (ligne == "ANNULER") return simple(Genre::Annuler);
    if (ligne == "ANNULER OUI") return simple(Genre::AnnulerOui);
    if (ligne == "ANNULER NON") return simple(Genre::AnnulerNon);
    if (ligne == "ABANDON") return simple(Genre::Abandon);
    if (ligne == "AU REVOIR") return simple(Genre::AuRevoir);
    if (ligne == "OCCUPE") return simple(Genre::Occupe);

    auto avecNombre = [&](QByteArrayView prefixe, Genre g, int plusGrand) {
        if (!lireNombre(ligne.sliced(prefixe.size()), &m.valeur)) {
            lu.defaut = Defaut::Inconnue;
        } else {
            m.genre = g;
            // The kind is set even when the number is too large, so the caller knows which message
            // was out of range: "COUP 7" gives Coup, 7 and HorsLimites, while "COUP x" leaves
            // Veille with Inconnue.
            if (m.valeur > plusGrand) lu.defaut = Defaut::HorsLimites;
        }
        return lu;
    };
    if (ligne.startsWith("NOUVELLE ")) return avecNombre("NOUVELLE ", Genre::Nouvelle, 1);
    if (ligne.startsWith("COUP ")) return avecNombre("COUP ", Genre::Coup, 5);

    if (ligne.startsWith("IROKAN ")) {
        const QByteArrayView reste = ligne.sliced(7);
        const qsizetype blanc = reste.indexOf(' ');
        if (!lireNombre(blanc < 0 ? reste : reste.first(blanc), &m.valeur)) {
            lu.defaut = Defaut::Inconnue;
            return lu;
        }
        m.genre = Genre::Salut;
        // Everything after the first blank is the name: "IROKAN 1  Bob" names " Bob", which
        // NomValable refuses for its leading blank, and "IROKAN 1" has an empty name and is
        // refused too.
        m.nom = blanc < 0 ? QString() : QString::fromUtf8(reste.sliced(blanc + 1));
        // Another version may name itself otherwise: only version 1's name is
        // checked, and the link says the versions differ.
        if (m.valeur == Version && !NomValable(m.nom)) lu.defaut = Defaut::NomIncorrect;
        return lu;
    }
    lu.defaut = Defaut::Inconnue;
    return lu;
}

QByteArray EcrireLigne(const Message& m)
{
    QByteArray ligne;
    switch (m.genre) {
    case Genre::Salut:
        ligne = "IROKAN " + QByteArray::number(m.valeur) + ' ' + m.nom.toUtf8();
        break;
    case Genre::Nouvelle:
        ligne = "NOUVELLE " + QByteArray::number(m.valeur);
        break;
    case Genre::Coup:
        ligne = "COUP " + QByteArray::number(m.valeur);
        break;
    case Genre::Annuler:
        ligne = "ANNULER";
        break;
    case Genre::AnnulerOui:
        ligne = "ANNULER OUI";
        break;
    case Genre::AnnulerNon:
        ligne = "ANNULER NON";
        break;
    case Genre::Abandon:
        ligne = "ABANDON";
        break;
    case Genre::AuRevoir:
        ligne = "AU REVOIR";
        break;
    case Genre::Occupe:
        ligne = "OCCUPE";
        break;
    // The keep-alive is written as the line feed alone.
    case Genre::Veille:
        break;
    }
    ligne += '\n';
    return ligne;
}

bool NomValable(const QString& nom)
{
    const QList<uint> caracteres = nom.toUcs4();
    if (caracteres.isEmpty() || caracteres.size() > CaracteresMaxNom) return false;
    // Counted in code points, so a name of 24 accented or non-Latin characters fits even though it
    // takes more bytes.
    if (QChar::isSpace(caracteres.first()) || QChar::isSpace(caracteres.last())) return false;
    for (const uint c : caracteres)
        if (!caractereImprimable(c)) return false;
    return true;
}

QString NomNettoye(const QString& nom, const QString& parDefaut)
{
    QList<uint> gardes;
    for (const uint c : nom.toUcs4()) {
        // Any blank, a tab or line feed included, becomes a plain space, and other unprintable
        // characters are dropped: "\tAnne\x01 Marie\n" gives "Anne Marie".
        if (QChar::isSpace(c))
            gardes << uint(' ');
        else if (caractereImprimable(c))
            gardes << c;
    }
    QString propre =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(gardes.constData()), gardes.size())
            .trimmed();
    const QList<uint> reste = propre.toUcs4();
    // Trimmed again after the cut, because the 24th character may be a space.
    if (reste.size() > CaracteresMaxNom)
        propre = QString::fromUcs4(reinterpret_cast<const char32_t*>(reste.constData()),
                                   CaracteresMaxNom)
                     .trimmed();
    return NomValable(propre) ? propre : parDefaut;
}

} // namespace irokan::net::ami
