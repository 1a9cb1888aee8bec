// The match: its state (EtatPartie), its settings, the
// history of its moves, and the procedures that play it: start-up, new game,
// move entry, the move with its animation, the end test, the clocks, the
// reception of a peer's move, taking back and replaying, saved games and the
// hint. It draws nothing itself: everything on screen goes through VueJeu,
// and the window and the dialogs change the match only through it. A move
// flows without waiting: it is worked out at once, handed to the window as
// an animation (a list of steps) and goes on from the animation's end; the
// computer's search is handed to the window too, which runs it on a worker.
// Clicks made meanwhile wait in the match's queue.
#pragma once

#include "engine/comptes.h"
#include "engine/maitre.h"
#include "game/etatpartie.h"
#include "game/historique.h"
#include "game/joueurs.h"
#include "game/plateau.h"
#include "game/vuejeu.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace irokan::game {

class Liaison;
struct PartieEnregistree;

// Ports of network play: the copy that opens binds 1002 and sends to 1001.
inline constexpr quint16 PortAttente = 1001;
inline constexpr quint16 PortOuverture = 1002;

// The computer's fixed opening move.
inline constexpr qint16 CoupOuverture = 7;

// The remote computer's name until the user gives another.
inline const QString CalculateurDistantParDefaut = QStringLiteral("localhost");

// The five settings the user chooses in "Paramètres".
struct Reglages
{
    qint16 TempsReflexion = 0; // minutes for each side, 1..60
    qint16 Niveau = 0;         // the computer's level, 0..9
    bool CalculateurCommence = false;
    bool JeuReseau = false;
    QString CalculateurDistant;

    bool operator==(const Reglages&) const = default;
};

class Partie : public EtatPartie, public Reglages
{
    Q_DECLARE_TR_FUNCTIONS(Partie)

public:
    explicit Partie(VueJeu& vue);
    ~Partie();

    // The peer link used when JeuReseau is on; may stay null (no network).
    void setLiaison(Liaison* liaison) { liaison_ = liaison; }

    // Start-up: settings (those the user kept, or the defaults), score
    // boxes, first game. Failures are ignored step by step.
    void Demarrage(const Reglages& reglages = ReglagesParDefaut());

    // The settings of a first start: level 5, 10 minutes, the user opens,
    // no network, the remote computer "localhost".
    static Reglages ReglagesParDefaut();

    // A new game. `signalerEchecs`: tell the user, by a message box, what
    // failed (false during start-up, which ignores failures). A pit picture
    // that cannot be loaded is told once and the game goes on, that pit
    // showing its count. Returns false when the link could not be opened (the
    // board is then in its start position, both clocks stopped, nothing
    // played) or the opening move could not be sent.
    bool NouvellePartie(bool signalerEchecs = true);

    // A click on pit `Index`: the move of the side the click plays for
    // (Joueurs::CoteDuClic) and, when the computer plays the other side, its
    // answer.
    void Alveole_Click(qint16 Index);

    // True when the side a click plays for may play pit p; otherwise "Coup
    // illégal" has been shown.
    bool CoupValide(qint16 p);

    // Who plays each side: the choice, and what is in force. In network play
    // the bottom row is the peer's and the top row the computer's, as ever,
    // whatever is chosen.
    const Joueurs& JoueursChoisis() const { return joueurs_; }
    Joueurs JoueursEnJeu() const { return JeuReseau ? ContreOrdinateur : joueurs_; }
    // A new choice takes effect from the next move, in the game under way:
    // when the computer now plays the side to move, it plays at once.
    void ChoisirJoueurs(const Joueurs& joueurs);

    // Plays one move for either side with its animation, captures, empty-row
    // rule, end test and clocks, then calls `suite`. The caller guarantees a
    // non-empty pit of the mover's row. `ouverture`: the computer's opening
    // move of a new game, left out of the moves without capture. The move is
    // worked out at once and shown by the window's animation: the position,
    // the history and the clocks change when the window has shown it.
    void Semis(bool CoupHumain, qint16 Index, bool ouverture = false,
               std::function<void()> suite = {});

    // End test on the given counts and on NbCoupsSansPrise.
    qint16 Vainqueur(const Plateau& g, engine::CompteC NbGC, engine::CompteH NbGH) const;

    // The computer's move for the current board, counts and level, or from
    // the strong opponent when it is chosen: for the top row, or for `cote`.
    // Searched here and now.
    qint16 CoupCalculateur() const;
    qint16 CoupOrdinateur(Cote cote) const;
    // The same, searched the way the match's flow searches: through the
    // window, which runs it on a worker; `fin` gets the pit.
    void Chercher(Cote cote, std::function<void(qint16)> fin);

    // The strong opponent ("Maître"): when set, the computer's moves and the
    // hint come from its search, bounded by `LimitesMaitre` (1 s a move by
    // default); null gives the level back. The object stays the caller's.
    void ChoisirMaitre(engine::Maitre* maitre);
    engine::Maitre* Maitre() const { return maitre_; }
    engine::LimitesMaitre LimitesMaitre;

    // Redraws pit `Ind` with its count, as it is or being captured; false
    // when its picture could not be shown.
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

    // Captured counts, as the score boxes show them.
    engine::CompteH ScoreH() const { return CompteDuBas(); }
    engine::CompteC ScoreC() const { return CompteDuHaut(); }

    // The settings, changed as one value (the parameters dialog).
    const Reglages& LireReglages() const { return *this; }
    void ChangerReglages(const Reglages& r);

    // The position editor's OK: pits 0..11 of `grille` go on the board and a
    // new history starts from there, the bottom side to move (between two
    // people, the side to move stays). Counts, moves without capture and
    // clocks stay as they are.
    void PoserPosition(const Plateau& grille);

    // True while a move, an exchange or a search is under way: the clicks
    // on the board wait for its end, and are played then in order.
    bool Occupee() const { return occupation_ > 0; }
    std::size_t ClicsEnAttente() const { return clicsEnAttente_.size(); }

    // Stops the move, the answer or the search under way at once, and drops
    // the clicks that wait: the commands that replace the game (new game,
    // take-back, replay, an opened file, the editor's OK) call it first.
    void Interrompre();

    const Historique& historique() const { return historique_; }

    // Taking back the last exchange (a person's move and the computer's
    // answer to it; between two people, the last move) and playing it again
    // as it was, without a new search. Neither is possible during a move or
    // in network play.
    bool PeutAnnuler() const;
    bool PeutRefaire() const;
    bool AnnulerCoup();
    bool RefaireCoup();

    // The pit that the computer would choose for the side to move at the
    // current level; it is marked until the next move. Only when a person
    // plays the side to move in a game that goes on, outside network play.
    // Returns the pit marked once the call returns (-1 while the search
    // still runs on the window's worker, or when no hint may be given).
    bool PeutConseiller() const;
    qint16 Conseil();

    // The pit marked by the hint and the last move that a person has to
    // answer (the computer's, or between two people either side's); -1 for
    // none.
    qint16 AlveoleConseillee() const { return conseil_; }
    qint16 DernierCoupCalculateur() const { return dernierCoupCalculateur_; }

    // Saved games. The text of the game played so far, from the start of its
    // history up to the point reached (moves played on after the end of the
    // game are left out: a saved game ends where the game ended). Opened
    // again, it gives the same board, counts, result and side to move.
    PartieEnregistree Enregistrement() const;
    QString TexteEnregistrement() const;
    // Opening replaces the game under way: not during a move, nor in network
    // play, where the peer would go on with the game it knows.
    bool PeutOuvrir() const { return !Occupee() && !JeuReseau; }
    // Opens a saved game: its moves replayed by the rules without animation,
    // its level and its players set, the clocks started afresh and, if the
    // computer is to move, its answer played as after a click. A file that
    // cannot be read, that is not a plain file, or that holds an illegal move
    // changes nothing and is told by one message; so is an opening in network
    // play.
    bool OuvrirFichier(const QString& chemin);
    bool OuvrirTexte(const QString& texte, const QString& nom);
    // Writes the game to `chemin`; a failure is told by one message, and so
    // is a start that could not be played (the side to move without a seed).
    bool EnregistrerFichier(const QString& chemin);

private:
    class Occupation;
    // The match is busy for as long as one of these lives: each step of a
    // move's flow holds one until it hands on to the next.
    using Jeton = std::shared_ptr<Occupation>;
    Jeton Occuper();
    using FinEchange = std::function<void(qint16)>;

    // The move of `cote` on pit p (refused with "Coup illégal" when illegal)
    // and, if the game goes on, the answer. `fin` gets the pit the computer
    // played, or engine::AucunCoup when it did not play.
    void Echange(Cote cote, qint16 p, std::optional<qint16> reponse = std::nullopt,
                 FinEchange fin = {});
    bool CoupValide(Cote cote, qint16 p);
    // When the game goes on and the computer plays the side to move, it
    // plays: `reponse` when given (engine::AucunCoup: none), otherwise the
    // search's. `fin` gets the pit played, or engine::AucunCoup.
    void Repondre(std::optional<qint16> reponse = std::nullopt, FinEchange fin = {});
    // The search for `cote` on state `e`, as a plain function of its copies.
    static qint16 ChercherCoup(const EtatPartie& e, Cote cote, qint16 niveau,
                               engine::Maitre* maitre, const engine::LimitesMaitre& limites,
                               const std::atomic<bool>* arret);
    // A move is marked for the person who is to answer it.
    bool MarquerApres(Cote joueur) const { return JoueursEnJeu().Personne(Adversaire(joueur)); }
    QDateTime Maintenant() const;
    // Both clocks at the full budget, stopped, their turns starting now.
    void RemettrePendules(EtatPartie& e) const;
    void DemarrerPendule(Cote cote);
    void ArreterPendule(Cote cote);
    // The result box; the flow goes on with `fin` once it is closed.
    void AnnoncerResultat(qint16 r, std::function<void()> fin);
    // The new game once its link is open (`echecReseau` empty) or could not
    // be: the board, the scores, the clocks and the opening move.
    bool CommencerPartie(const QString& echecReseau, bool signalerEchecs);
    bool Envoyer(qint16 coup);
    void ReinitialiserPlateau(QString* echec);
    void EcrireScores();
    void Redessiner();
    void Marquer(Marque marque, qint16 alveole);
    void EffacerMarques();
    void CommencerHistorique();
    void Prevenir(const QString& texte);
    static QString RaisonReseau();

    VueJeu& vue_;
    Liaison* liaison_ = nullptr;
    Joueurs joueurs_;
    engine::Maitre* maitre_ = nullptr;
    Historique historique_;
    int occupation_ = 0;
    std::deque<qint16> clicsEnAttente_;
    void JouerClicEnAttente();
    bool rejeu_ = false; // the moves played are those of the history
    qint16 conseil_ = -1;
    qint16 dernierCoupCalculateur_ = -1;
};

} // namespace irokan::game
