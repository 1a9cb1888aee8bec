// The reception of a peer's datagram, on any bytes and on any board that a
// game can reach. The input is laid out as:
//
//   byte 0      settings: bits 0-1 the level (0 to 3), bit 2 the computer
//               opens, bit 3 network play on (no pauses)
//   byte 1      how many bottom-player moves to click before the datagram
//   next bytes  one per click: which of the non-empty bottom pits to play
//   the rest    the datagram, one byte a character as the socket delivers it
//
// The clicks go through the game's own move entry, with the computer
// answering each, so the board is one that a game reaches, ended or not.
#include "commun/vueenregistreuse.h"
#include "engine/coupcalculateur.h"
#include "engine/grillevirtuelle.h"
#include "game/liaison.h"
#include "game/nombres.h"
#include "game/partie.h"
#include "game/vainqueur.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using irokan::engine::GrilleVirtuelle;
using irokan::game::LireNombre;
using irokan::game::Partie;
using irokan::game::Plateau;

const QString Refus = QStringLiteral("Coup illégal|Irokan");

// Records the messages sent instead of sending them.
class LiaisonEnregistreuse : public irokan::game::Liaison
{
public:
    bool Ouvrir(const QString&, quint16, quint16, QString*) override { return true; }
    bool Envoyer(const QByteArray& message, QString*) override
    {
        envois << message;
        return true;
    }
    QList<QByteArray> envois;
};

[[noreturn]] void Echec(const char* regle, const QByteArray& datagramme, const Plateau& avant)
{
    std::fprintf(stderr, "reception: %s\n  datagram:", regle);
    for (const char c : datagramme)
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n  board before:");
    for (int i = 0; i < 12; ++i)
        std::fprintf(stderr, " %d", avant[i]);
    std::fprintf(stderr, "\n");
    std::abort();
}

int GrainesPlusPrises(const Partie& partie)
{
    int n = partie.ScoreH() + partie.ScoreC();
    for (int i = 0; i < 12; ++i)
        n += partie.Etat().Grille[i];
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille < 2) return 0;
    irokan::tests::VueEnregistreuse vue;
    LiaisonEnregistreuse liaison;
    Partie partie(vue);
    vue.ecouter(partie);
    partie.setLiaison(&liaison);
    irokan::game::Reglages reglages = partie.LireReglages();
    reglages.Niveau = static_cast<qint16>(donnees[0] & 3);
    reglages.CalculateurCommence = (donnees[0] & 4) != 0;
    reglages.JeuReseau = (donnees[0] & 8) != 0;
    partie.ChangerReglages(reglages);
    partie.NouvellePartie(false);

    std::size_t i = 2;
    for (int clic = 0; clic < donnees[1] && i < taille; ++clic, ++i) {
        std::vector<qint16> jouables;
        for (qint16 p = 0; p < 6; ++p)
            if (partie.Etat().Grille[p] > 0) jouables.push_back(p);
        if (jouables.empty()) break;
        partie.Alveole_Click(jouables[donnees[i] % jouables.size()]);
    }
    // Only what the datagram does is looked at.
    vue.journal.clear();
    vue.messages.clear();
    liaison.envois.clear();

    const QByteArray datagramme(reinterpret_cast<const char*>(donnees + i),
                                static_cast<qsizetype>(taille - i));
    const Plateau avant = partie.Etat().Grille;
    const QString scoreH = vue.scoreH, scoreC = vue.scoreC;
    const qint16 sansPrise = partie.Etat().NbCoupsSansPrise;
    const int total = GrainesPlusPrises(partie);
    if (total != 48)
        Echec("the game before the datagram does not hold 48 seeds", datagramme, avant);

    const qint16 n = LireNombre(QString::fromLatin1(datagramme));
    const bool legal = n >= 0 && n <= 5 && avant[n] != 0;

    partie.RecevoirCoup(QString::fromLatin1(datagramme));

    for (int p = 0; p < 13; ++p)
        if (partie.Etat().Grille[p] < 0) Echec("a pit went negative", datagramme, avant);
    if (partie.Etat().Grille[12] != 0) Echec("cell 12 was written", datagramme, avant);
    if (GrainesPlusPrises(partie) != total) Echec("seeds were made or lost", datagramme, avant);
    if (partie.ScoreH() < LireNombre(scoreH) || partie.ScoreC() < LireNombre(scoreC))
        Echec("a captured count went down", datagramme, avant);

    if (!legal) {
        if (vue.messages != QStringList{Refus})
            Echec("an illegal move was not refused once", datagramme, avant);
        if (partie.Etat().Grille != avant || vue.scoreH != scoreH || vue.scoreC != scoreC ||
            partie.Etat().NbCoupsSansPrise != sansPrise || !vue.filtre("Image").isEmpty())
            Echec("an illegal move changed the game", datagramme, avant);
        if (!liaison.envois.isEmpty()) Echec("an illegal move was answered", datagramme, avant);
        return 0;
    }

    if (vue.messages.contains(Refus)) Echec("a legal move was refused", datagramme, avant);
    // The received pit is the first one emptied and redrawn.
    const QStringList images = vue.filtre("Image");
    if (images.isEmpty() || images.first() != QStringLiteral("Image %1 graine.BMP").arg(n))
        Echec("the received pit was not the one played", datagramme, avant);

    // The received move and the answer, replayed with the search's copy of
    // the rules, which the fuzz_semis target holds to the game's own move.
    GrilleVirtuelle recu{};
    for (int p = 0; p < 12; ++p)
        recu.Cases[p] = avant[p];
    recu.PrisesH = LireNombre(scoreH);
    recu.PrisesC = LireNombre(scoreC);
    recu.TourCalculateur = irokan::engine::Faux;
    recu = irokan::engine::JouerVirtuel(recu, n);
    Plateau apresRecu{};
    for (int p = 0; p < 12; ++p)
        apresRecu[p] = recu.Cases[p];
    const qint16 sansPriseApres = recu.PrisesH > LireNombre(scoreH) ? 0 : qint16(sansPrise + 1);
    const bool enCours = irokan::game::Vainqueur(apresRecu, irokan::engine::CompteC(recu.PrisesC),
                                                 irokan::engine::CompteH(recu.PrisesH),
                                                 sansPriseApres) == irokan::game::EnCours;

    GrilleVirtuelle attendu = recu;
    if (!enCours) {
        if (!liaison.envois.isEmpty())
            Echec("an answer was sent after the game ended", datagramme, avant);
    } else {
        if (liaison.envois.size() != 1)
            Echec("the game goes on but no single answer was sent", datagramme, avant);
        const QByteArray& envoi = liaison.envois.first();
        if (envoi.size() != 2 || envoi[0] != ' ' || envoi[1] < '0' || envoi[1] > '5')
            Echec("the answer is not a blank and one digit 0 to 5", datagramme, avant);
        // The message carries the computer's pit in the peer's numbering.
        const std::int16_t m = std::int16_t(envoi[1] - '0' + 6);
        if (recu.Cases[m] == 0) Echec("the answer is an empty pit", datagramme, avant);
        const std::int16_t choix =
            irokan::engine::CoupCalculateur(recu.Cases, irokan::engine::CompteH(recu.PrisesH),
                                            irokan::engine::CompteC(recu.PrisesC),
                                            partie.LireReglages().Niveau)
                .coup;
        if (m != choix) Echec("the answer is not the computer's choice", datagramme, avant);
        attendu = irokan::engine::JouerVirtuel(recu, m);
    }
    for (int p = 0; p < 12; ++p)
        if (partie.Etat().Grille[p] != attendu.Cases[p])
            Echec("the board is not the one the two moves give", datagramme, avant);
    if (partie.ScoreH() != attendu.PrisesH || partie.ScoreC() != attendu.PrisesC)
        Echec("the counts are not the ones the two moves give", datagramme, avant);
    return 0;
}
