// The lenient number reader on any bytes, as the network delivers them (one
// byte a character) and as UTF-8. Besides never crashing, it must agree with
// two readers written here from the rules alone, on texts made of the
// characters that can take part in a number, and keep the properties that
// follow from those rules on any text: blanks count for nothing, a character
// that cannot continue a number ends it, a sign in front negates.
#include "game/nombres.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using irokan::game::LireNombre;

constexpr int Min16 = -32768;
constexpr int Max16 = 32767;

// Every character that the reader may take; anything else ends the number.
constexpr char Alphabet[] = " \t\n+-.0123456789eEdD";
constexpr std::size_t TailleAlphabet = sizeof(Alphabet) - 1;

[[noreturn]] void Echec(const char* regle, const QString& texte, int obtenu, int attendu)
{
    std::fprintf(stderr, "LireNombre: %s\n  text (UTF-16 code units):", regle);
    for (const QChar c : texte)
        std::fprintf(stderr, " %04x", c.unicode());
    std::fprintf(stderr, "\n  got %d, expected %d\n", obtenu, attendu);
    std::abort();
}

bool EstBlanc(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool EstChiffre(char c)
{
    return c >= '0' && c <= '9';
}

int Borner(long long v)
{
    return v < Min16 ? Min16 : v > Max16 ? Max16 : static_cast<int>(v);
}

// The number of an alphabet-only text, cut into its parts: the blanks are
// gone, `chiffres` holds every digit of the mantissa in order and the value is
// 0.chiffres times ten to the power `virgule`, negated when `negatif`.
struct Decoupage
{
    bool negatif = false;
    bool nombre = false; // at least one digit in the mantissa
    std::string chiffres;
    long long virgule = 0;
};

Decoupage Decouper(const std::string& brut)
{
    std::string t;
    for (const char c : brut)
        if (!EstBlanc(c)) t.push_back(c);

    Decoupage d;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) d.negatif = t[i++] == '-';
    std::size_t avantPoint = 0;
    while (i < t.size() && EstChiffre(t[i])) {
        d.chiffres.push_back(t[i++]);
        ++avantPoint;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && EstChiffre(t[i]))
            d.chiffres.push_back(t[i++]);
    }
    d.nombre = !d.chiffres.empty();
    if (!d.nombre) return d;

    // An exponent letter counts only when digits follow it (after an optional
    // sign); its value beyond nine digits only pushes the number further out
    // of range or further below a half, so it is held at a billion.
    long long exposant = 0;
    if (i < t.size() && std::strchr("eEdD", t[i]) != nullptr) {
        std::size_t j = i + 1;
        bool expNegatif = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) expNegatif = t[j++] == '-';
        std::string e;
        while (j < t.size() && EstChiffre(t[j]))
            e.push_back(t[j++]);
        const std::size_t premier = e.find_first_not_of('0');
        e = premier == std::string::npos ? std::string() : e.substr(premier);
        exposant = e.empty() ? 0 : e.size() > 9 ? 1'000'000'000LL : std::stoll(e);
        if (expNegatif) exposant = -exposant;
    }
    d.virgule = static_cast<long long>(avantPoint) + exposant;
    return d;
}

// Exact reader: places the decimal point among the digits and rounds on the
// digits that fall after it.
int ReferenceExacte(const std::string& brut)
{
    Decoupage d = Decouper(brut);
    if (!d.nombre) return 0;
    const std::size_t premier = d.chiffres.find_first_not_of('0');
    if (premier == std::string::npos) return 0;
    d.virgule -= static_cast<long long>(premier);
    const std::string s = d.chiffres.substr(premier); // s[0] is not 0

    long long n = 0;
    if (d.virgule >= 6) {
        n = 1'000'000; // at least 100000: beyond any 16-bit value
    } else if (d.virgule >= 0) {
        const std::size_t v = static_cast<std::size_t>(d.virgule);
        std::string entier = s.substr(0, v);
        entier.append(v - entier.size(), '0');
        const std::string fraction = v < s.size() ? s.substr(v) : std::string();
        n = entier.empty() ? 0 : std::stoll(entier);
        const int tete = fraction.empty() ? 0 : fraction[0] - '0';
        const bool reste =
            fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string::npos;
        if (tete > 5 || (tete == 5 && (reste || n % 2 == 1))) ++n;
    } // below 0.1 the value rounds to 0
    return Borner(d.negatif ? -n : n);
}

// Significant digits of the mantissa, leading and trailing zeros left out.
std::size_t ChiffresSignificatifs(const Decoupage& d)
{
    const std::size_t debut = d.chiffres.find_first_not_of('0');
    if (debut == std::string::npos) return 0;
    return d.chiffres.find_last_not_of('0') - debut + 1;
}

// The C library's reader, correctly rounded to a double, then rounded to an
// integer in the default mode (to nearest, halves to even). Up to 15
// significant digits the double cannot cross or fake a half, so it must give
// the same value as the exact reader.
int ReferenceDouble(const std::string& brut)
{
    std::string t;
    for (const char c : brut) {
        if (EstBlanc(c)) continue;
        t.push_back(c == 'd' || c == 'D' ? 'e' : c);
    }
    const double x = std::strtod(t.c_str(), nullptr);
    if (std::isnan(x)) std::abort();
    if (x >= 65536.0) return Max16;
    if (x <= -65536.0) return Min16;
    return Borner(static_cast<long long>(std::nearbyint(x)));
}

void VerifierReferences(const QString& texte, const std::string& brut)
{
    const int lu = LireNombre(texte);
    const int exact = ReferenceExacte(brut);
    if (lu != exact) Echec("differs from the exact reader", texte, lu, exact);
    if (ChiffresSignificatifs(Decouper(brut)) <= 15) {
        const int parDouble = ReferenceDouble(brut);
        if (lu != parDouble) Echec("differs from strtod", texte, lu, parDouble);
    }
}

// True when the first character that is not a blank is a digit or a point:
// a sign put in front of such a text becomes the number's sign.
bool CommenceParMantisse(const QString& texte)
{
    for (const QChar c : texte) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    return false;
}

void VerifierProprietes(const QString& texte, const std::uint8_t* donnees, std::size_t taille)
{
    const int lu = LireNombre(texte);
    if (LireNombre(texte) != lu) Echec("not deterministic", texte, LireNombre(texte), lu);

    // A blank, a tab or a line feed anywhere changes nothing.
    const QChar blancs[] = {QLatin1Char(' '), QLatin1Char('\t'), QLatin1Char('\n')};
    const std::size_t graine = taille > 0 ? donnees[0] + 256u * donnees[taille - 1] : 0;
    QString avecBlanc = texte;
    avecBlanc.insert(static_cast<qsizetype>(graine % (texte.size() + 1)), blancs[graine % 3]);
    if (LireNombre(avecBlanc) != lu)
        Echec("a blank changed the value", avecBlanc, LireNombre(avecBlanc), lu);

    // Whatever follows a character that cannot continue a number is not read.
    const QChar arrets[] = {QLatin1Char('x'), QLatin1Char(','), QLatin1Char('\r'),
                            QChar(0x00A0),    QChar(0xFFFD),    QLatin1Char('\0')};
    const QString suivi = texte + arrets[graine % 6] + QStringLiteral("5.5e3") + texte;
    if (LireNombre(suivi) != lu)
        Echec("text after the number changed it", suivi, LireNombre(suivi), lu);

    if (CommenceParMantisse(texte)) {
        const QString plus = QLatin1Char('+') + texte;
        if (LireNombre(plus) != lu)
            Echec("a plus sign changed the value", plus, LireNombre(plus), lu);
        // 32767 may stand for a saturated value, whose negation saturates at
        // -32768 instead.
        const QString moins = QLatin1Char('-') + texte;
        const int oppose = LireNombre(moins);
        if (lu < Max16 ? oppose != -lu : oppose != -Max16 && oppose != Min16)
            Echec("a minus sign did not negate", moins, oppose, -lu);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const char* octets = reinterpret_cast<const char*>(donnees);
    const qsizetype n = static_cast<qsizetype>(taille);

    // As a datagram: one byte, one character.
    const QString latin1 = QString::fromLatin1(octets, n);
    VerifierProprietes(latin1, donnees, taille);

    // As UTF-8: only the characters that a number may hold matter, and those
    // are single bytes in both encodings; every other byte gives a character
    // outside them (or U+FFFD), so both readings stop at the same place. The
    // UTF-8 decoder drops a leading byte-order mark, which the single-byte
    // reading keeps as three characters that stop it at once.
    const QString utf8 = QString::fromUtf8(octets, n);
    VerifierProprietes(utf8, donnees, taille);
    const bool marque = taille >= 3 && std::memcmp(octets, "\xEF\xBB\xBF", 3) == 0;
    const int attendu =
        marque ? LireNombre(QString::fromLatin1(octets + 3, n - 3)) : LireNombre(latin1);
    if (LireNombre(utf8) != attendu)
        Echec("UTF-8 and single-byte readings differ", utf8, LireNombre(utf8), attendu);

    // The bytes as they are, when they hold only number characters, and the
    // bytes mapped onto those characters, so that every input also tests the
    // arithmetic of the reader.
    const std::string brut(octets, taille);
    if (brut.find_first_not_of(Alphabet) == std::string::npos) VerifierReferences(latin1, brut);
    std::string projete(taille, ' ');
    for (std::size_t i = 0; i < taille; ++i)
        projete[i] = Alphabet[donnees[i] % TailleAlphabet];
    VerifierReferences(QString::fromLatin1(projete.data(), n), projete);
    return 0;
}
