#include "game/nombres.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using irokan::game::EcrireDecimal;
using irokan::game::EcrireDeuxChiffres;
using irokan::game::EcrireSigne;
using irokan::game::LireNombre;

struct Lecture
{
    const char* texte;
    qint16 attendu;
};

// The reader serves the score boxes and the peer's datagrams: whatever they
// hold, it must give a defined 16-bit value.
const Lecture Lectures[] = {
    // Blanks, tabs and line feeds are skipped wherever they stand.
    {"1 2", 12},
    {"1\t2", 12},
    {" 4\r\n", 4},
    {"7\n", 7},
    {"\n\t 3 \n", 3},
    {" 5", 5},
    {"- 5", -5},
    // No number at all.
    {"", 0},
    {"abc", 0},
    {"x4", 0},
    {"-", 0},
    {".", 0},
    // Reading stops at the first character that cannot continue the number.
    {"4x", 4},
    {"12-3", 12},
    {"05", 5},
    {"+3", 3},
    {"-7", -7},
    {"1e3", 1000},
    {"2.5e1", 25},
    {"4e", 4},
    // Rounding to the nearest integer, a half to the even neighbour.
    {"2.5", 2},
    {"3.5", 4},
    {"-2.5", -2},
    {"-3.5", -4},
    {"0.5", 0},
    {"1.5", 2},
    {"10.5", 10},
    {"2.4999", 2},
    {"2.51", 3},
    {"1.5000001", 2},
    {"0.05", 0},
    {".6", 1},
    // A tail far beyond the first decimal still decides a half.
    {"0.50000000000000000000000000000000000000000000000000000000000000000000000000001", 1},
    // Saturation instead of overflow.
    {"32767", 32767},
    {"32768", 32767},
    {"-32768", -32768},
    {"-32769", -32768},
    {"99999", 32767},
    {"99999999999", 32767},
    {"-99999999999", -32768},
    {"123456789012345678901234567890123456789012345678901234567890123456789012345", 32767},
    {"1e400", 32767},
    {"-1e400", -32768},
    {"1e-400", 0},
    {"1e99999999999999999999", 32767},
};

TEST(Nombres, LecteurIndulgent)
{
    for (const Lecture& l : Lectures)
        EXPECT_EQ(LireNombre(QString::fromUtf8(l.texte)), l.attendu)
            << "texte: \"" << l.texte << '"';
}

TEST(Nombres, TroisFormesEcrites)
{
    EXPECT_EQ(EcrireDecimal(0), "0");
    EXPECT_EQ(EcrireDecimal(28), "28");
    EXPECT_EQ(EcrireDecimal(-3), "-3");

    // The blank takes the place of the sign: this is the network message.
    EXPECT_EQ(EcrireSigne(5), " 5");
    EXPECT_EQ(EcrireSigne(0), " 0");
    EXPECT_EQ(EcrireSigne(12), " 12");
    EXPECT_EQ(EcrireSigne(-3), "-3");

    EXPECT_EQ(EcrireDeuxChiffres(0), "00");
    EXPECT_EQ(EcrireDeuxChiffres(5), "05");
    EXPECT_EQ(EcrireDeuxChiffres(60), "60");
    EXPECT_EQ(EcrireDeuxChiffres(123), "123");
}

TEST(Nombres, CeQuiEstEcritSeRelit)
{
    for (int v : {-32768, -48, -1, 0, 1, 9, 10, 47, 48, 32767}) {
        EXPECT_EQ(LireNombre(EcrireDecimal(v)), v);
        EXPECT_EQ(LireNombre(EcrireSigne(v)), v);
    }
}

} // namespace
