#include "ui/imagesalveoles.h"

#include "impressionqt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using irokan::ui::ChoisirCheminImages;
using irokan::ui::ImagesAlveoles;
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

// The pictures drawn are pixmaps, which need the application's painting: an
// application for this suite's cases. The cache is asked for sizes in device
// pixels, so what it holds is the same at every device pixel ratio: these
// run once, not with the board's tests at each ratio.
class CacheImages : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nom[] = "tests_images";
        static char* argv[] = {nom, nullptr};
        application_ = new QGuiApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete application_;
        application_ = nullptr;
    }

private:
    static inline QGuiApplication* application_ = nullptr;
};

// What the pictures take is bounded: a whole board at 3840 x 2160, its
// background and a pit for every count of a game, stays within 64 MB, and
// the pictures last asked for are still there.
TEST_F(CacheImages, UnPlateauEntierEn3840x2160TientSousLePlafond)
{
    QTemporaryDir vide;
    ASSERT_TRUE(vide.isValid());
    // No picture files: every picture is drawn.
    const ImagesAlveoles images(vide.filePath(QStringLiteral("absent/")));
    const qreal echelle = 2160 / 423.0;
    const QSize plateau = (QSizeF(597, 423) * echelle).toSize();
    const int pixels = qRound(81 * echelle);
    EXPECT_FALSE(images.fond(QString(), plateau).isNull());
    for (int n = 0; n <= 48; ++n)
        EXPECT_FALSE(images.alveole(n, false, pixels).pixmap.isNull()) << n;
    for (int n : {2, 3})
        EXPECT_FALSE(images.alveole(n, true, pixels).pixmap.isNull()) << n;
    EXPECT_LE(images.octetsEnCache(), ImagesAlveoles::PlafondCache);
    const int dessinees = images.imagesDessinees();
    for (int n = 37; n <= 48; ++n)
        images.alveole(n, false, pixels);
    EXPECT_EQ(images.imagesDessinees(), dessinees);
    // Another size adds its own, within the same bound.
    for (int n = 0; n <= 48; ++n)
        images.alveole(n, false, pixels + 40);
    EXPECT_LE(images.octetsEnCache(), ImagesAlveoles::PlafondCache);
    EXPECT_GT(images.octetsEnCache(), ImagesAlveoles::PlafondCache / 2);
}

} // namespace
