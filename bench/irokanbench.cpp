// irokan-bench: measures the computer player and answers for positions given
// on standard input.
//
//   irokan-bench          searches the fixed list of positions at levels 1 to 9
//                         and ends with "Positions examinées : N", the engine's
//                         signature (any change to what the search examines
//                         changes N).
//   irokan-bench --stdin  reads lines of 15 whole numbers (pits 0..11, PrisesH,
//                         PrisesC, level) and writes "pit positions" for each.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coupcalculateur.h"
#include "positionsbanc.h"

namespace {

using irokan::engine::Choix;
using irokan::engine::CoupCalculateur;

constexpr int NombresParLigne = 15;
// With at most this many seeds in all (on the board and captured), no 16-bit
// count of the search can overflow.
constexpr long GrainesMax = 32767;

int Banc()
{
    using Horloge = std::chrono::steady_clock;
    const auto positions = irokan::bench::PositionsBanc();
    std::printf("Irokan : banc d'essai du moteur, %zu positions, niveaux 1 à %d\n",
                positions.size(), int{irokan::engine::NiveauMax});

    std::uint64_t total = 0;
    double secondes = 0;
    double pireNiveauMax = 0;
    std::size_t pirePosition = 0;
    for (std::size_t n = 0; n < positions.size(); ++n) {
        const auto& p = positions[n];
        std::printf("Position %zu :", n + 1);
        for (const auto c : p.cases) {
            std::printf(" %d", int{c});
        }
        std::printf(" / %d %d\n", int{p.PrisesH}, int{p.PrisesC});
        for (std::int16_t niveau = 1; niveau <= irokan::engine::NiveauMax; ++niveau) {
            const auto debut = Horloge::now();
            const Choix choix = CoupCalculateur(p.cases, irokan::engine::CompteH(p.PrisesH),
                                                irokan::engine::CompteC(p.PrisesC), niveau);
            const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
            secondes += duree;
            total += choix.positions;
            if (niveau == irokan::engine::NiveauMax && duree > pireNiveauMax) {
                pireNiveauMax = duree;
                pirePosition = n + 1;
            }
            std::printf("  niveau %d : case %d, %llu positions, %.3f ms\n", int{niveau},
                        int{choix.coup}, static_cast<unsigned long long>(choix.positions),
                        duree * 1000);
        }
    }
    std::printf("Temps total : %.3f s\n", secondes);
    std::printf("Positions par seconde : %.0f\n", secondes > 0 ? total / secondes : 0.0);
    std::printf("Niveau %d le plus long : %.3f ms (position %zu)\n", int{irokan::engine::NiveauMax},
                pireNiveauMax * 1000, pirePosition);
    std::printf("Positions examinées : %llu\n", static_cast<unsigned long long>(total));
    return 0;
}

// Reads one line of 15 numbers into valeurs; on failure returns the reason.
std::string Lire(std::string_view ligne, long (&valeurs)[NombresParLigne])
{
    std::vector<std::string_view> mots;
    std::size_t i = 0;
    while (i < ligne.size()) {
        while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t')) {
            ++i;
        }
        const std::size_t debut = i;
        while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') {
            ++i;
        }
        if (i > debut) {
            mots.push_back(ligne.substr(debut, i - debut));
        }
    }
    if (mots.empty()) {
        return "ligne vide, 15 nombres attendus (cases 0 à 11, PrisesH, PrisesC, niveau)";
    }
    if (mots.size() != NombresParLigne) {
        return std::to_string(mots.size()) +
               " nombre(s) au lieu de 15 (cases 0 à 11, PrisesH, PrisesC, niveau)";
    }

    long somme = 0;
    for (int k = 0; k < NombresParLigne; ++k) {
        const auto mot = mots[static_cast<std::size_t>(k)];
        long v = 0;
        const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
        if (erreur == std::errc::result_out_of_range) {
            return "« " + std::string(mot) + " » est hors limites";
        }
        if (erreur != std::errc{} || fin != mot.data() + mot.size()) {
            return "« " + std::string(mot) + " » n'est pas un nombre entier";
        }
        const std::string nom = k < 12    ? "la case " + std::to_string(k)
                                : k == 12 ? std::string("PrisesH")
                                : k == 13 ? std::string("PrisesC")
                                          : std::string("le niveau");
        const long plafond = k == 14 ? long{irokan::engine::NiveauMax} : GrainesMax;
        if (v < 0 || v > plafond) {
            return nom + " vaut " + std::string(mot) + ", hors de 0 à " + std::to_string(plafond);
        }
        if (k < 14) {
            somme += v;
        }
        valeurs[k] = v;
    }
    if (somme > GrainesMax) {
        return "trop de graines, cases et prises comprises (" + std::to_string(somme) +
               ", au plus " + std::to_string(GrainesMax) + ")";
    }
    return {};
}

int Analyse()
{
    bool erreur = false;
    std::string ligne;
    for (long numero = 1; std::getline(std::cin, ligne); ++numero) {
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back();
        }
        long v[NombresParLigne];
        const std::string raison = Lire(ligne, v);
        if (!raison.empty()) {
            erreur = true;
            std::cerr << "irokan-bench : ligne " << numero << " ignorée : " << raison << '\n';
            continue;
        }
        std::int16_t cases[12];
        for (int k = 0; k < 12; ++k) {
            cases[k] = static_cast<std::int16_t>(v[k]);
        }
        const Choix choix =
            CoupCalculateur(cases, irokan::engine::CompteH(static_cast<std::int16_t>(v[12])),
                            irokan::engine::CompteC(static_cast<std::int16_t>(v[13])),
                            static_cast<std::int16_t>(v[14]));
        // One answer per line, flushed at once, so that another program can
        // drive the tool line by line through a pipe.
        std::cout << choix.coup << ' ' << choix.positions << std::endl;
    }
    return erreur ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (argc == 1) {
        return Banc();
    }
    if (argc == 2 && option == "--stdin") {
        return Analyse();
    }
    std::cerr << "usage : irokan-bench [--stdin]\n"
                 "  sans argument : mesure le moteur sur la liste fixe de positions\n"
                 "  --stdin : lit des lignes de 15 nombres (cases 0 à 11, PrisesH, PrisesC,\n"
                 "            niveau) et écrit pour chacune « case positions »\n";
    return 2;
}
