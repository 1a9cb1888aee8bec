// The pictures of the board as the view chooses them: the picture directory
// chosen at start-up, the file of a pit for its seed count, captured or not,
// and the pictures drawn for the size the board is shown at. The match only
// says what a pit holds; the main window and the position editor share one
// of these, and its cache, to draw it.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>
#include <utility>

namespace irokan::ui {

// "graine" + count + ".BMP" (nothing at all for 0), or "graineb..." for a pit
// whose seeds are being captured, behind the directory prefix `chemin`.
QString NomImage(const QString& chemin, int graines, bool capture = false);

// The prefix put in front of every picture name: empty (names relative to the
// current directory) when `repertoireCourant` holds graine.BMP, otherwise
// `repertoireRepli` ending with "/", whether that directory exists or not.
QString ChoisirCheminImages(const QString& repertoireCourant, const QString& repertoireRepli);

// How the board looks: today's wood, or high contrast for low sight.
enum class Apparence { Bois, Contraste };

class ImagesAlveoles
{
public:
    // Pictures read from the directory prefix `chemin` (see NomImage).
    explicit ImagesAlveoles(QString chemin = QString());

    const QString& chemin() const { return chemin_; }

    // In high contrast every picture is drawn, the files being wood.
    void setApparence(Apparence apparence) { apparence_ = apparence; }
    Apparence apparence() const { return apparence_; }

    // The file that shows a pit holding `graines` seeds.
    QString fichier(int graines, bool capture = false) const
    {
        return NomImage(chemin_, graines, capture);
    }

    // What a pit `pixels` device pixels square shows. The picture files are
    // drawn for pits of 81 and 162 pixels (device pixel ratios 1 and 2 at the
    // window's designed size): there the file is read afresh, and `fichier`
    // names it (a null pixmap when it cannot be read). At every other size
    // the picture is drawn for that size by the same drawing as the files,
    // kept in the cache, and `fichier` is empty.
    struct Image
    {
        QPixmap pixmap;
        QString fichier;
    };
    Image alveole(int graines, bool capture, int pixels) const;

    // The main window's background and the position editor's, `pixels`
    // device pixels: the picture file `fichier` at its own scales (read
    // once), drawn for any other size; null when the file cannot be read.
    QPixmap fond(const QString& fichier, QSize pixels) const;
    QPixmap fondSpecial(const QString& fichier, QSize pixels) const;

    // The pictures drawn or read are kept, the least recently used going
    // first, within this many bytes: a whole board at 3840 x 2160.
    static constexpr qint64 PlafondCache = 64ll * 1024 * 1024;
    // What the cache holds now, in bytes, and how many pictures were drawn
    // since the start (for tests and the benchmark).
    qint64 octetsEnCache() const;
    int imagesDessinees() const;

private:
    struct Cache;
    QString chemin_;
    Apparence apparence_ = Apparence::Bois;
    std::shared_ptr<Cache> cache_;
};

} // namespace irokan::ui
