#include "game/nombres.h"

#include <limits>
#include <string>

namespace irokan::game {

QString EcrireDecimal(int valeur)
{
    return QString::number(valeur);
}

QString EcrireSigne(int valeur)
{
    return valeur < 0 ? QString::number(valeur) : QLatin1Char(' ') + QString::number(valeur);
}

QString EcrireDeuxChiffres(int valeur)
{
    if (valeur < 0) return QString::number(valeur);
    return QStringLiteral("%1").arg(valeur, 2, 10, QLatin1Char('0'));
}

namespace {

bool estBlanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool estChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Walks the text as a stream of characters with the blanks removed, so that
// "1 2" reads as 12 and "- 5" as -5.
class Lecteur
{
public:
    explicit Lecteur(QStringView texte) : texte_(texte) { sauterBlancs(); }
    bool fini() const { return i_ >= texte_.size(); }
    QChar courant() const { return fini() ? QChar() : texte_[i_]; }
    void avancer()
    {
        ++i_;
        sauterBlancs();
    }

private:
    void sauterBlancs()
    {
        while (i_ < texte_.size() && estBlanc(texte_[i_]))
            ++i_;
    }
    QStringView texte_;
    qsizetype i_ = 0;
};

} // namespace

qint16 LireNombre(QStringView texte)
{
    Lecteur lu(texte);

    bool negatif = false;
    if (lu.courant() == QLatin1Char('-') || lu.courant() == QLatin1Char('+')) {
        negatif = lu.courant() == QLatin1Char('-');
        lu.avancer();
    }

    // The number is kept exactly as its significant digits and the place of
    // the decimal point, so that no text, however long, can overflow and the
    // rounding of a half is decided on the digits themselves.
    std::string chiffres;     // significant digits, no leading zeros
    long long pointApres = 0; // digits of `chiffres` that stand before the point
    bool vuChiffre = false;
    constexpr std::size_t maxChiffres = 64; // beyond these, digits only shift the point
    // A non-zero digit left out beyond the cap still puts the value above a
    // half that the kept digits may show exactly.
    bool omisNonNul = false;

    while (estChiffre(lu.courant())) {
        vuChiffre = true;
        const char c = static_cast<char>(lu.courant().unicode());
        if (!(chiffres.empty() && c == '0')) {
            if (chiffres.size() < maxChiffres)
                chiffres.push_back(c);
            else if (c != '0')
                omisNonNul = true;
            ++pointApres;
        }
        lu.avancer();
    }
    if (lu.courant() == QLatin1Char('.')) {
        lu.avancer();
        while (estChiffre(lu.courant())) {
            vuChiffre = true;
            const char c = static_cast<char>(lu.courant().unicode());
            if (chiffres.empty() && c == '0')
                --pointApres; // a leading zero after the point lowers the magnitude
            else if (chiffres.size() < maxChiffres)
                chiffres.push_back(c);
            else if (c != '0')
                omisNonNul = true;
            lu.avancer();
        }
    }
    if (!vuChiffre) return 0;

    // Exponent: E or D, optional sign, digits. Without digits it is not part
    // of the number.
    const QChar e = lu.courant();
    if (e == QLatin1Char('e') || e == QLatin1Char('E') || e == QLatin1Char('d') ||
        e == QLatin1Char('D')) {
        lu.avancer();
        bool expNegatif = false;
        if (lu.courant() == QLatin1Char('-') || lu.courant() == QLatin1Char('+')) {
            expNegatif = lu.courant() == QLatin1Char('-');
            lu.avancer();
        }
        long long exposant = 0;
        while (estChiffre(lu.courant())) {
            if (exposant < 1'000'000) exposant = exposant * 10 + (lu.courant().unicode() - '0');
            lu.avancer();
        }
        pointApres += expNegatif ? -exposant : exposant;
    }

    if (chiffres.empty()) return 0;
    if (pointApres > 5)
        return negatif ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint16>::max();

    long long entier = 0;
    for (long long k = 0; k < pointApres; ++k)
        entier =
            entier * 10 + (k < static_cast<long long>(chiffres.size()) ? chiffres[k] - '0' : 0);

    // Rounding: look at the first digit after the point, then at whether any
    // other digit follows it.
    const long long debutFraction = pointApres;
    int premier = 0;
    bool resteNonNul = omisNonNul;
    if (debutFraction >= 0) {
        if (debutFraction < static_cast<long long>(chiffres.size())) {
            premier = chiffres[debutFraction] - '0';
            for (std::size_t k = debutFraction + 1; k < chiffres.size(); ++k)
                if (chiffres[k] != '0') resteNonNul = true;
        }
    } else {
        premier = 0; // the value is below 0.1: it rounds to 0
    }
    if (premier > 5 || (premier == 5 && (resteNonNul || entier % 2 == 1))) ++entier;

    const long long valeur = negatif ? -entier : entier;
    if (valeur > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    if (valeur < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    return static_cast<qint16>(valeur);
}

} // namespace irokan::game
