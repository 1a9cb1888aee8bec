// irokan-finales DOSSIER N: writes into DOSSIER the endgame tables for 2 to N
// seeds that it does not already hold in a sound state, Maître's and the
// analysis's. The build runs it for the small tables; Maître's bigger ones
// are built by the program at first use.
//
// irokan-finales --decomptes DOSSIER N [LECTURE]: the analysis's tables only,
// those that LECTURE does not already hold written into DOSSIER. The window
// runs it in a process of its own, at a low priority, to build the big ones
// without the memory they take to build weighing on it; it stops cleanly,
// leaving only finished tables, when told to terminate.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/finales.h"
#include "engine/finalescomptees.h"

namespace {

volatile std::sig_atomic_t arreter = 0;

void Arreter(int)
{
    arreter = 1;
}

bool Nombre(std::string_view n, int& graines)
{
    const auto [fin, erreur] = std::from_chars(n.data(), n.data() + n.size(), graines);
    return erreur == std::errc{} && fin == n.data() + n.size() && graines >= 2 &&
           graines <= irokan::engine::BaseFinales::GrainesLimite;
}

int Usage()
{
    std::fprintf(stderr,
                 "usage : irokan-finales DOSSIER N\n"
                 "        irokan-finales --decomptes DOSSIER N [LECTURE]\n"
                 "        (N de 2 à %d)\n",
                 irokan::engine::BaseFinales::GrainesLimite);
    return 2;
}

template <class Tables>
bool Preparer(const std::vector<std::filesystem::path>& lecture, const char* dossier, int graines,
              const char* libelle)
{
    Tables base;
    const auto bilan = base.Preparer(lecture, dossier, graines, [](double) { return !arreter; });
    if (!bilan.nonEcrit.empty()) {
        std::fprintf(stderr, "irokan-finales : %s n'a pas pu être écrit\n",
                     bilan.nonEcrit.string().c_str());
        return false;
    }
    if (bilan.annulee) {
        return false; // asked to stop: nothing to say
    }
    std::printf("%s de 2 à %d graines : %d lues, %d construites\n", libelle, graines,
                bilan.chargees, bilan.construites);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGTERM, Arreter);
    std::signal(SIGINT, Arreter);
    int graines = 0;
    if (argc >= 2 && std::string_view(argv[1]) == "--decomptes") {
        if ((argc != 4 && argc != 5) || !Nombre(argv[3], graines)) {
            return Usage();
        }
        // Beside a game being played: the player's moves come first.
        if (nice(10) == -1) {
            // Keeps its priority: slower for the others, still correct.
        }
        std::vector<std::filesystem::path> lecture;
        if (argc == 5) {
            lecture.emplace_back(argv[4]);
        }
        return Preparer<irokan::engine::FinalesComptees>(lecture, argv[2], graines,
                                                         "Tables de finales par décompte")
                   ? 0
                   : 1;
    }
    if (argc != 3 || !Nombre(argv[2], graines)) {
        return Usage();
    }
    const bool ok =
        Preparer<irokan::engine::BaseFinales>({}, argv[1], graines, "Tables de finales") &&
        Preparer<irokan::engine::FinalesComptees>({}, argv[1], graines,
                                                  "Tables de finales par décompte");
    return ok ? 0 : 1;
}
