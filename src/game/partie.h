// The match: it owns its state (EtatPartie), its settings, the history of its
// moves and its two players, and has the procedures that play it: start-up, new game,
// move entry, the move with its animation, the end test, the clocks, the
// reception of a peer's move, taking back and replaying, saved games and the
// hint. It draws nothing itself: everything on screen goes through VueJeu,
// and the window and the dialogs change the match only through it. Each side
// has its player object (game/joueur.h), built from who plays it and the
// settings: the match asks the player of the side to move for its move and
// plays the answer only if it is that side's turn. A move flows without
// waiting: it is worked out at once, handed to the window as an animation (a
// list of steps) and goes on from the animation's end, where the players hear
// of it and the next one is asked. Clicks made meanwhile wait in the match's
// queue. Others read the state through Etat() and LireReglages(), change it
// through the commands below, and hear what happened through its signals.
#pragma once

#include "engine/comptes.h"
#include "engine/maitre.h"
#include "game/etatpartie.h"
#include "game/historique.h"
#include "game/joueur.h"
#include "game/joueurs.h"
#include "game/plateau.h"
#include "game/regles.h"
#include "game/vuejeu.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace irokan::game {

class JoueurDistant;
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

class Partie : public QObject, private EtatPartie, private Reglages
{
    Q_OBJECT

public:
    explicit Partie(VueJeu& vue);
    ~Partie() override;

    // The peer link used when JeuReseau is on; may stay null (no network).
    void setLiaison(Liaison* liaison);

    // Start-up: settings (those the user kept, or the defaults), score
    // boxes, first game. Failures are ignored step by step.
    void Demarrage(const Reglages& reglages = ReglagesParDefaut());

    // The settings of a first start: level 5, 10 minutes, the user opens,
    // no network, the remote computer "localhost".
    static Reglages ReglagesParDefaut();

    // A new game. `signalerEchecs`: signal what failed (Echec); false
    // during start-up, which ignores failures. A pit picture that cannot be
    // loaded is told once and the game goes on, that pit showing its count.
    // Returns false when the link could not be opened (the board is then in
    // its start position, both clocks stopped, nothing played) or the
    // opening move could not be sent.
    bool NouvellePartie(bool signalerEchecs = true);

    // A click on pit `Index`: the move of the side the click plays for
    // (Joueurs::CoteDuClic), handed to that side's person, and then the
    // next player's.
    void Alveole_Click(qint16 Index);

    // True when the side a click plays for may play pit p; otherwise the
    // refusal has been signalled (CoupRefuse).
    bool CoupValide(qint16 p);

    // Who plays each side: the choice, and what is in force. In network play
    // the bottom row is the peer's and the top row the computer's, as ever,
    // whatever is chosen.
    const Joueurs& JoueursChoisis() const { return joueurs_; }
    Joueurs JoueursEnJeu() const { return JeuReseau ? ContreOrdinateur : joueurs_; }
    // A new choice takes effect in the game under way: the player objects
    // are made anew, and the one of the side to move is asked for its move
    // (a computer thinking for a side now a person's stops).
    void ChoisirJoueurs(const Joueurs& joueurs);

    // The player object of each side. One given here (a test's, or a player
    // over a link of its own) plays that side whatever is chosen, until
    // null gives the side back to the choice.
    Joueur* JoueurDe(Cote cote) const;
    void ImposerJoueur(Cote cote, std::unique_ptr<Joueur> joueur);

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
    // The same, searched the way the computer player searches: through the
    // window, which runs it on a worker; `fin` gets the pit.
    void Chercher(Cote cote, std::function<void(qint16)> fin);

    // The strong opponent ("Maître"): when set, the computer's player is
    // Maître and the hint comes from its search, bounded by `LimitesMaitre`
    // (1 s a move by default); null gives the level back. The object stays
    // the caller's.
    void ChoisirMaitre(engine::Maitre* maitre);
    engine::Maitre* Maitre() const { return maitre_; }
    const engine::LimitesMaitre& Limites() const { return limitesMaitre_; }
    void ChoisirLimites(const engine::LimitesMaitre& limites) { limitesMaitre_ = limites; }

    // Redraws pit `Ind` with its count, as it is or being captured; false
    // when its picture could not be shown.
    bool Maj(qint16 Ind);
    bool Miammiam(qint16 NumAlveole);

    // Clocks and date: refreshed by the one-second timer.
    void AfficherPenduleH();
    void AfficherPenduleC();
    void MaJHeure();
    void Timer1_Timer();

    // A datagram from the peer, as text: the remote player's move for the
    // bottom row, answered by the computer, whose move is sent back.
    void RecevoirCoup(const QString& texte);

    // Captured counts, as the score boxes show them.
    engine::CompteH ScoreH() const { return CompteDuBas(); }
    engine::CompteC ScoreC() const { return CompteDuHaut(); }

    // The state: board, counts, clocks, side to move.
    const EtatPartie& Etat() const { return *this; }
    // For tests: puts `etat` in place as it is, as a game in progress would
    // have left it, without drawing it, telling the players or touching the
    // history.
    void PoserEtat(const EtatPartie& etat);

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

    // Keeps the match busy for as long as the value lives, as a move does:
    // the clicks that come meanwhile wait and are played, in order, once it
    // goes. The window holds one while a refused move's box is open, so that
    // the clicks made during a move are answered one after the other, each
    // after the box of the one before has been closed. It must not outlive
    // the match.
    using Retenue = std::shared_ptr<void>;
    Retenue Retenir();

    // The game has ended off the board (a resignation): what is under way
    // stops and both clocks stop where they stand, until the next game.
    void ArreterPendules();

    const Historique& historique() const { return historique_; }

    // Taking back the last exchange (a person's move and the computer's
    // answer to it; between two people, the last move) and playing it again
    // as it was, without a new search. During a move either stops it first
    // (a person's move being shown is the one taken back); neither is
    // possible in network play.
    bool PeutAnnuler() const;
    bool PeutRefaire() const;
    bool AnnulerCoup();
    bool RefaireCoup();

    // A game with a friend over the network: the friend's name, which the
    // result box gives the winner; empty in any other game. The friend
    // chooses its own first move (no fixed opening), and taking back and
    // replaying go through the friend's agreement (ReprendreCoups) instead.
    void ChoisirNomAmi(const QString& nom) { nomAmi_ = nom; }
    const QString& NomAmi() const { return nomAmi_; }
    // Takes back the last `nbCoups` moves, as both copies of a game with a
    // friend do once the take-back is agreed.
    bool ReprendreCoups(int nbCoups);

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
    // Opening replaces the game under way, at once even during a move; not in
    // network play or a friend's game, where the peer would go on with the
    // game it knows.
    bool PeutOuvrir() const { return !JeuReseau && nomAmi_.isEmpty(); }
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

signals:
    // A move was played and shown: `deroulement` is what the rules made of
    // it, the position is now its `apres`.
    void CoupJoue(const DeroulementCoup& deroulement);
    // The position was put in place whole: a new game, a take-back, each
    // move replayed ("Refaire"), the editor's OK, an opened game.
    void PositionRemplacee();
    // The side to move, after a move or a replaced position.
    void TraitChange(Cote cote);
    // The game has ended with `resultat` (GagneBas, GagneHaut, PartieNulle).
    void PartieFinie(qint16 resultat);
    // A mark was put on a pit, or taken off (-1).
    void MarqueChangee(Marque marque, int alveole);
    // A move was refused (not that side's turn, a pit of the other row, an
    // empty pit) and nothing changed: `texte` says so, under `titre`, and
    // `explication` says why, for screen readers.
    void CoupRefuse(const QString& texte, const QString& titre, const QString& explication);
    // Something the user asked for failed (a network game that cannot
    // start, a picture, a saved game that cannot be read or written, a move
    // that cannot be sent): `texte` tells it, under `titre`.
    void Echec(const QString& texte, const QString& titre);

private:
    class Occupation;
    // The match is busy for as long as one of these lives: each step of a
    // move's flow holds one until it hands on to the next.
    using Jeton = std::shared_ptr<Occupation>;
    Jeton Occuper();

    bool CoupValide(Cote cote, qint16 p);
    // A move from the player of `cote` (or a click for it): played if it is
    // that side's turn and legal, refused with "Coup illégal" otherwise;
    // during a move it waits for the move's end.
    void Proposer(Cote cote, qint16 p);
    // Plays `cote`'s move on p, tells both players, then hands on: to
    // `reponse` for the other side when the computer plays it (a move
    // replayed as it was), otherwise to the player of the side to move.
    void Jouer(Cote cote, qint16 p, Jeton jeton, std::optional<qint16> reponse = std::nullopt,
               std::function<void()> fin = {});
    void Notifier(Cote cote, qint16 p);
    // Asks the player of the side to move for its move, while the game goes
    // on and none is asked already.
    void Demander();
    // Stops the player asked, whose answer is no longer awaited.
    void ArreterDemande();
    // The player objects that the choice and the settings give, made anew
    // for a side whose kind of player changed; then the side to move is
    // asked when nothing is under way.
    void MettreJoueursEnPlace();
    // The same without asking anyone.
    void ActualiserJoueurs();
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
    // Back to the position before move `k` of the history, or before the
    // person's move `enCours` still being shown.
    void RevenirAvant(std::size_t k, const std::optional<CoupNote>& enCours = std::nullopt);
    QString nomAmi_;
    // The new game once its link is open (`echecReseau` empty) or could not
    // be: the board, the scores, the clocks and the opening move.
    bool CommencerPartie(const QString& echecReseau, bool signalerEchecs);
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
    engine::LimitesMaitre limitesMaitre_;
    Joueurs joueurs_;
    engine::Maitre* maitre_ = nullptr;

    // What plays each side, and what made it: the player objects are made
    // anew only when their kind changes.
    enum class Sorte { Personne, Niveau, Maitre, Distant, Imposee };
    struct Place
    {
        std::unique_ptr<Joueur> joueur;
        Sorte sorte = Sorte::Personne;
        engine::Maitre* maitre = nullptr;
    };
    Place places_[2];
    std::vector<std::unique_ptr<Joueur>> retires_; // replaced, kept until the next game
    Place& PlaceDe(Cote cote) { return places_[cote == Cote::H ? 0 : 1]; }
    const Place& PlaceDe(Cote cote) const { return places_[cote == Cote::H ? 0 : 1]; }
    Sorte SorteVoulue(Cote cote) const;
    void Placer(Cote cote, std::unique_ptr<Joueur> joueur, Sorte sorte);
    JoueurDistant* Distant() const;
    // The peer as it is still heard once network play is off: the port stays
    // bound, and a datagram that comes is its move, answered as before.
    std::unique_ptr<JoueurDistant> pairHorsJeu_;
    JoueurDistant& PairHorsJeu();
    void PrevenirEnvoiEchoue(const QString& erreur);
    // The side whose player is asked for its move, and, while it is a
    // computer thinking, the match's busy spell.
    std::optional<Cote> demande_;
    Jeton attente_;
    bool envoiEchoue_ = false;
    bool detruite_ = false; // being taken apart: the window hears no more

    Historique historique_;
    int occupation_ = 0;
    // Moves that came during a move: a click (no side: the side it plays
    // for is taken when it is played) or a player's move.
    struct CoupEnAttente
    {
        std::optional<Cote> cote;
        qint16 alveole;
    };
    std::deque<CoupEnAttente> clicsEnAttente_;
    void JouerClicEnAttente();
    bool rejeu_ = false; // the moves played are those of the history
    // The move being shown, noted once it has been.
    std::optional<CoupNote> coupEnCours_;
    std::optional<CoupNote> CoupDeLaPersonneEnCours() const;
    qint16 conseil_ = -1;
    qint16 dernierCoupCalculateur_ = -1;
};

} // namespace irokan::game
