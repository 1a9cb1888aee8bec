// The pictures of the pits, as the view chooses them: the picture directory
// chosen at start-up and the file of a pit for its seed count, captured or
// not. The match only says what a pit holds; the main window and the
// position editor share one of these to draw it.
#pragma once

#include <QString>
#include <utility>

namespace irokan::ui {

// "graine" + count + ".BMP" (nothing at all for 0), or "graineb..." for a pit
// whose seeds are being captured, behind the directory prefix `chemin`.
QString NomImage(const QString& chemin, int graines, bool capture = false);

// The prefix put in front of every picture name: empty (names relative to the
// current directory) when `repertoireCourant` holds graine.BMP, otherwise
// `repertoireRepli` ending with "/", whether that directory exists or not.
QString ChoisirCheminImages(const QString& repertoireCourant, const QString& repertoireRepli);

class ImagesAlveoles
{
public:
    // Pictures read from the directory prefix `chemin` (see NomImage).
    explicit ImagesAlveoles(QString chemin = QString()) : chemin_(std::move(chemin)) {}

    const QString& chemin() const { return chemin_; }

    // The file that shows a pit holding `graines` seeds.
    QString fichier(int graines, bool capture = false) const
    {
        return NomImage(chemin_, graines, capture);
    }

private:
    QString chemin_;
};

} // namespace irokan::ui
