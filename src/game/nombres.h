// Numbers as text: the three written forms used by the program (plain
// digits, the signed form with a blank in the place of the sign, two digits
// with a leading zero) and the one lenient reader that turns a text back
// into a 16-bit number (score boxes, network messages).
#pragma once

#include <QString>
#include <QStringView>

namespace irokan::game {

// "12", "-3": plain decimal digits.
QString EcrireDecimal(int valeur);

// " 5", "-3": a blank stands where a minus sign would be.
QString EcrireSigne(int valeur);

// "05", "60", "123": at least two digits, a leading zero below 10.
QString EcrireDeuxChiffres(int valeur);

// Reads the number at the start of a text, leniently: blanks, tabs and line
// feeds are skipped wherever they stand, reading stops at the first character
// that cannot continue the number (sign, digits, one decimal point, an
// exponent), a text without a number gives 0, and the value is rounded to the
// nearest integer with halves going to the even neighbour. Values beyond the
// 16-bit range saturate to -32768 or 32767.
qint16 LireNombre(QStringView texte);

} // namespace irokan::game
