// The composed piece "africa.mid": a well-formed Standard MIDI File of the
// right length and make-up, rebuilt identically, and audible from its first
// bar to its last once rendered through FluidSynth with the real soundfont.

#include "lecturesmf.h"
#include "platform/cheminsconstruction.h"
#include "platform/lecteurmidi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fluidsynth.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using irokan::tests::FichierSmf;
using irokan::tests::LireOctets;
using irokan::tests::LireSmf;

constexpr int CanalPercussions = 9;

// A private scratch directory, removed with everything in it.
class RepertoireTemporaire
{
public:
    RepertoireTemporaire()
    {
        std::string modele =
            (std::filesystem::temp_directory_path() / "irokan-musique-XXXXXX").string();
        if (mkdtemp(modele.data())) chemin_ = modele;
    }
    ~RepertoireTemporaire()
    {
        if (!chemin_.empty()) {
            std::error_code ignore;
            std::filesystem::remove_all(chemin_, ignore);
        }
    }
    const std::filesystem::path& Chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

FichierSmf Africa()
{
    return LireSmf(LireOctets(irokan::chemins::AfricaMid));
}

TEST(AfricaMid, EstUnFichierMidiStandardBienForme)
{
    const std::vector<std::uint8_t> octets = LireOctets(irokan::chemins::AfricaMid);
    ASSERT_FALSE(octets.empty()) << irokan::chemins::AfricaMid;
    const FichierSmf f = LireSmf(octets);
    ASSERT_EQ(f.erreur, "");
    EXPECT_EQ(f.format, 1);
    EXPECT_GE(f.nombrePistes, 4); // the tempo track and at least three voices
    ASSERT_EQ(static_cast<int>(f.pistes.size()), f.nombrePistes);
    EXPECT_GT(f.division, 0);
    EXPECT_LT(f.division, 0x8000); // ticks per crotchet, not SMPTE time
    EXPECT_EQ(f.octetsApresPistes, 0u);
    for (std::size_t i = 0; i < f.pistes.size(); ++i) {
        const auto& p = f.pistes[i];
        SCOPED_TRACE("piste " + std::to_string(i));
        EXPECT_EQ(p.octetsLus, p.longueurDeclaree);
        EXPECT_TRUE(p.finDePiste);
        EXPECT_FALSE(p.evenementApresFin);
        EXPECT_EQ(p.notesNonRelachees, 0);
        for (const auto& n : p.notes)
            EXPECT_LE(n.fin, p.tickFin) << "note " << n.hauteur << " à " << n.debut;
    }
    ASSERT_FALSE(f.tempos.empty());
    EXPECT_EQ(f.tempos.begin()->first, 0u); // the tempo is set from the start
}

TEST(AfricaMid, DureEntreTrenteSecondesEtDeuxMinutes)
{
    const FichierSmf f = Africa();
    ASSERT_EQ(f.erreur, "");
    const double duree = f.DureeSecondes();
    EXPECT_GE(duree, 30.0);
    EXPECT_LE(duree, 120.0);

    // The music goes on to the end: no long silence is left before it.
    std::uint32_t derniereNote = 0;
    for (const auto& p : f.pistes)
        for (const auto& n : p.notes)
            derniereNote = std::max(derniereNote, n.debut);
    const double apresDerniereNote =
        duree * (1.0 - static_cast<double>(derniereNote) / f.DernierTick());
    EXPECT_LT(apresDerniereNote, 5.0);
}

TEST(AfricaMid, JoueDesPercussionsEtDesInstrumentsMelodiques)
{
    const FichierSmf f = Africa();
    ASSERT_EQ(f.erreur, "");
    std::set<int> touchesPercussion;
    std::set<int> canauxMelodiques;
    std::set<int> programmes;
    for (const auto& p : f.pistes) {
        for (const auto& n : p.notes) {
            if (n.canal == CanalPercussions)
                touchesPercussion.insert(n.hauteur);
            else
                canauxMelodiques.insert(n.canal);
        }
        for (const auto& [canal, programme] : p.programmes)
            programmes.insert(programme);
    }
    EXPECT_GE(touchesPercussion.size(), 4u);
    EXPECT_GE(canauxMelodiques.size(), 2u);
    // Every melodic channel chooses its instrument.
    EXPECT_GE(programmes.size(), canauxMelodiques.size());
    // The tune is carried by a kalimba (GM 109) or a marimba (GM 13).
    EXPECT_TRUE(programmes.count(108) || programmes.count(12));
}

TEST(AfricaMid, LaCompositionEstReproductible)
{
    const std::vector<std::uint8_t> construit = LireOctets(irokan::chemins::AfricaMid);
    ASSERT_FALSE(construit.empty());
    for (int fois = 0; fois < 2; ++fois) {
        RepertoireTemporaire rep;
        ASSERT_FALSE(rep.Chemin().empty());
        const std::string commande =
            std::string("'") + irokan::chemins::Compositeur + "' '" + rep.Chemin().string() + "'";
        ASSERT_EQ(std::system(commande.c_str()), 0);
        EXPECT_EQ(LireOctets((rep.Chemin() / "africa.mid").string()), construit);
    }
}

TEST(AfricaMid, RenduHorsLigneSonneDuDebutALaFin)
{
    const FichierSmf f = Africa();
    ASSERT_EQ(f.erreur, "");
    const double duree = f.DureeSecondes();
    RepertoireTemporaire rep;
    ASSERT_FALSE(rep.Chemin().empty());
    const std::string brut = (rep.Chemin() / "africa.raw").string();

    // Rendered exactly as the player control sets the synthesizer up, into a
    // raw file of 16-bit little-endian stereo frames.
    fluid_settings_t* reglages = new_fluid_settings();
    ASSERT_NE(reglages, nullptr);
    fluid_settings_setstr(reglages, "audio.file.name", brut.c_str());
    fluid_settings_setstr(reglages, "audio.file.type", "raw");
    fluid_settings_setstr(reglages, "audio.file.format", "s16");
    fluid_settings_setstr(reglages, "audio.file.endian", "little");
    fluid_settings_setstr(reglages, "player.timing-source", "sample");
    fluid_settings_setint(reglages, "synth.lock-memory", 0);
    fluid_settings_setnum(reglages, "synth.gain", irokan::platform::GainMusique);
    double frequence = 0;
    fluid_settings_getnum(reglages, "synth.sample-rate", &frequence);
    ASSERT_GT(frequence, 0);

    fluid_synth_t* synthe = new_fluid_synth(reglages);
    ASSERT_NE(synthe, nullptr);
    ASSERT_NE(fluid_synth_sfload(synthe, IROKAN_BANQUE_SONS, 1), FLUID_FAILED);
    fluid_player_t* lecteur = new_fluid_player(synthe);
    ASSERT_EQ(fluid_player_add(lecteur, irokan::chemins::AfricaMid), FLUID_OK);
    ASSERT_EQ(fluid_player_play(lecteur), FLUID_OK);
    fluid_file_renderer_t* rendu = new_fluid_file_renderer(synthe);
    ASSERT_NE(rendu, nullptr);
    // Bounded by twice the piece's length, should the player never finish.
    const long blocsMax = static_cast<long>(2 * duree * frequence / 64) + 1000;
    long blocs = 0;
    while (fluid_player_get_status(lecteur) == FLUID_PLAYER_PLAYING && blocs < blocsMax &&
           fluid_file_renderer_process_block(rendu) == FLUID_OK)
        ++blocs;
    delete_fluid_file_renderer(rendu);
    delete_fluid_player(lecteur);
    delete_fluid_synth(synthe);
    delete_fluid_settings(reglages);
    EXPECT_LT(blocs, blocsMax) << "the player never reached the end of the piece";

    const std::vector<std::uint8_t> octets = LireOctets(brut);
    const std::size_t trames = octets.size() / 4;
    ASSERT_GE(static_cast<double>(trames), (duree - 0.1) * frequence);

    auto echantillon = [&octets](std::size_t i) {
        return static_cast<std::int16_t>(octets[2 * i] | (octets[2 * i + 1] << 8)) / 32768.0;
    };
    double crete = 0;
    for (std::size_t i = 0; i < 2 * trames; ++i)
        crete = std::max(crete, std::abs(echantillon(i)));
    EXPECT_LT(crete, 0.99) << "the rendering clips";

    // Every stretch of five seconds of the piece, the last one ending with
    // it, carries sound: -40 dB below full scale at the least.
    const double fenetre = 5.0;
    for (double debut = 0; debut < duree - 1.0; debut += fenetre) {
        const auto premiere = static_cast<std::size_t>(debut * frequence);
        const auto derniere =
            static_cast<std::size_t>(std::min(debut + fenetre, duree) * frequence);
        double somme = 0;
        for (std::size_t t = premiere; t < derniere; ++t)
            for (std::size_t voie = 0; voie < 2; ++voie)
                somme += echantillon(2 * t + voie) * echantillon(2 * t + voie);
        const double rms = std::sqrt(somme / (2.0 * static_cast<double>(derniere - premiere)));
        EXPECT_GT(rms, 0.01) << "silence from " << debut << " s";
    }
}

} // namespace
