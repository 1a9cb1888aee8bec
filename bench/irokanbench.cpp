// irokan-bench: measures the computer players and answers for positions given
// on standard input.
//
//   irokan-bench          searches the fixed list of positions at levels 1 to 9
//                         and ends with "Positions examinées : N", the engine's
//                         signature (any change to what the search examines
//                         changes N).
//   irokan-bench --stdin  reads lines of 15 whole numbers (pits 0..11, PrisesH,
//                         PrisesC, level) and writes "pit positions" for each.
//                         In place of the level, "M" asks Maître (1 s) and
//                         "M:MS" Maître with MS milliseconds; such a line may end
//                         with a 16th number, the moves since the last capture
//                         (0 when absent). The top side is to move; each answer
//                         is written out at once. Maître keeps its table from
//                         one line to the next, as in a game.
//   irokan-bench --analyse
//                         reads the same lines, with M or M:MS for the level
//                         (the budget of the whole line, 1 s for M), and writes
//                         for each one line of six fields, the values of the top
//                         side's pits 6 to 11: "-" for a pit that cannot be
//                         played, else the final capture difference that the
//                         move leads to, for the top side (+3, 0, -2), followed
//                         by "=" when it is exact. Each line is written at once.
//                         A finished game's line is refused with its reason.
//                         The tables a line needs are made when it comes.
//   irokan-bench --analyse-vitesse
//                         the analysis of the middle-game positions of the fixed
//                         list: the values of the six moves, the depth reached in
//                         1 s and in 5 s, how soon a stop asked from another
//                         thread is heard, and the process's peak memory with
//                         Maître beside it.
//   irokan-bench --match N
//                         N games of Maître against level 9 from a fixed set of
//                         openings, Maître taking the top and the bottom side in
//                         turn; ends with "Maître contre niveau 9 : V gagnées,
//                         N nulles, P perdues".
//   irokan-bench --duel N A B
//                         N games of Maître with A ms a move against Maître with
//                         B ms, the same way; ends with the first one's results
//                         and score.
//   irokan-bench --vitesse
//                         Maître on each position of the fixed list (its
//                         budget, 1 s by default): positions per second, depth,
//                         and the memory of its tables and of the process.
//   irokan-bench --signature-maitre
//                         Maître at a fixed depth, without endgame tables, on
//                         the fixed list; ends with "Positions examinées par
//                         Maître : N", its own signature.
//   irokan-bench --construction
//                         builds Maître's and the analysis's endgame tables
//                         for 2 to N seeds (--finales N) in a fresh directory,
//                         reading none, and writes the time each kind took,
//                         then each file's size and checksum, by which two
//                         builds' files can be compared.
//
// Options: --temps MS, Maître's budget for --match and --vitesse; --finales N,
// the endgame tables for 2 to N seeds (0: none; 16, the most, by default), read from the
// build's data directory or the user's cache ($XDG_CACHE_HOME/irokan, else
// ~/.cache/irokan) and built there when missing, their progress on stderr.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include <unistd.h>

#include "engine/analyse.h"
#include "engine/coupcalculateur.h"
#include "engine/fichiertable.h"
#include "engine/finales.h"
#include "engine/finalescomptees.h"
#include "engine/maitre.h"
#include "platform/cheminsconstruction.h"
#include "positionsbanc.h"
#include "rencontres.h"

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

// One line of --stdin: a position and who answers it.
struct Demande
{
    long valeurs[14]; // pits 0..11, PrisesH, PrisesC
    bool maitre = false;
    long niveau = 0;
    long millisecondes = 1000;
    long sansPrise = 0;
};

// Reads a whole number within 0..plafond; on failure returns the reason.
std::string LireEntier(std::string_view mot, const std::string& nom, long plafond, long& v)
{
    const auto [fin, erreur] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
    if (erreur == std::errc::result_out_of_range) {
        return "« " + std::string(mot) + " » est hors limites";
    }
    if (erreur != std::errc{} || fin != mot.data() + mot.size()) {
        return "« " + std::string(mot) + " » n'est pas un nombre entier";
    }
    if (v < 0 || v > plafond) {
        return nom + " vaut " + std::string(mot) + ", hors de 0 à " + std::to_string(plafond);
    }
    return {};
}

// Reads one line of 15 numbers, or a Maître line, into d; on failure returns
// the reason.
std::string Lire(std::string_view ligne, Demande& d)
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
    d.maitre = mots.size() > 14 && mots[14].starts_with('M');
    if (mots.size() != NombresParLigne && !(d.maitre && mots.size() == NombresParLigne + 1)) {
        return std::to_string(mots.size()) +
               " nombre(s) au lieu de 15 (cases 0 à 11, PrisesH, PrisesC, niveau)";
    }

    long somme = 0;
    for (int k = 0; k < NombresParLigne; ++k) {
        const auto mot = mots[static_cast<std::size_t>(k)];
        std::string raison;
        if (k == 14 && d.maitre) {
            if (mot != "M" && !mot.starts_with("M:")) {
                return "« " + std::string(mot) + " » : M ou M:MILLISECONDES attendu";
            }
            if (mot.size() > 1) {
                raison = LireEntier(mot.substr(2), "le temps de Maître", 3600000, d.millisecondes);
                if (raison.empty() && d.millisecondes == 0) {
                    raison = "le temps de Maître vaut 0";
                }
            }
        } else if (k == 14) {
            raison = LireEntier(mot, "le niveau", long{irokan::engine::NiveauMax}, d.niveau);
        } else {
            const std::string nom = k < 12    ? "la case " + std::to_string(k)
                                    : k == 12 ? std::string("PrisesH")
                                              : std::string("PrisesC");
            raison = LireEntier(mot, nom, GrainesMax, d.valeurs[k]);
            somme += d.valeurs[k];
        }
        if (!raison.empty()) {
            return raison;
        }
    }
    if (mots.size() > NombresParLigne) {
        const std::string raison =
            LireEntier(mots[NombresParLigne], "le nombre de coups sans prise", 32767, d.sansPrise);
        if (!raison.empty()) {
            return raison;
        }
    }
    if (somme > GrainesMax) {
        return "trop de graines, cases et prises comprises (" + std::to_string(somme) +
               ", au plus " + std::to_string(GrainesMax) + ")";
    }
    return {};
}

// Where the build writes its endgame tables, and the user's cache.
std::filesystem::path DossierCache()
{
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "irokan";
    }
    if (const char* maison = std::getenv("HOME"); maison != nullptr && *maison != '\0') {
        return std::filesystem::path(maison) / ".cache" / "irokan";
    }
    return {};
}

// Tables of either kind for 2 to `graines` seeds, read or built into the
// cache, the build's progress on stderr. Those of `dejaPretes` are shared,
// not read again (the analysis's tables only).
template <class Tables>
std::shared_ptr<const Tables> Preparees(int graines, const char* nom,
                                        const Tables* dejaPretes = nullptr)
{
    auto base = std::make_shared<Tables>();
    if (graines < 2) {
        return base;
    }
    int dernier = -1;
    const auto progression = [&dernier, nom, graines](double f) {
        const int pourcent = static_cast<int>(f * 100);
        if (pourcent != dernier) {
            dernier = pourcent;
            std::fprintf(stderr, "%s jusqu'à %d graines : %d %%\r", nom, graines, pourcent);
        }
        return true;
    };
    const auto preparer = [&] {
        if constexpr (std::is_same_v<Tables, irokan::engine::FinalesComptees>) {
            return base->Preparer({irokan::chemins::Donnees}, DossierCache(), graines, progression,
                                  true, dejaPretes);
        } else {
            return base->Preparer({irokan::chemins::Donnees}, DossierCache(), graines, progression);
        }
    };
    auto bilan = preparer();
    // Another process builds the analysis's tables: once it is done, what it
    // built is read and the rest built here.
    while (std::is_same_v<Tables, irokan::engine::FinalesComptees> && bilan.occupee) {
        std::fprintf(stderr, "%s : une autre copie les construit, attente…\n", nom);
        irokan::engine::VerrouConstruction attente;
        if (attente.Prendre(DossierCache(), "comptes.verrou", true) !=
            irokan::engine::VerrouConstruction::Etat::Pris) {
            break;
        }
        attente.Rendre();
        bilan = preparer();
    }
    if (bilan.construites > 0) {
        std::fprintf(stderr, "\n");
    }
    if (!bilan.nonEcrit.empty()) {
        std::fprintf(stderr, "irokan-bench : %s n'a pas pu être écrit\n",
                     bilan.nonEcrit.string().c_str());
    }
    return base;
}

std::shared_ptr<const irokan::engine::BaseFinales> Finales(int graines)
{
    return Preparees<irokan::engine::BaseFinales>(graines, "Tables de finales");
}

// The analysis's own tables, which know the captured counts.
std::shared_ptr<const irokan::engine::FinalesComptees> Comptees(int graines)
{
    return Preparees<irokan::engine::FinalesComptees>(graines, "Tables de finales par décompte");
}

// Reads requests line by line from stdin, names each bad one on stderr and
// answers the good ones with `repondre`, flushed at once, so that another
// program can drive the tool line by line through a pipe. `refuser` may
// turn down a well-formed request with a reason. Returns 1 when a line was
// bad.
template <typename Repondre, typename Refuser>
int RepondreLignes(Repondre repondre, Refuser refuser)
{
    bool erreur = false;
    std::string ligne;
    for (long numero = 1; std::getline(std::cin, ligne); ++numero) {
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back();
        }
        Demande d;
        std::string raison = Lire(ligne, d);
        if (raison.empty()) {
            raison = refuser(d);
        }
        if (!raison.empty()) {
            erreur = true;
            std::cerr << "irokan-bench : ligne " << numero << " ignorée : " << raison << '\n';
            continue;
        }
        std::cout << repondre(d) << std::endl;
    }
    return erreur ? 1 : 0;
}

// The twelve pits of a request, as the engine takes them.
void Cases(const Demande& d, std::int16_t (&cases)[12])
{
    for (int k = 0; k < 12; ++k) {
        cases[k] = static_cast<std::int16_t>(d.valeurs[k]);
    }
}

int Analyse(int graines)
{
    std::unique_ptr<irokan::engine::Maitre> maitre;
    const auto repondre = [&](const Demande& d) {
        std::int16_t cases[12];
        Cases(d, cases);
        const irokan::engine::CompteH prisesH(static_cast<std::int16_t>(d.valeurs[12]));
        const irokan::engine::CompteC prisesC(static_cast<std::int16_t>(d.valeurs[13]));
        std::int16_t coup;
        std::uint64_t positions;
        if (d.maitre) {
            if (!maitre) {
                maitre = std::make_unique<irokan::engine::Maitre>();
                maitre->UtiliserFinales(Finales(graines));
            }
            const auto r = maitre->Chercher(
                cases, prisesH, prisesC, static_cast<std::int16_t>(d.sansPrise),
                irokan::engine::Trait::Haut, static_cast<std::int32_t>(d.millisecondes));
            coup = r.coup;
            positions = r.positions;
        } else {
            const Choix choix =
                CoupCalculateur(cases, prisesH, prisesC, static_cast<std::int16_t>(d.niveau));
            coup = choix.coup;
            positions = choix.positions;
        }
        return std::to_string(coup) + ' ' + std::to_string(positions);
    };
    return RepondreLignes(repondre, [](const Demande&) { return std::string(); });
}

// One field of --analyse: "-", or the signed value, "=" when exact.
std::string Champ(const irokan::engine::ValeurCoup& v)
{
    if (!v.jouable) {
        return "-";
    }
    std::string champ = v.valeur > 0 ? "+" + std::to_string(v.valeur) : std::to_string(v.valeur);
    return v.exacte ? champ + "=" : champ;
}

// Why the game of `d` is over already, the top side to move; empty when it
// goes on.
std::string PartieFinie(const Demande& d)
{
    long captures = d.valeurs[12] + d.valeurs[13];
    long haut = 0;
    for (int k = 6; k < 12; ++k) {
        haut += d.valeurs[k];
    }
    const char* raison = d.valeurs[12] > 24   ? "PrisesH dépasse 24"
                         : d.valeurs[13] > 24 ? "PrisesC dépasse 24"
                         : captures >= 47     ? "47 graines prises ou plus"
                         : d.sansPrise >= 50  ? "50 coups sans prise ou plus"
                         : haut == 0          ? "le camp au trait n'a pas de graine"
                                              : nullptr;
    return raison == nullptr ? std::string() : std::string("la partie est finie : ") + raison;
}

// The tables a line needs, those of the seeds on its board at most, are
// made when it comes: a line of a few seeds is answered at once on a new
// user's cache, and only a line that reaches the big tables waits for them.
int AnalyserLignes(int graines)
{
    std::unique_ptr<irokan::engine::Analyse> analyse;
    std::shared_ptr<const irokan::engine::FinalesComptees> comptees;
    int pretes = 1; // the tables held go up to so many seeds
    const auto repondre = [&](const Demande& d) {
        std::int16_t cases[12];
        Cases(d, cases);
        if (!analyse) {
            analyse = std::make_unique<irokan::engine::Analyse>();
        }
        long surPlateau = 0;
        for (const auto c : cases) {
            surPlateau += c;
        }
        const int besoin = static_cast<int>(std::min<long>(surPlateau, graines));
        if (besoin > pretes) {
            analyse->UtiliserFinales(Finales(besoin));
            comptees = Preparees<irokan::engine::FinalesComptees>(
                besoin, "Tables de finales par décompte", comptees.get());
            analyse->UtiliserFinales(comptees);
            pretes = besoin;
        }
        irokan::engine::LimitesMaitre limites;
        limites.millisecondes = static_cast<std::int32_t>(d.millisecondes);
        const auto r = analyse->Analyser(
            cases, irokan::engine::CompteH(static_cast<std::int16_t>(d.valeurs[12])),
            irokan::engine::CompteC(static_cast<std::int16_t>(d.valeurs[13])),
            static_cast<std::int16_t>(d.sansPrise), irokan::engine::Trait::Haut, limites);
        std::string reponse;
        for (const auto& v : r.coups) {
            reponse += (reponse.empty() ? "" : " ") + Champ(v);
        }
        return reponse;
    };
    const auto refuser = [](const Demande& d) {
        return d.maitre ? PartieFinie(d)
                        : std::string("le niveau doit être M ou M:MILLISECONDES pour l'analyse");
    };
    return RepondreLignes(repondre, refuser);
}

void Totaliser(std::FILE* sortie, const char* titre, const irokan::bench::Score& s)
{
    std::fprintf(sortie, "%s : %d gagnées, %d nulles, %d perdues\n", titre, s.gagnees, s.nulles,
                 s.perdues);
}

int Match(int parties, std::int32_t millisecondes, int graines)
{
    const auto finales = Finales(graines);
    std::printf("Maître (%d ms par coup, finales jusqu'à %d graines) contre niveau 9, %d parties\n",
                int{millisecondes}, finales->Graines(), parties);
    const irokan::bench::Score s =
        irokan::bench::Rencontre({true, millisecondes, 0}, {false, 0, 9}, parties, finales, stdout);
    Totaliser(stdout, "Maître contre niveau 9", s);
    return 0;
}

int Duel(int parties, std::int32_t a, std::int32_t b, int graines)
{
    const auto finales = Finales(graines);
    std::printf("Maître %d ms contre Maître %d ms, %d parties\n", int{a}, int{b}, parties);
    const irokan::bench::Score s =
        irokan::bench::Rencontre({true, a, 0}, {true, b, 0}, parties, finales, stdout);
    const double points = s.gagnees + 0.5 * s.nulles;
    std::printf("Score de Maître %d ms : %.1f sur %d (%.0f %%)\n", int{a}, points, parties,
                parties > 0 ? 100 * points / parties : 0.0);
    const std::string titre =
        "Maître " + std::to_string(a) + " ms contre Maître " + std::to_string(b) + " ms";
    Totaliser(stdout, titre.c_str(), s);
    return 0;
}

// The process's peak resident memory, in kB, as the system counts it.
long PicMemoire()
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.starts_with("VmHWM:")) {
            return std::strtol(ligne.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

int Vitesse(std::int32_t millisecondes, int graines)
{
    using Horloge = std::chrono::steady_clock;
    const auto finales = Finales(graines);
    irokan::engine::Maitre maitre;
    maitre.UtiliserFinales(finales);
    const auto positions = irokan::bench::PositionsBanc();
    std::printf("Maître : %zu positions, %d ms chacune, finales jusqu'à %d graines\n",
                positions.size(), int{millisecondes}, finales->Graines());
    std::uint64_t total = 0;
    double secondes = 0;
    double pire = 0;
    for (std::size_t n = 0; n < positions.size(); ++n) {
        const auto& p = positions[n];
        maitre.Oublier();
        const auto debut = Horloge::now();
        const auto r = maitre.Chercher(p.cases, irokan::engine::CompteH(p.PrisesH),
                                       irokan::engine::CompteC(p.PrisesC), 0,
                                       irokan::engine::Trait::Haut, millisecondes);
        const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
        secondes += duree;
        pire = std::max(pire, duree);
        total += r.positions;
        std::printf("Position %zu : case %d, profondeur %d, valeur %d%s, %llu positions, "
                    "%.0f ms\n",
                    n + 1, int{r.coup}, int{r.profondeur}, int{r.valeur},
                    r.exacte ? " (exacte)" : "", static_cast<unsigned long long>(r.positions),
                    duree * 1000);
    }
    std::printf("Recherche la plus longue : %.0f ms\n", pire * 1000);
    std::printf("Positions par seconde : %.0f\n", secondes > 0 ? total / secondes : 0.0);
    std::printf("Mémoire : table de transposition %.0f Mo, tables de finales %.1f Mo, "
                "processus au plus %.0f Mo\n",
                double(maitre.OctetsTable()) / (1 << 20), double(finales->Octets()) / (1 << 20),
                double(PicMemoire()) / 1024);
    return 0;
}

// The analysis of the middle-game positions of the fixed list (more than 16
// seeds on the board, the opening left out), 5 s each, with Maître and its
// tables in the same process as in the window: the six values and the depth
// completed at 1 s and at 5 s, then the process's peak memory.
int VitesseAnalyse(int graines)
{
    using Horloge = std::chrono::steady_clock;
    const auto finales = Finales(graines);
    irokan::engine::Maitre maitre;
    maitre.UtiliserFinales(finales);
    const auto comptees = Comptees(graines);
    irokan::engine::Analyse analyse;
    analyse.UtiliserFinales(finales);
    analyse.UtiliserFinales(comptees);
    const auto positions = irokan::bench::PositionsBanc();
    std::printf("Analyse : positions de milieu de partie, 1 s et 5 s chacune, finales jusqu'à %d "
                "graines\n",
                finales->Graines());
    const auto texte = [](const irokan::engine::ResultatAnalyse& r) {
        std::string t;
        for (const auto& v : r.coups) {
            std::string champ = Champ(v);
            t += std::string(champ.size() < 4 ? 4 - champ.size() : 0, ' ') + champ;
        }
        return t;
    };
    std::uint64_t total = 0;
    double secondes = 0;
    double arretPire = 0;
    for (std::size_t n = 1; n < positions.size(); ++n) {
        const auto& p = positions[n];
        int surPlateau = 0;
        for (const auto c : p.cases) {
            surPlateau += c;
        }
        if (surPlateau <= irokan::engine::BaseFinales::GrainesLimite) {
            continue;
        }
        // Maître answers first, as in a game, then the analysis starts afresh.
        maitre.Chercher(p.cases, irokan::engine::CompteH(p.PrisesH),
                        irokan::engine::CompteC(p.PrisesC), 0, irokan::engine::Trait::Haut, 1000);
        analyse.Oublier();
        irokan::engine::ResultatAnalyse uneSeconde;
        const auto debut = Horloge::now();
        irokan::engine::LimitesMaitre limites;
        limites.millisecondes = 5000;
        const auto r = analyse.Analyser(
            p.cases, irokan::engine::CompteH(p.PrisesH), irokan::engine::CompteC(p.PrisesC), 0,
            irokan::engine::Trait::Haut, limites, [&](const irokan::engine::ResultatAnalyse& a) {
                if (Horloge::now() - debut <= std::chrono::seconds(1)) {
                    uneSeconde = a;
                }
            });
        const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
        secondes += duree;
        total += r.positions;
        std::printf("Position %2zu (%2d graines) : 1 s %s  profondeur %2d | 5 s %s  profondeur "
                    "%2d%s, %.1f s\n",
                    n + 1, surPlateau, texte(uneSeconde).c_str(), int{uneSeconde.profondeur},
                    texte(r).c_str(), int{r.profondeur}, r.complete ? ", tout exact" : "", duree);

        // How long a stop asked from another thread takes, the analysis
        // being in full swing without a bound of its own.
        std::atomic<bool> arret{false};
        irokan::engine::LimitesMaitre sansBorne;
        sansBorne.millisecondes = 0;
        sansBorne.arret = &arret;
        Horloge::time_point fin;
        std::thread fil([&] {
            analyse.Analyser(p.cases, irokan::engine::CompteH(p.PrisesH),
                             irokan::engine::CompteC(p.PrisesC), 0, irokan::engine::Trait::Haut,
                             sansBorne);
            fin = Horloge::now();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto demande = Horloge::now();
        arret = true;
        fil.join();
        arretPire = std::max(arretPire, std::chrono::duration<double>(fin - demande).count());
    }
    std::printf("Positions par seconde : %.0f\n", secondes > 0 ? total / secondes : 0.0);
    std::printf("Arrêt demandé d'un autre fil : au plus %.2f ms\n", arretPire * 1000);

    // Endgames of 48 seeds, drawn at random within the tables' reach, no
    // move without capture yet: how many have every value exact, and how
    // soon, within the same bound as the window's.
    std::mt19937 hasard(2026);
    const int plafond = std::min(finales->Graines(), comptees->Graines());
    int finalesVues = 0;
    int toutesExactes = 0;
    double pireFinale = 0;
    double sommeFinales = 0;
    for (int essai = 0; essai < 1000 && finalesVues < 300 && plafond >= 2; ++essai) {
        std::int16_t cases[12] = {};
        const int surPlateau = 2 + static_cast<int>(hasard() % static_cast<unsigned>(plafond - 1));
        for (int i = 0; i < surPlateau; ++i) {
            ++cases[hasard() % 12];
        }
        const int prisesC = 24 - static_cast<int>(hasard() % static_cast<unsigned>(surPlateau + 1));
        const int prisesH = 48 - surPlateau - prisesC;
        if ((cases[6] | cases[7] | cases[8] | cases[9] | cases[10] | cases[11]) == 0) {
            continue;
        }
        ++finalesVues;
        irokan::engine::LimitesMaitre limites;
        limites.millisecondes = 5000;
        const auto debut = Horloge::now();
        const auto r =
            analyse.Analyser(cases, irokan::engine::CompteH(static_cast<std::int16_t>(prisesH)),
                             irokan::engine::CompteC(static_cast<std::int16_t>(prisesC)), 0,
                             irokan::engine::Trait::Haut, limites);
        const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
        toutesExactes += r.complete ? 1 : 0;
        pireFinale = std::max(pireFinale, duree);
        sommeFinales += duree;
    }
    std::printf("Finales de 2 à %d graines, aucun coup sans prise : %d positions, %d toutes "
                "exactes, en %.2f ms au plus (%.3f ms en moyenne)\n",
                plafond, finalesVues, toutesExactes, pireFinale * 1000,
                finalesVues > 0 ? sommeFinales * 1000 / finalesVues : 0.0);
    std::printf("Mémoire : Maître %.0f Mo, analyse %.0f Mo, tables de finales %.1f Mo et %.1f Mo "
                "par décompte (les plus grandes lues dans leur fichier), processus au plus %.0f "
                "Mo\n",
                double(maitre.OctetsTable()) / (1 << 20), double(analyse.OctetsTable()) / (1 << 20),
                double(finales->Octets()) / (1 << 20), double(comptees->Octets()) / (1 << 20),
                double(PicMemoire()) / 1024);
    return 0;
}

// Depth of Maître's signature: deep enough to use every part of the search,
// short enough for a test.
constexpr std::int32_t ProfondeurSignature = 12;

int SignatureMaitre()
{
    irokan::engine::Maitre maitre(std::size_t{16} << 20);
    const auto positions = irokan::bench::PositionsBanc();
    std::printf("Maître : %zu positions, profondeur %d, sans tables de finales\n", positions.size(),
                int{ProfondeurSignature});
    irokan::engine::LimitesMaitre limites;
    limites.millisecondes = 0;
    limites.profondeur = ProfondeurSignature;
    std::uint64_t total = 0;
    for (std::size_t n = 0; n < positions.size(); ++n) {
        const auto& p = positions[n];
        maitre.Oublier();
        const auto r = maitre.Chercher(p.cases, irokan::engine::CompteH(p.PrisesH),
                                       irokan::engine::CompteC(p.PrisesC), 0,
                                       irokan::engine::Trait::Haut, limites);
        total += r.positions;
        std::printf("Position %zu : case %d, valeur %d, %llu positions\n", n + 1, int{r.coup},
                    int{r.valeur}, static_cast<unsigned long long>(r.positions));
    }
    std::printf("Positions examinées par Maître : %llu\n", static_cast<unsigned long long>(total));
    return 0;
}

// Both kinds of tables built from nothing, one thread, timed: the processor
// time, which another process's load leaves alone, and the wall time. The
// directory goes afterwards.
int Construction(int graines)
{
    std::error_code e;
    const auto dossier = std::filesystem::temp_directory_path(e) /
                         ("irokan-construction-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dossier, e);
    const auto mesurer = [&](const char* nom, auto& tables) {
        const auto debut = std::chrono::steady_clock::now();
        const std::clock_t processeur = std::clock();
        const auto bilan = tables.Preparer({}, dossier, graines);
        const double calcul = double(std::clock() - processeur) / CLOCKS_PER_SEC;
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        std::printf("%s de 2 à %d graines : %d construites en %.2f s de processeur (%.2f s "
                    "réelles)\n",
                    nom, graines, bilan.construites, calcul, duree.count());
        std::fflush(stdout);
        return bilan.nonEcrit.empty() && bilan.construites == graines - 1 ? calcul : -1.0;
    };
    irokan::engine::BaseFinales finales;
    const double maitre = mesurer("Tables de Maître", finales);
    irokan::engine::FinalesComptees comptees;
    const double analyse = mesurer("Tables de l'analyse", comptees);
    int statut = maitre < 0 || analyse < 0 ? 1 : 0;
    if (statut == 0) {
        std::printf("Construction des tables jusqu'à %d graines : %.2f s de processeur\n", graines,
                    maitre + analyse);
    }
    for (int g = 2; g <= graines; ++g) {
        for (const auto& nom : {irokan::engine::BaseFinales::NomFichier(g),
                                irokan::engine::FinalesComptees::NomFichier(g)}) {
            // Read by parts: a table of 16 seeds takes 222 MB.
            std::ifstream f(dossier / nom, std::ios::binary);
            std::vector<char> tampon(1 << 20);
            std::uint64_t somme = irokan::engine::Fnv1a(nullptr, 0);
            std::size_t octets = 0;
            while (f) {
                f.read(tampon.data(), static_cast<std::streamsize>(tampon.size()));
                const auto lus = static_cast<std::size_t>(f.gcount());
                somme = irokan::engine::Fnv1a(reinterpret_cast<const std::uint8_t*>(tampon.data()),
                                              lus, somme);
                octets += lus;
            }
            if (!f.eof()) {
                statut = 1; // missing, or unreadable
            }
            std::printf("%s %zu %016llx\n", nom.c_str(), octets,
                        static_cast<unsigned long long>(somme));
        }
    }
    std::filesystem::remove_all(dossier, e);
    return statut;
}

int Usage()
{
    std::cerr << "usage : irokan-bench [--stdin | --analyse | --analyse-vitesse | --match N |\n"
                 "                      --duel N A B | --vitesse | --signature-maitre |\n"
                 "                      --construction]\n"
                 "                      [--temps MS] [--finales N]\n"
                 "  sans argument : mesure le moteur sur la liste fixe de positions\n"
                 "  --stdin : lit des lignes de 15 nombres (cases 0 à 11, PrisesH, PrisesC,\n"
                 "            niveau) et écrit pour chacune « case positions » ; M ou M:MS\n"
                 "            au lieu du niveau fait répondre Maître\n"
                 "  --analyse : mêmes lignes, niveau M ou M:MS ; écrit la valeur des cases\n"
                 "              6 à 11 (« - » injouable, « = » exacte)\n"
                 "  --analyse-vitesse : l'analyse sur les positions de milieu de partie\n"
                 "  --match N : N parties de Maître contre le niveau 9\n"
                 "  --duel N A B : N parties de Maître A ms contre Maître B ms\n"
                 "  --vitesse : positions par seconde et mémoire de Maître\n"
                 "  --signature-maitre : Maître à profondeur fixe sur la liste fixe\n"
                 "  --construction : construit les tables jusqu'à N graines et les mesure\n"
                 "  --temps MS : temps de Maître par coup (1000 par défaut)\n"
                 "  --finales N : tables de finales jusqu'à N graines (0 : aucune)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        return Banc();
    }
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string_view commande;
    std::vector<long> nombres; // the command's own numbers
    long millisecondes = 1000;
    long graines = irokan::engine::BaseFinales::GrainesLimite;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto option = args[i];
        long* cible = nullptr;
        long plafond = 0;
        if (option == "--temps") {
            cible = &millisecondes;
            plafond = 3600000;
        } else if (option == "--finales") {
            cible = &graines;
            plafond = irokan::engine::BaseFinales::GrainesLimite;
        } else if (commande.empty() && option.starts_with("--")) {
            commande = option;
            const std::size_t attendus = option == "--match" ? 1 : option == "--duel" ? 3 : 0;
            for (std::size_t k = 0; k < attendus; ++k) {
                long v = 0;
                if (i + 1 >= args.size() ||
                    !LireEntier(args[i + 1], "le nombre", 1000000, v).empty()) {
                    return Usage();
                }
                nombres.push_back(v);
                ++i;
            }
            continue;
        } else {
            return Usage();
        }
        if (i + 1 >= args.size() ||
            !LireEntier(args[i + 1], "le nombre", plafond, *cible).empty()) {
            return Usage();
        }
        ++i;
    }
    const auto ms = static_cast<std::int32_t>(millisecondes);
    const int g = static_cast<int>(graines);
    if (commande == "--stdin") {
        return Analyse(g);
    }
    if (commande == "--analyse") {
        return AnalyserLignes(g);
    }
    if (commande == "--analyse-vitesse") {
        return VitesseAnalyse(g);
    }
    if (commande == "--match") {
        return Match(static_cast<int>(nombres[0]), ms, g);
    }
    if (commande == "--duel") {
        return Duel(static_cast<int>(nombres[0]), static_cast<std::int32_t>(nombres[1]),
                    static_cast<std::int32_t>(nombres[2]), g);
    }
    if (commande == "--vitesse") {
        return Vitesse(ms, g);
    }
    if (commande == "--signature-maitre") {
        return SignatureMaitre();
    }
    if (commande == "--construction") {
        return Construction(g);
    }
    return Usage();
}
