// Where the pit pictures live and what each is called: the picture directory
// chosen at start-up and the file name for a pit's seed count.
#pragma once

#include <QString>

namespace irokan::game {

// "graine" + count + ".BMP" (nothing at all for 0), or "graineb..." for a pit
// whose seeds are being captured, behind the directory prefix `chemin`.
QString NomImage(const QString& chemin, int graines, bool capture = false);

// The prefix put in front of every picture name: empty (names relative to the
// current directory) when `repertoireCourant` holds graine.BMP, otherwise
// `repertoireRepli` ending with "/", whether that directory exists or not.
QString ChoisirCheminImages(const QString& repertoireCourant, const QString& repertoireRepli);

} // namespace irokan::game
