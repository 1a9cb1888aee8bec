#include "ui/imagesalveoles.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using irokan::ui::ChoisirCheminImages;
using irokan::ui::NomImage;

TEST(Images, NomSelonLeNombreDeGraines)
{
    EXPECT_EQ(NomImage(QString(), 0), "graine.BMP");
    EXPECT_EQ(NomImage(QString(), 1), "graine1.BMP");
    EXPECT_EQ(NomImage(QString(), 9), "graine9.BMP");
    EXPECT_EQ(NomImage(QString(), 10), "graine10.BMP");
    EXPECT_EQ(NomImage(QString(), 100), "graine100.BMP");
    EXPECT_EQ(NomImage(QString(), 2, true), "graineb2.BMP");
    EXPECT_EQ(NomImage(QString(), 3, true), "graineb3.BMP");
    EXPECT_EQ(NomImage(QStringLiteral("/opt/irokan/"), 4), "/opt/irokan/graine4.BMP");
}

void Ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

TEST(Images, RepertoireCourantQuandIlContientGraineBMP)
{
    QTemporaryDir courant;
    ASSERT_TRUE(courant.isValid());
    // Not a picture at all: a file that is present still counts.
    Ecrire(courant.filePath(QStringLiteral("graine.BMP")), "pas une image");
    EXPECT_EQ(ChoisirCheminImages(courant.path(), QStringLiteral("/nulle/part")), QString());
}

TEST(Images, RepliSinonMemeInexistant)
{
    QTemporaryDir courant;
    ASSERT_TRUE(courant.isValid());
    // Other pictures do not count: only graine.BMP decides.
    Ecrire(courant.filePath(QStringLiteral("graine4.BMP")), "x");
    const QString absent = courant.filePath(QStringLiteral("repli-absent"));
    ASSERT_FALSE(QDir(absent).exists());

    EXPECT_EQ(ChoisirCheminImages(courant.path(), absent), absent + "/");
    EXPECT_EQ(ChoisirCheminImages(courant.path(), absent + "/"), absent + "/");
    EXPECT_EQ(ChoisirCheminImages(courant.filePath(QStringLiteral("inexistant")), absent),
              absent + "/");
}

} // namespace
