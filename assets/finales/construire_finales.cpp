// irokan-finales DOSSIER N: writes into DOSSIER the endgame tables for 2 to N
// seeds that it does not already hold in a sound state, Maître's and the
// analysis's. The build runs it for the small tables; Maître's bigger ones
// are built by the program at first use.
//
// irokan-finales --decomptes DOSSIER N [LECTURE]: the analysis's tables only,
// those that LECTURE does not already hold written into DOSSIER. The window
// runs it in a process of its own, at a low priority, to build the big ones
// without the memory they take to build weighing on it; it stops cleanly,
// leaving only finished tables, when told to terminate, and within a second
// at most. Run by the window (IROKAN_FENETRE holds the window's process
// id), it stops when the window goes, however it goes, and tells its
// progress on stdout, one line "progression N" per thousandth.
//
// One builder at a time per cache: a copy that finds another building
// waits for it, then reads what it built and builds the rest.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

#include "engine/fichiertable.h"
#include "engine/finales.h"
#include "engine/finalescomptees.h"

namespace {

volatile std::sig_atomic_t arreter = 0;

// A clean stop removes the table being written, which takes a moment; one
// that takes longer than a second is cut short, the next run clearing
// what is left.
void Arreter(int)
{
    arreter = 1;
    alarm(1);
}

// Without SA_RESTART: a wait for another builder's lock ends with the signal.
void Intercepter(int signal)
{
    struct sigaction action = {};
    action.sa_handler = Arreter;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

pid_t fenetre = 0; // the window that runs this process, or 0

// The window is gone when this process has another parent now: the system
// tells it with SIGTERM, and a window that went before that could be asked
// for is seen here.
bool FenetrePartie()
{
    return fenetre != 0 && getppid() != fenetre;
}

void SuivreLaFenetre()
{
    const char* pid = std::getenv("IROKAN_FENETRE");
    if (pid == nullptr) {
        return;
    }
    int valeur = 0;
    const std::string_view texte(pid);
    if (std::from_chars(texte.data(), texte.data() + texte.size(), valeur).ec != std::errc{} ||
        valeur <= 1) {
        return;
    }
    fenetre = valeur;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (FenetrePartie()) {
        arreter = 1; // gone before it could be followed
    }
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

// What the window reads of the progress; by hand, nothing.
bool Avancer(double fraction)
{
    static int dernier = -1;
    const int milliemes = static_cast<int>(fraction * 1000);
    if (fenetre != 0 && milliemes != dernier) {
        dernier = milliemes;
        std::printf("progression %d\n", milliemes);
        std::fflush(stdout);
    }
    return !arreter && !FenetrePartie();
}

template <class Tables>
bool Preparer(const std::vector<std::filesystem::path>& lecture, const char* dossier, int graines,
              const char* libelle, const char* verrou = nullptr)
{
    Tables base;
    auto bilan = base.Preparer(lecture, dossier, graines, Avancer);
    // Another copy builds the analysis's tables (`verrou`, its builders'
    // lock): once it is done, what it built is read and the rest built here.
    while (verrou != nullptr && bilan.occupee && !arreter && !FenetrePartie()) {
        irokan::engine::VerrouConstruction attente;
        if (attente.Prendre(dossier, verrou, true) !=
            irokan::engine::VerrouConstruction::Etat::Pris) {
            break;
        }
        attente.Rendre();
        bilan = base.Preparer(lecture, dossier, graines, Avancer);
    }
    if (verrou != nullptr && bilan.occupee) {
        return false; // stopped while waiting
    }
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
    Intercepter(SIGTERM);
    Intercepter(SIGINT);
    int graines = 0;
    if (argc >= 2 && std::string_view(argv[1]) == "--decomptes") {
        if ((argc != 4 && argc != 5) || !Nombre(argv[3], graines)) {
            return Usage();
        }
        SuivreLaFenetre();
        // Beside a game being played: the player's moves come first.
        if (nice(10) == -1) {
            // Keeps its priority: slower for the others, still correct.
        }
        std::vector<std::filesystem::path> lecture;
        if (argc == 5) {
            lecture.emplace_back(argv[4]);
        }
        return Preparer<irokan::engine::FinalesComptees>(
                   lecture, argv[2], graines, "Tables de finales par décompte", "comptes.verrou")
                   ? 0
                   : 1;
    }
    if (argc != 3 || !Nombre(argv[2], graines)) {
        return Usage();
    }
    const bool ok =
        Preparer<irokan::engine::BaseFinales>({}, argv[1], graines, "Tables de finales") &&
        Preparer<irokan::engine::FinalesComptees>(
            {}, argv[1], graines, "Tables de finales par décompte", "comptes.verrou");
    return ok ? 0 : 1;
}
