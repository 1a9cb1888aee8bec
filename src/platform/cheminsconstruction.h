// Where this build's files lie: its data directory, its programs, the source
// files some tests read. Each target that reads one of them gets it from a
// small source file that the build writes (cmake/chemins.cmake), so that no
// other file carries the build's paths; a program outside the build tree
// must not rely on them.
#pragma once

namespace irokan::chemins {

// The directory the build writes its data into (pictures, help, music,
// endgame tables), and the one its programs are written into.
extern const char Donnees[];
extern const char Sortie[];

// For the tests: a helper program, a reference folder or file of the sources.
extern const char SondePort[];
extern const char AideSource[];
extern const char Ecrans[];
extern const char AfricaMid[];
extern const char Compositeur[];

} // namespace irokan::chemins
