// irokan-finales DOSSIER N: writes into DOSSIER the endgame tables for 2 to N
// seeds that it does not already hold in a sound state. The build runs it
// for the small tables; the program builds the bigger ones at first use.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/finales.h"

int main(int argc, char** argv)
{
    int graines = 0;
    const std::string_view n = argc == 3 ? argv[2] : "";
    const auto [fin, erreur] = std::from_chars(n.data(), n.data() + n.size(), graines);
    if (argc != 3 || erreur != std::errc{} || fin != n.data() + n.size() || graines < 2 ||
        graines > irokan::engine::BaseFinales::GrainesLimite) {
        std::fprintf(stderr, "usage : irokan-finales DOSSIER N (N de 2 à %d)\n",
                     irokan::engine::BaseFinales::GrainesLimite);
        return 2;
    }
    irokan::engine::BaseFinales base;
    const auto bilan = base.Preparer({}, argv[1], graines);
    if (!bilan.nonEcrit.empty()) {
        std::fprintf(stderr, "irokan-finales : %s n'a pas pu être écrit\n",
                     bilan.nonEcrit.string().c_str());
        return 1;
    }
    std::printf("Tables de finales de 2 à %d graines : %d lues, %d construites\n", graines,
                bilan.chargees, bilan.construites);
    return 0;
}
