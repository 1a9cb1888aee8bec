// The match: the state shared by the whole program (board, settings, picture
// directory, moves without capture, clock variables) and the procedures that
// play it: start-up, new game, move entry, the move with its animation, the
// end test, the clocks and the reception of a peer's move. It draws nothing
// itself: everything on screen goes through VueJeu.
#pragma once

#include "engine/comptes.h"
#include "game/plateau.h"
#include "game/vuejeu.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace irokan::game {

class Liaison;

// Ports of network play: the copy that opens binds 1002 and sends to 1001.
inline constexpr quint16 PortAttente = 1001;
inline constexpr quint16 PortOuverture = 1002;

// The computer's fixed opening move.
inline constexpr qint16 CoupOuverture = 7;

// The remote computer's name until the user gives another.
inline const QString CalculateurDistantParDefaut = QStringLiteral("localhost");

class Partie
{
public:
    explicit Partie(VueJeu& vue);

    // The peer link used when JeuReseau is on; may stay null (no network).
    void setLiaison(Liaison* liaison) { liaison_ = liaison; }

    // Start-up: picture directory, drag icons, default settings, score boxes,
    // first game. Failures are ignored step by step.
    void Demarrage(const QString& repertoireCourant, const QString& repertoireRepli);

    // A new game. `signalerEchecs`: tell the user, by a message box, what
    // failed (false during start-up, which ignores failures). A pit picture
    // that cannot be loaded is told once and the game goes on, that pit
    // showing its count. Returns false when the link could not be opened (the
    // board is then in its start position, both clocks stopped, nothing
    // played) or the opening move could not be sent.
    bool NouvellePartie(bool signalerEchecs = true);

    // A click on pit `Index`: the bottom player's move and the computer's
    // answer.
    void Alveole_Click(qint16 Index);

    // True when the bottom player may play pit p; otherwise "Coup illégal" has
    // been shown.
    bool CoupValide(qint16 p);

    // Plays one move for either side with its animation, captures, empty-row
    // rule, end test and clocks. The caller guarantees a non-empty pit of the
    // mover's row.
    void Semis(bool CoupHumain, qint16 Index);

    void Attendre(qint16 Delai);

    // End test on the given counts and on NbCoupsSansPrise.
    qint16 Vainqueur(const Plateau& g, engine::CompteC NbGC, engine::CompteH NbGH) const;

    // The computer's move for the current board, counts and level.
    qint16 CoupCalculateur() const;

    // Redraws pit `Ind`: its normal picture, or its captured one.
    bool Maj(qint16 Ind);
    bool Miammiam(qint16 NumAlveole);

    // Clocks and date: refreshed by the one-second timer.
    void AfficherPenduleH();
    void AfficherPenduleC();
    void MaJHeure();
    void Timer1_Timer();

    // A datagram from the peer, as text: played for the bottom row and
    // answered by the computer, whose move is sent back.
    void RecevoirCoup(const QString& texte);

    // Captured counts, read back from the score boxes.
    engine::CompteH ScoreH() const;
    engine::CompteC ScoreC() const;

    // Shared state, read and written directly by the window and the dialogs.
    Plateau Grille{};
    qint16 TempsReflexion = 0;
    qint16 Niveau = 0;
    bool CalculateurCommence = false;
    bool JeuReseau = false;
    QString CalculateurDistant;
    QString CheminImages;
    qint16 NbCoupsSansPrise = 0;
    qint16 SecondesRestantesH = 0;
    qint16 SecondesRestantesC = 0;
    QDateTime DebutTourH;
    QDateTime DebutTourC;
    bool PenduleHEnMarche = false;
    bool PenduleCEnMarche = false;

private:
    // The bottom player's move on pit p (refused with "Coup illégal" when
    // illegal) and, if the game goes on, the computer's answer. Returns the
    // pit the computer played, or engine::AucunCoup when it did not play.
    qint16 Echange(qint16 p);
    QDateTime Maintenant() const;
    void DemarrerPendule(Cote cote);
    void ArreterPendule(Cote cote);
    void AnnoncerResultat(qint16 r);
    bool Envoyer(qint16 coup);
    void ReinitialiserPlateau(QString* echec);

    VueJeu& vue_;
    Liaison* liaison_ = nullptr;
};

} // namespace irokan::game
