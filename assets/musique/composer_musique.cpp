// irokan-musique: composes "africa.mid", the background piece of Irokan, and
// writes it as a Standard MIDI File (format 1) into the directory given as its
// only argument.
//
// The piece is written here note by note so that the program ships a tune of
// its own, rebuilt identically at every build. It is a West African flavoured
// piece in 12/8, dotted crotchet at 100 per minute (one bar: 2.4 s):
//   intro (4 bars): bell and shaker, then the drums, then bass and balafon;
//   A (8 bars):     a kalimba calls, a chorus answers (G, C, D, G);
//   B (8 bars):     a second call and answer over E minor, C, D;
//   A' (8 bars):    A again, the kalimba echoing the chorus an octave above;
//   ending (3 bars): a last call, a last answer and a closing chord.
// 31 bars, 74.4 s. The melodies keep to the G major pentatonic scale.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int TicksParNoire = 480;
constexpr int Croche = TicksParNoire / 2;
constexpr int CrochesParMesure = 12;
constexpr int TicksParMesure = Croche * CrochesParMesure;
// A dotted crotchet, the beat of 12/8, at 100 per minute: 0.6 s a beat.
constexpr std::uint32_t MicrosecondesParNoire = 400000;

// General MIDI programs, numbered from 0 as they are sent.
constexpr int ProgrammeContrebasse = 32;
constexpr int ProgrammeMarimba = 12;
constexpr int ProgrammeKalimba = 108;
constexpr int ProgrammeVoix = 53;

// General MIDI percussion keys (channel 10).
constexpr int GrosseCaisse = 35;
constexpr int BongoAigu = 60;
constexpr int BongoGrave = 61;
constexpr int CongaAiguEtouffee = 62;
constexpr int CongaAiguOuverte = 63;
constexpr int CongaGrave = 64;
constexpr int AgogoAigu = 67;
constexpr int AgogoGrave = 68;
constexpr int Cabasa = 69;

constexpr int CanalPercussions = 9;
constexpr int CanalBasse = 0;
constexpr int CanalBalafon = 1;
constexpr int CanalKalimba = 2;
constexpr int CanalVoix = 3;

// Note names used by the melodies (octave 4 holds middle C, 60).
constexpr int Do2 = 36, Re2 = 38, Mi2 = 40, Sol2 = 43;
constexpr int Mi4 = 64, Sol4 = 67, La4 = 69, Si4 = 71;
constexpr int Re5 = 74, Mi5 = 76, Sol5 = 79, La5 = 81;

// One MIDI event at an absolute tick. At the same tick, settings come before
// note-offs and note-offs before note-ons, so that a note repeated back to
// back is released before it is struck again.
struct Evenement
{
    std::uint32_t tick;
    int ordre;
    std::vector<std::uint8_t> octets;
};

void EcrireLongueurVariable(std::vector<std::uint8_t>& sortie, std::uint32_t valeur)
{
    std::uint8_t groupes[5];
    int n = 0;
    do {
        groupes[n++] = static_cast<std::uint8_t>(valeur & 0x7F);
        valeur >>= 7;
    } while (valeur != 0);
    while (n > 1)
        sortie.push_back(static_cast<std::uint8_t>(groupes[--n] | 0x80));
    sortie.push_back(groupes[0]);
}

void EcrireGrandBoutiste(std::vector<std::uint8_t>& sortie, std::uint32_t valeur, int octets)
{
    for (int i = octets - 1; i >= 0; --i)
        sortie.push_back(static_cast<std::uint8_t>((valeur >> (8 * i)) & 0xFF));
}

class Piste
{
public:
    explicit Piste(const std::string& nom) { Meta(0, 0x03, {nom.begin(), nom.end()}); }

    void Meta(std::uint32_t tick, std::uint8_t type, const std::vector<std::uint8_t>& donnees)
    {
        std::vector<std::uint8_t> octets{0xFF, type};
        EcrireLongueurVariable(octets, static_cast<std::uint32_t>(donnees.size()));
        octets.insert(octets.end(), donnees.begin(), donnees.end());
        evenements_.push_back({tick, 0, octets});
    }

    void Programme(int canal, int programme)
    {
        evenements_.push_back({0, 1, {Statut(0xC0, canal), Octet(programme)}});
    }

    void Controle(int canal, int controleur, int valeur)
    {
        evenements_.push_back({0, 1, {Statut(0xB0, canal), Octet(controleur), Octet(valeur)}});
    }

    void Note(std::uint32_t tick, std::uint32_t duree, int canal, int hauteur, int velocite)
    {
        velocite = std::clamp(velocite, 1, 127);
        evenements_.push_back({tick, 3, {Statut(0x90, canal), Octet(hauteur), Octet(velocite)}});
        evenements_.push_back({tick + duree, 2, {Statut(0x80, canal), Octet(hauteur), 0x40}});
    }

    // The whole MTrk chunk, closed by its end-of-track event at tick `fin`.
    std::vector<std::uint8_t> Encoder(std::uint32_t fin) const
    {
        std::vector<Evenement> tries = evenements_;
        std::stable_sort(tries.begin(), tries.end(), [](const Evenement& a, const Evenement& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.ordre < b.ordre;
        });
        std::vector<std::uint8_t> corps;
        std::uint32_t precedent = 0;
        for (const Evenement& e : tries) {
            EcrireLongueurVariable(corps, e.tick - precedent);
            corps.insert(corps.end(), e.octets.begin(), e.octets.end());
            precedent = e.tick;
        }
        EcrireLongueurVariable(corps, fin - precedent);
        corps.insert(corps.end(), {0xFF, 0x2F, 0x00});

        std::vector<std::uint8_t> bloc{'M', 'T', 'r', 'k'};
        EcrireGrandBoutiste(bloc, static_cast<std::uint32_t>(corps.size()), 4);
        bloc.insert(bloc.end(), corps.begin(), corps.end());
        return bloc;
    }

    std::uint32_t DernierTick() const
    {
        std::uint32_t dernier = 0;
        for (const Evenement& e : evenements_)
            dernier = std::max(dernier, e.tick);
        return dernier;
    }

private:
    static std::uint8_t Statut(int type, int canal)
    {
        return static_cast<std::uint8_t>(type | canal);
    }
    static std::uint8_t Octet(int valeur) { return static_cast<std::uint8_t>(valeur & 0x7F); }

    std::vector<Evenement> evenements_;
};

// A fixed small generator: the velocities breathe a little, as a hand
// player's would, yet every build writes the same bytes.
class Souffle
{
public:
    int Varier(int velocite, int ecart)
    {
        etat_ = etat_ * 1103515245u + 12345u;
        const int tirage =
            static_cast<int>((etat_ >> 16) % static_cast<std::uint32_t>(2 * ecart + 1));
        return velocite + tirage - ecart;
    }

private:
    std::uint32_t etat_ = 20240611u;
};

enum class Accord { Sol, Do, Re, Mim };

// Bass root (octave 2) and the balafon's five chord tones, low to high.
int Fondamentale(Accord a)
{
    switch (a) {
    case Accord::Sol:
        return Sol2;
    case Accord::Do:
        return Do2;
    case Accord::Re:
        return Re2;
    case Accord::Mim:
        return Mi2;
    }
    return Sol2;
}

std::vector<int> TonsDuBalafon(Accord a)
{
    switch (a) {
    case Accord::Sol:
        return {55, 59, 62, 67, 71};
    case Accord::Do:
        return {55, 60, 64, 67, 72};
    case Accord::Re:
        return {57, 62, 66, 69, 74};
    case Accord::Mim:
        return {55, 59, 64, 67, 71};
    }
    return {55, 59, 62, 67, 71};
}

// One note of a melody, placed in eighths from the start of its bar.
struct NoteMelodie
{
    int croche;
    int duree;
    int hauteur;
};
using Phrase = std::vector<NoteMelodie>; // one bar

// The calls of the kalimba and the answers of the chorus, bar by bar.
const Phrase AppelA1 = {{0, 2, Re5}, {2, 1, Mi5}, {3, 2, Sol5}, {5, 1, Mi5},
                        {6, 3, Re5}, {9, 2, Si4}, {11, 1, Re5}};
const Phrase AppelA2 = {{0, 2, Mi5},  {2, 1, Re5}, {3, 2, Si4}, {5, 1, La4},
                        {6, 2, Sol4}, {8, 1, La4}, {9, 3, Si4}};
const Phrase AppelA3 = {{0, 2, Re5},  {2, 1, Mi5}, {3, 2, Sol5}, {5, 1, La5},
                        {6, 3, Sol5}, {9, 2, Mi5}, {11, 1, Re5}};
const Phrase AppelA4 = {{0, 2, Mi5}, {2, 1, Sol5}, {3, 2, Mi5},
                        {5, 1, Re5}, {6, 3, Si4},  {9, 3, La4}};
const Phrase ReponseA1 = {{0, 3, La4}, {3, 2, La4}, {5, 1, Si4}, {6, 3, Re5}, {9, 3, La4}};
const Phrase ReponseA2 = {{0, 2, Si4}, {2, 1, La4}, {3, 6, Sol4}};
const Phrase ReponseA3 = {{0, 3, La4}, {3, 2, Si4}, {5, 1, Re5}, {6, 3, Mi5}, {9, 3, Re5}};
const Phrase ReponseA4 = {{0, 2, Si4}, {2, 1, La4}, {3, 2, Sol4}, {5, 1, Mi4}, {6, 6, Sol4}};

const Phrase AppelB1 = {{0, 1, Si4}, {1, 1, Si4}, {2, 1, Re5}, {3, 3, Mi5},
                        {6, 1, Re5}, {7, 1, Si4}, {8, 1, Re5}, {9, 3, Mi5}};
const Phrase AppelB2 = {{0, 2, Sol5}, {2, 1, Mi5},  {3, 2, Re5}, {5, 1, Si4},
                        {6, 2, La4},  {8, 1, Sol4}, {9, 3, Mi4}};
const Phrase AppelB4 = {{0, 2, Sol5}, {2, 1, La5}, {3, 2, Sol5},
                        {5, 1, Mi5},  {6, 3, Re5}, {9, 3, Mi5}};
const Phrase ReponseB1 = {{0, 3, Re5}, {3, 2, Mi5}, {5, 1, Re5}, {6, 3, La4}, {9, 3, Si4}};
const Phrase ReponseB2 = {{0, 6, Sol4}};
const Phrase ReponseB3 = {{0, 3, Re5}, {3, 2, Mi5}, {5, 1, Re5},
                          {6, 2, Si4}, {8, 1, La4}, {9, 3, La4}};
const Phrase ReponseB4 = {{0, 6, La4}};

const Phrase AppelFin = {{0, 2, Re5}, {2, 1, Mi5}, {3, 2, Sol5},
                         {5, 1, Mi5}, {6, 3, Re5}, {9, 3, Si4}};
const Phrase ReponseFin = {{0, 3, La4}, {3, 3, Si4}, {6, 6, La4}};

// How much of the drum ensemble plays in a bar.
enum class Tambours { Cloche, SansBongos, Tous, Accord };

struct Mesure
{
    Accord accord;
    Tambours tambours;
    bool basse;
    bool balafon;
    bool variante;  // the balafon's second pattern (section B)
    bool roulement; // a drum fill over the second half of the bar
    const Phrase* kalimba;
    const Phrase* voix;
    bool echo; // the kalimba doubles the chorus an octave above
};

std::vector<Mesure> Forme()
{
    using A = Accord;
    using T = Tambours;
    std::vector<Mesure> forme;
    // Intro: the bell alone, then the drums, then bass and balafon.
    forme.push_back({A::Sol, T::Cloche, false, false, false, false, nullptr, nullptr, false});
    forme.push_back({A::Sol, T::SansBongos, false, false, false, false, nullptr, nullptr, false});
    forme.push_back({A::Do, T::Tous, true, true, false, false, nullptr, nullptr, false});
    forme.push_back({A::Re, T::Tous, true, true, false, true, nullptr, nullptr, false});

    auto sectionA = [&forme](bool echo, bool roulementFinal) {
        const Accord accords[8] = {A::Sol, A::Do, A::Re, A::Sol, A::Sol, A::Do, A::Re, A::Sol};
        const Phrase* appels[8] = {&AppelA1, &AppelA2, nullptr, nullptr,
                                   &AppelA3, &AppelA4, nullptr, nullptr};
        const Phrase* reponses[8] = {nullptr, nullptr, &ReponseA1, &ReponseA2,
                                     nullptr, nullptr, &ReponseA3, &ReponseA4};
        for (int i = 0; i < 8; ++i)
            forme.push_back({accords[i], T::Tous, true, true, false, roulementFinal && i == 7,
                             appels[i], reponses[i], echo});
    };

    sectionA(false, true);

    // B: lighter drums for its first half, a second balafon pattern.
    const Accord accordsB[8] = {A::Mim, A::Do, A::Re, A::Sol, A::Mim, A::Do, A::Re, A::Re};
    // The second call of B begins as the first one and ends higher.
    const Phrase* appelsB[8] = {&AppelB1, &AppelB2, nullptr, nullptr,
                                &AppelB1, &AppelB4, nullptr, nullptr};
    const Phrase* reponsesB[8] = {nullptr, nullptr, &ReponseB1, &ReponseB2,
                                  nullptr, nullptr, &ReponseB3, &ReponseB4};
    for (int i = 0; i < 8; ++i)
        forme.push_back({accordsB[i], i < 4 ? T::SansBongos : T::Tous, true, true, true, i == 7,
                         appelsB[i], reponsesB[i], false});

    sectionA(true, false);

    // Ending: a last call and answer, a fill, and the closing chord.
    forme.push_back({A::Do, T::Tous, true, true, false, false, &AppelFin, nullptr, false});
    forme.push_back({A::Re, T::Tous, true, true, false, true, nullptr, &ReponseFin, true});
    forme.push_back({A::Sol, T::Accord, false, false, false, false, nullptr, nullptr, false});
    return forme;
}

// The diatonic third below a note of G major, sung by the chorus's second
// voice: the chorus answers in parallel thirds.
int TierceDessous(int hauteur)
{
    static const int gamme[7] = {7, 9, 11, 0, 2, 4, 6}; // G A B C D E F#
    const int classe = hauteur % 12;
    int degre = 0;
    while (degre < 7 && gamme[degre] != classe)
        ++degre;
    if (degre == 7) return hauteur - 3;
    const int cible = gamme[(degre + 5) % 7];
    int ecart = (classe - cible + 12) % 12;
    return hauteur - ecart;
}

void Percussions(Piste& piste, Souffle& souffle, std::uint32_t debut, const Mesure& m)
{
    auto frappe = [&](int croche, int touche, int velocite) {
        piste.Note(debut + static_cast<std::uint32_t>(croche * Croche), Croche - 20,
                   CanalPercussions, touche, souffle.Varier(velocite, 6));
    };

    if (m.tambours == Tambours::Accord) {
        frappe(0, GrosseCaisse, 100);
        frappe(0, CongaGrave, 105);
        frappe(0, AgogoGrave, 95);
        frappe(0, Cabasa, 70);
        return;
    }

    // The bell keeps the time line of 12/8: seven strokes over twelve pulses.
    const int cloche[7] = {0, 2, 4, 5, 7, 9, 11};
    for (int c : cloche)
        frappe(c, c == 0 ? AgogoGrave : AgogoAigu, c == 0 ? 90 : 72);
    for (int c = 0; c < CrochesParMesure; ++c)
        frappe(c, Cabasa, c % 3 == 0 ? 62 : 42);
    if (m.tambours == Tambours::Cloche) return;

    frappe(0, GrosseCaisse, 92);
    frappe(6, GrosseCaisse, 80);
    const int fin = m.roulement ? 6 : CrochesParMesure;
    for (int c : {0, 5, 6})
        if (c < fin) frappe(c, CongaGrave, c == 0 ? 96 : 80);
    for (int c : {3, 9, 10})
        if (c < fin) frappe(c, CongaAiguOuverte, c == 10 ? 70 : 86);
    for (int c : {2, 8})
        if (c < fin) frappe(c, CongaAiguEtouffee, 58);

    if (m.tambours == Tambours::Tous) {
        for (int c : {4, 11})
            if (c < fin) frappe(c, BongoAigu, 78);
        for (int c : {1, 7})
            if (c < fin) frappe(c, BongoGrave, 66);
    }

    if (m.roulement) {
        // A rising fill from the high bongo down to the low conga, louder
        // at every stroke, leading into the next section.
        const int touches[6] = {BongoAigu,        BongoAigu,        BongoGrave,
                                CongaAiguOuverte, CongaAiguOuverte, CongaGrave};
        for (int i = 0; i < 6; ++i)
            frappe(6 + i, touches[i], 70 + 7 * i);
    }
}

void Basse(Piste& piste, Souffle& souffle, std::uint32_t debut, const Mesure& m)
{
    if (!m.basse) return;
    const int r = Fondamentale(m.accord);
    // Root, a pick-up on the fifth, the octave on the third beat: the
    // long-short swing of 12/8.
    const NoteMelodie motif[6] = {{0, 3, r},      {4, 1, r + 7}, {5, 1, r},
                                  {6, 2, r + 12}, {9, 2, r + 7}, {11, 1, r}};
    for (const NoteMelodie& n : motif)
        piste.Note(debut + static_cast<std::uint32_t>(n.croche * Croche),
                   static_cast<std::uint32_t>(n.duree * Croche - 30), CanalBasse, n.hauteur,
                   souffle.Varier(n.croche % 3 == 0 ? 100 : 82, 5));
}

void Balafon(Piste& piste, Souffle& souffle, std::uint32_t debut, const Mesure& m)
{
    if (!m.balafon) return;
    const std::vector<int> tons = TonsDuBalafon(m.accord);
    // Indices into the five chord tones, -1 for a rest.
    const int motifA[12] = {1, 3, 2, -1, 3, 2, 0, 3, 2, 4, 3, 2};
    const int motifB[12] = {0, -1, 2, 3, -1, 2, 1, -1, 2, 4, 2, -1};
    const int* motif = m.variante ? motifB : motifA;
    for (int c = 0; c < CrochesParMesure; ++c) {
        if (motif[c] < 0) continue;
        piste.Note(debut + static_cast<std::uint32_t>(c * Croche), Croche, CanalBalafon,
                   tons[static_cast<std::size_t>(motif[c])],
                   souffle.Varier(c % 3 == 0 ? 74 : 56, 5));
    }
}

void JouerPhrase(Piste& piste, Souffle& souffle, std::uint32_t debut, const Phrase& phrase,
                 int canal, int decalage, int velocite)
{
    for (const NoteMelodie& n : phrase)
        piste.Note(debut + static_cast<std::uint32_t>(n.croche * Croche),
                   static_cast<std::uint32_t>(n.duree * Croche - 20), canal, n.hauteur + decalage,
                   souffle.Varier(velocite, 5));
}

std::vector<std::uint8_t> Composer()
{
    const std::vector<Mesure> forme = Forme();
    const std::uint32_t fin = static_cast<std::uint32_t>(forme.size()) * TicksParMesure;

    Piste chef("Africa");
    const std::string auteur = "Irokan";
    chef.Meta(0, 0x02, {auteur.begin(), auteur.end()});
    {
        std::vector<std::uint8_t> tempo;
        EcrireGrandBoutiste(tempo, MicrosecondesParNoire, 3);
        chef.Meta(0, 0x51, tempo);
    }
    // 12/8, a metronome click every dotted crotchet (36 MIDI clocks).
    chef.Meta(0, 0x58, {12, 3, 36, 8});
    chef.Meta(0, 0x59, {1, 0}); // G major

    Piste percussions("Percussions");
    Piste basse("Basse");
    Piste balafon("Balafon");
    Piste kalimba("Kalimba");
    Piste voix("Choeur");

    struct Reglage
    {
        Piste* piste;
        int canal;
        int programme; // -1: the drum kit of channel 10 needs none
        int volume;
        int panoramique;
        int reverberation;
    };
    const Reglage reglages[5] = {
        {&percussions, CanalPercussions, -1, 100, 64, 30},
        {&basse, CanalBasse, ProgrammeContrebasse, 100, 60, 20},
        {&balafon, CanalBalafon, ProgrammeMarimba, 115, 40, 45},
        {&kalimba, CanalKalimba, ProgrammeKalimba, 120, 84, 55},
        {&voix, CanalVoix, ProgrammeVoix, 88, 70, 70},
    };
    for (const Reglage& r : reglages) {
        if (r.programme >= 0) r.piste->Programme(r.canal, r.programme);
        r.piste->Controle(r.canal, 7, r.volume);
        r.piste->Controle(r.canal, 10, r.panoramique);
        r.piste->Controle(r.canal, 91, r.reverberation);
    }

    Souffle souffle;
    for (std::size_t i = 0; i < forme.size(); ++i) {
        const Mesure& m = forme[i];
        const std::uint32_t debut = static_cast<std::uint32_t>(i) * TicksParMesure;
        Percussions(percussions, souffle, debut, m);
        Basse(basse, souffle, debut, m);
        Balafon(balafon, souffle, debut, m);
        if (m.kalimba) JouerPhrase(kalimba, souffle, debut, *m.kalimba, CanalKalimba, 0, 104);
        if (m.voix) {
            JouerPhrase(voix, souffle, debut, *m.voix, CanalVoix, 0, 92);
            Phrase harmonie = *m.voix;
            for (NoteMelodie& n : harmonie)
                n.hauteur = TierceDessous(n.hauteur);
            JouerPhrase(voix, souffle, debut, harmonie, CanalVoix, 0, 74);
            if (m.echo) JouerPhrase(kalimba, souffle, debut, *m.voix, CanalKalimba, 12, 80);
        }
        if (m.tambours == Tambours::Accord) {
            // The closing chord rings for the whole last bar.
            const std::uint32_t tenue = TicksParMesure - Croche;
            basse.Note(debut, tenue, CanalBasse, Sol2, 105);
            for (int h : {55, 59, 62, 67})
                balafon.Note(debut, Croche * 2, CanalBalafon, h, 80);
            for (int h : {Re5, Sol5})
                kalimba.Note(debut, tenue, CanalKalimba, h, 100);
            for (int h : {Sol4, Si4, Re5})
                voix.Note(debut, tenue, CanalVoix, h, h == Sol4 ? 92 : 76);
        }
    }

    std::vector<std::uint8_t> fichier{'M', 'T', 'h', 'd'};
    EcrireGrandBoutiste(fichier, 6, 4);
    EcrireGrandBoutiste(fichier, 1, 2); // format 1: simultaneous tracks
    EcrireGrandBoutiste(fichier, 6, 2);
    EcrireGrandBoutiste(fichier, TicksParNoire, 2);
    for (const Piste* p : {&chef, &percussions, &basse, &balafon, &kalimba, &voix}) {
        // Every note must be over before the tracks end together.
        if (p->DernierTick() > fin) return {};
        const std::vector<std::uint8_t> bloc = p->Encoder(fin);
        fichier.insert(fichier.end(), bloc.begin(), bloc.end());
    }
    return fichier;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPERTOIRE\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint8_t> octets = Composer();
    if (octets.empty()) {
        std::fprintf(stderr, "irokan-musique: une note dépasse la fin du morceau\n");
        return 1;
    }
    const std::filesystem::path chemin = std::filesystem::path(argv[1]) / "africa.mid";
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    sortie.write(reinterpret_cast<const char*>(octets.data()),
                 static_cast<std::streamsize>(octets.size()));
    if (!sortie) {
        std::fprintf(stderr, "irokan-musique: impossible d'écrire %s\n", chemin.c_str());
        return 1;
    }
    return 0;
}
