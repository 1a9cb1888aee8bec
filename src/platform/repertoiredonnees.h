// Where the program's data files (the pictures, the help file, the music)
// are found at run time, so that the same executable works from the build
// tree, installed under any prefix, or moved with its installation. A
// directory counts when it holds graine.BMP, the picture of an empty pit.
// Qt Core only.
#pragma once

#include <QString>
#include <QStringList>

namespace irokan::platform {

// The outcome of a search: every place looked at, in order, and the first
// one that holds the pictures.
struct RechercheDonnees
{
    QStringList candidats;
    // The directory found or, when none holds the pictures, the first
    // candidate: where an installation would have put them.
    QString repertoire;
    bool trouve = false;
};

// True when `repertoire` holds graine.BMP.
bool ContientImages(const QString& repertoire);

// The candidates, in this order: the installed data directory relative to
// `repertoireExecutable` (bin/../share/irokan), each of `repertoiresXdg`
// followed by "irokan", then the build tree's data directory, but only when
// `repertoireExecutable` is the build tree's own output directory.
RechercheDonnees ChercherDonnees(const QString& repertoireExecutable,
                                 const QStringList& repertoiresXdg);

// The same for the running program: its own directory and the XDG data
// directories of the environment ($XDG_DATA_HOME, then $XDG_DATA_DIRS).
RechercheDonnees ChercherDonnees();

// The helper that builds the analysis's big endgame tables: beside the
// program's private files relative to `repertoireExecutable`
// (bin/../libexec/irokan/irokan-finales), or in the build tree's output
// directory when `repertoireExecutable` is it. Empty when neither holds it:
// never looked for in PATH, whose programs the user did not install for this.
QString ChercherProgrammeFinales(const QString& repertoireExecutable);

// The warning given when neither the current directory nor any candidate
// holds the pictures: what the player will see instead, and every place that
// was looked at, the current directory first.
QString MessageSansDonnees(const QString& repertoireCourant, const QStringList& candidats);

} // namespace irokan::platform
