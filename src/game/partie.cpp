#include "game/partie.h"

#include "engine/coupcalculateur.h"
#include "game/animation.h"
#include "game/explications.h"
#include "game/fichierpartie.h"
#include "game/joueurdistant.h"
#include "game/joueurmaitre.h"
#include "game/joueurordinateur.h"
#include "game/joueurpersonne.h"
#include "game/liaison.h"
#include "game/nombres.h"
#include "game/pendules.h"
#include "game/regles.h"
#include "game/vainqueur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

namespace irokan::game {

namespace {

const QString TitreProgramme = QStringLiteral("Irokan");

// A saved game is a few hundred bytes; anything much larger is not one.
constexpr qint64 TailleMaxFichier = 1024 * 1024;

// Why a file could not be read or written, in the user's language rather
// than the system's. Qt reports a missing right as a mere failure to open or
// to write, so the rights are read from the file system first.
QString RaisonFichier(const QFileDevice& f, bool ecriture)
{
    const QFileInfo info(f.fileName());
    if (ecriture) {
        const QFileInfo dossier(info.absolutePath());
        if (!dossier.exists()) return Partie::tr("ce dossier n'existe pas.");
        if (info.exists() && !info.isWritable())
            return Partie::tr("vous n'avez pas le droit de modifier ce fichier.");
        // The new text is written beside the old one, then put in its place.
        if (!dossier.isWritable()) return Partie::tr("vous n'avez pas le droit d'écrire ici.");
    } else {
        if (!info.exists()) return Partie::tr("ce fichier n'existe pas.");
        if (info.isDir()) return Partie::tr("c'est un dossier, pas un fichier.");
        // A pipe or a device is never read: it could hold the window for
        // ever, or never end.
        if (!info.isFile()) return Partie::tr("il n'a pas pu être ouvert.");
        if (!info.isReadable()) return Partie::tr("vous n'avez pas le droit de le lire.");
    }
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return ecriture ? Partie::tr("vous n'avez pas le droit d'écrire ici.")
                        : Partie::tr("vous n'avez pas le droit de le lire.");
    case QFileDevice::ResourceError:
        return Partie::tr("le disque est plein ou le système manque de ressources.");
    case QFileDevice::OpenError:
        return ecriture ? Partie::tr("il n'a pas pu être créé.")
                        : Partie::tr("il n'a pas pu être ouvert.");
    case QFileDevice::WriteError:
        return Partie::tr("l'écriture a échoué.");
    default:
        return ecriture ? Partie::tr("l'écriture a échoué.") : Partie::tr("la lecture a échoué.");
    }
}

// The start of a game: every pit at its first count, nothing captured, no
// move counted.
bool DebutDePartie(const EtatPartie& e)
{
    for (int i = 0; i < NbAlveoles; ++i)
        if (e.Grille[i] != GrainesParAlveole) return false;
    return e.PrisesH == 0 && e.PrisesC == 0 && e.NbCoupsSansPrise == 0;
}

} // namespace

// While one lives, the match is busy with a move, an exchange or a search.
// Nested moves (the two moves of an exchange) make one busy spell, so the
// window hears of its start and end once. The steps of a move's flow hand
// them on to each other through their continuations (Jeton).
class Partie::Occupation
{
public:
    explicit Occupation(Partie& p) : p_(p)
    {
        if (p_.occupation_++ == 0) p_.vue_.Occupation(true);
    }
    ~Occupation()
    {
        if (--p_.occupation_ == 0 && !p_.detruite_) {
            p_.vue_.Occupation(false);
            p_.vue_.PartieChangee();
            // The clicks made during the move are played now, in order.
            p_.JouerClicEnAttente();
        }
    }
    Occupation(const Occupation&) = delete;
    Occupation& operator=(const Occupation&) = delete;

private:
    Partie& p_;
};

Partie::Partie(VueJeu& vue) : vue_(vue)
{
    // The window is still being made: it is told nothing yet.
    ActualiserJoueurs();
}

Partie::Jeton Partie::Occuper()
{
    return std::make_shared<Occupation>(*this);
}

Partie::~Partie()
{
    // The players go first: none of them may answer a match being taken
    // apart, and the busy spell they hold ends without telling the window.
    detruite_ = true;
    // What is under way stops here (the window that owns the match has
    // stopped it already, and is no longer called).
    if (occupation_ > 0 || demande_) Interrompre();
    clicsEnAttente_.clear();
    demande_.reset();
    for (Place& place : places_)
        place.joueur.reset();
    retires_.clear();
    attente_.reset();
}

void Partie::setLiaison(Liaison* liaison)
{
    liaison_ = liaison;
    if (JoueurDistant* distant = Distant()) distant->ChoisirLiaison(liaison);
}

QDateTime Partie::Maintenant() const
{
    return ALaSeconde(vue_.Maintenant());
}

void Partie::Prevenir(const QString& texte)
{
    emit Echec(texte, TitreProgramme);
}

Partie::Retenue Partie::Retenir()
{
    // Players changed meanwhile (Maître ready at the end of its tables' build)
    // asked nobody, the match being busy: once it is at rest again, the side
    // to move is asked, or the game would stall.
    return std::shared_ptr<void>(nullptr, [this, jeton = Occuper()](void*) mutable {
        jeton.reset();
        if (!Occupee() && !detruite_) Demander();
    });
}

// ---------------------------------------------------------------------------
// Start-up and new game

Reglages Partie::ReglagesParDefaut()
{
    Reglages r;
    r.TempsReflexion = 10;
    r.Niveau = 5;
    r.CalculateurCommence = false;
    r.JeuReseau = false;
    r.CalculateurDistant = CalculateurDistantParDefaut;
    return r;
}

void Partie::Demarrage(const Reglages& reglages)
{
    static_cast<Reglages&>(*this) = reglages;

    EcrireScores();

    NouvellePartie(false);
}

void Partie::ReinitialiserPlateau(QString* echec)
{
    for (int i = 0; i < NbAlveoles; ++i) {
        Grille[i] = GrainesParAlveole;
        const QString image = vue_.AfficherAlveole(i, Grille[i], false);
        if (!image.isEmpty() && echec->isEmpty()) *echec = image;
    }
}

void Partie::EcrireScores()
{
    vue_.EcrireScore(Cote::H, EcrireDecimal(PrisesH));
    vue_.EcrireScore(Cote::C, EcrireDecimal(PrisesC));
}

bool Partie::NouvellePartie(bool signalerEchecs)
{
    Interrompre();
    // No signal of a player replaced in the game left is under way here.
    retires_.clear();
    ActualiserJoueurs();
    // The link comes first: a copy that cannot bind its port must not play an
    // opening move that nobody will receive.
    if (!JeuReseau) return CommencerPartie(QString(), signalerEchecs);
    if (!liaison_)
        return CommencerPartie(tr("Le jeu en réseau n'est pas disponible."), signalerEchecs);
    const quint16 portDistant = CalculateurCommence ? PortAttente : PortOuverture;
    const quint16 portLocal = CalculateurCommence ? PortOuverture : PortAttente;
    // The remote computer's name is looked up without holding the window:
    // the game starts once the link is open, or says why it is not.
    const auto commencee = std::make_shared<std::optional<bool>>();
    liaison_->OuvrirPuis(CalculateurDistant, portDistant, portLocal,
                         [this, signalerEchecs, commencee](bool ouverte, const QString& erreur) {
                             QString echec;
                             if (!ouverte)
                                 echec = erreur.isEmpty()
                                             ? tr("La liaison réseau n'a pas pu être ouverte.")
                                             : erreur;
                             *commencee = CommencerPartie(echec, signalerEchecs);
                         });
    // Until the name is found the game is not told as failed.
    return commencee->value_or(true);
}

bool Partie::CommencerPartie(const QString& echecReseau, bool signalerEchecs)
{
    EffacerMarques();
    QString imageManquante;
    ReinitialiserPlateau(&imageManquante);

    PrisesH = 0;
    PrisesC = 0;
    EcrireScores();

    // The count of the game being left must not reach the opening move: a
    // game that ended on fifty moves without capture would end the new one
    // at once.
    NbCoupsSansPrise = 0;
    FinRangeeVide = false;

    RemettrePendules(*this);

    vue_.AfficherPendule(Cote::H, TexteBudget(TempsReflexion), Couleur14);
    vue_.AfficherPendule(Cote::C, TexteBudget(TempsReflexion), Couleur14);

    AfficherPenduleH();
    AfficherPenduleC();

    Trait = CalculateurCommence ? Cote::C : Cote::H;
    CommencerHistorique();
    emit PositionRemplacee();

    // A link that cannot be opened ends the new game here: the board stays in
    // its start position, both clocks stopped, and nothing is played or sent.
    if (!echecReseau.isEmpty()) {
        // Nothing has started: the computer will not open, and a click of
        // the person at the bottom is the move that comes.
        Trait = Cote::H;
        historique_.Commencer(*this);
        emit TraitChange(Trait);
        if (signalerEchecs)
            Prevenir(tr("Nouvelle partie impossible en réseau :\n%1").arg(echecReseau));
        return false;
    }
    // A picture that cannot be shown does not stop the game: its pit shows
    // its count, as at start-up.
    if (!imageManquante.isEmpty() && signalerEchecs)
        Prevenir(tr("Image introuvable ou illisible : %1\n"
                    "Les cases concernées affichent leur nombre de graines.")
                     .arg(imageManquante));

    // The waiting copy counts the opening move it receives like any other:
    // the opener must count it too, or the two copies disagree on when fifty
    // moves without capture end the game and one of them waits for ever.
    const qint16 sansPrise = CalculateurCommence && JeuReseau ? 1 : 0;
    // A friend over the network chooses its own first move.
    const bool ouvertureJouee =
        CalculateurCommence && !JoueurDe(Cote::C)->EstPersonne() && nomAmi_.isEmpty();
    // The peer waits for the opening move when this copy's computer plays it.
    if (JoueurDistant* distant = Distant()) distant->Commencer(ouvertureJouee);
    envoiEchoue_ = false;
    if (CalculateurCommence && !ouvertureJouee) {
        // A person opens from the top row: nothing is played for them, they
        // are asked.
        PenduleCEnMarche = true;
        DebutTourC = Maintenant();
    } else if (CalculateurCommence) {
        // The computer's fixed opening move, whichever computer plays.
        const Jeton jeton = Occuper();
        PenduleCEnMarche = true;
        DebutTourC = Maintenant();
        const bool reseau = JeuReseau;
        Semis(false, CoupOuverture, !reseau, [this, jeton, sansPrise] {
            NbCoupsSansPrise = sansPrise;
            Notifier(Cote::C, CoupOuverture);
            Demander();
        });
    } else {
        PenduleHEnMarche = true;
        DebutTourH = Maintenant();
    }

    NbCoupsSansPrise = sansPrise;
    emit TraitChange(Trait);
    if (!ouvertureJouee) Demander();
    // With a window that animates on a timer the opening move is still being
    // shown here; its sending is told by a message if it fails.
    return !envoiEchoue_;
}

// ---------------------------------------------------------------------------
// Move entry

bool Partie::CoupValide(qint16 p)
{
    return CoupValide(JoueursEnJeu().CoteDuClic(Trait), p);
}

bool Partie::CoupValide(Cote cote, qint16 p)
{
    // While the game goes on only the side to move plays, whoever asks;
    // once it has ended, the bottom row's clicks are played as they always
    // have been.
    const bool aSonTour = cote == Trait || Resultat() != EnCours;
    if (aSonTour && CoupPermis(Grille, cote, p)) return true;
    emit CoupRefuse(tr("Coup illégal"), TitreProgramme, Explications::Refus(Grille, cote, p));
    return false;
}

void Partie::ChoisirJoueurs(const Joueurs& joueurs)
{
    if (joueurs == joueurs_) return;
    joueurs_ = joueurs;
    vue_.PartieChangee();
    MettreJoueursEnPlace();
}

// ---------------------------------------------------------------------------
// The players

Partie::Sorte Partie::SorteVoulue(Cote cote) const
{
    if (PlaceDe(cote).sorte == Sorte::Imposee) return Sorte::Imposee;
    // Network play: the peer at the bottom against this copy's computer,
    // whatever is chosen.
    if (JeuReseau && cote == Cote::H) return Sorte::Distant;
    if (JoueursEnJeu().Personne(cote)) return Sorte::Personne;
    return maitre_ ? Sorte::Maitre : Sorte::Niveau;
}

Joueur* Partie::JoueurDe(Cote cote) const
{
    return PlaceDe(cote).joueur.get();
}

JoueurDistant* Partie::Distant() const
{
    return PlaceDe(Cote::H).sorte == Sorte::Distant
               ? static_cast<JoueurDistant*>(PlaceDe(Cote::H).joueur.get())
               : nullptr;
}

void Partie::Placer(Cote cote, std::unique_ptr<Joueur> joueur, Sorte sorte)
{
    Place& place = PlaceDe(cote);
    // The player replaced is asked nothing more: its answer would be the
    // move of a player gone. It is kept until the next game, as a change of
    // settings may come while one of its signals is being handled.
    if (demande_ == cote) ArreterDemande();
    if (place.joueur) {
        place.joueur->disconnect(this);
        retires_.push_back(std::move(place.joueur));
    }
    place.joueur = std::move(joueur);
    place.sorte = sorte;
    place.maitre = sorte == Sorte::Maitre ? maitre_ : nullptr;
    connect(place.joueur.get(), &Joueur::CoupChoisi, this,
            [this, cote, j = place.joueur.get()](qint16 p) {
                // Only the side's player of the moment plays for it.
                if (JoueurDe(cote) == j) Proposer(cote, p);
            });
    if (sorte == Sorte::Distant)
        connect(
            static_cast<JoueurDistant*>(place.joueur.get()), &JoueurDistant::EnvoiEchoue, this,
            [this](const QString& erreur) {
                envoiEchoue_ = true;
                PrevenirEnvoiEchoue(erreur);
            });
}

void Partie::MettreJoueursEnPlace()
{
    // Nothing that the change ends may hand the flow on before the new
    // players are in place.
    const Jeton garde = Occuper();
    ActualiserJoueurs();
    // Between moves, the player now to move is asked, or nobody would play.
    if (occupation_ == 1) Demander();
}

void Partie::ActualiserJoueurs()
{
    for (const Cote cote : {Cote::H, Cote::C}) {
        const Sorte sorte = SorteVoulue(cote);
        Place& place = PlaceDe(cote);
        if (place.joueur && place.sorte == sorte &&
            (sorte != Sorte::Maitre || place.maitre == maitre_)) {
            if (sorte == Sorte::Niveau)
                static_cast<JoueurOrdinateur*>(place.joueur.get())->ChoisirNiveau(Niveau);
            continue;
        }
        switch (sorte) {
        case Sorte::Personne:
            Placer(cote, std::make_unique<JoueurPersonne>(), sorte);
            break;
        case Sorte::Niveau:
            Placer(cote, std::make_unique<JoueurOrdinateur>(vue_, Niveau), sorte);
            break;
        case Sorte::Maitre:
            Placer(cote, std::make_unique<JoueurMaitre>(vue_, *maitre_, limitesMaitre_), sorte);
            break;
        case Sorte::Distant:
            Placer(cote, std::make_unique<JoueurDistant>(liaison_, cote), sorte);
            break;
        case Sorte::Imposee:
            break;
        }
    }
}

void Partie::ImposerJoueur(Cote cote, std::unique_ptr<Joueur> joueur)
{
    if (!joueur) {
        // Back to the choice: made anew from it.
        if (PlaceDe(cote).sorte == Sorte::Imposee) {
            if (demande_ == cote) ArreterDemande();
            PlaceDe(cote).joueur.reset();
            PlaceDe(cote).sorte = Sorte::Personne;
        }
        MettreJoueursEnPlace();
        return;
    }
    const Jeton garde = Occuper();
    Placer(cote, std::move(joueur), Sorte::Imposee);
    if (occupation_ == 1) Demander();
}

void Partie::Demander()
{
    if (demande_ || Resultat() != EnCours) return;
    // The settings as they are now: the level counts from this move.
    ActualiserJoueurs();
    const Cote cote = Trait;
    Joueur* joueur = JoueurDe(cote);
    demande_ = cote;
    // The computer thinks on this machine: the match is busy until it
    // answers, and the input made meanwhile waits.
    if (joueur->ReflechitIci()) attente_ = Occuper();
    // It may answer before returning.
    joueur->DemanderCoup(*this, cote);
}

void Partie::ArreterDemande()
{
    if (!demande_) return;
    const Cote cote = *demande_;
    demande_.reset();
    if (Joueur* joueur = JoueurDe(cote)) joueur->Arreter();
    // Dropped last: the end of the busy spell may play the clicks that waited.
    const Jeton attente = std::move(attente_);
}

void Partie::Proposer(Cote cote, qint16 p)
{
    // The answer awaited comes once the move before has been shown: it is
    // played at once and takes over the busy spell of its thinking. Any
    // other move that comes during a move waits for its end.
    const bool attendu = demande_ == cote;
    if (!attendu && Occupee()) {
        clicsEnAttente_.push_back({cote, p});
        return;
    }
    Jeton jeton;
    if (attendu) {
        demande_.reset();
        jeton = std::move(attente_);
    }
    // A computer that finds no move (its row empty, which the rules never
    // leave to the side to move) is left alone rather than played from a
    // wrong pit.
    const bool ordinateur = JoueurDe(cote) && JoueurDe(cote)->ReflechitIci();
    if (attendu && ordinateur && p == engine::AucunCoup) return;
    if (!CoupValide(cote, p)) {
        // Refused: the move is still awaited from that side's player.
        if (attendu && !ordinateur) demande_ = cote;
        return;
    }
    if (!jeton) jeton = Occuper();
    Jouer(cote, p, std::move(jeton));
}

void Partie::Jouer(Cote cote, qint16 p, Jeton jeton, std::optional<qint16> reponse,
                   std::function<void()> fin)
{
    // Whatever plays now, the player asked before is asked no more.
    ArreterDemande();
    Semis(cote == Cote::H, p, false, [this, jeton, cote, p, reponse, fin = std::move(fin)] {
        Notifier(cote, p);
        // A move played again comes with the answer noted after it, when
        // the computer plays the side that gave it.
        if (reponse && *reponse != engine::AucunCoup && Resultat() == EnCours &&
            !JoueursEnJeu().Personne(Trait)) {
            Jouer(Trait, *reponse, jeton, std::nullopt, fin);
            return;
        }
        if (fin) fin();
        Demander();
    });
}

void Partie::Notifier(Cote cote, qint16 p)
{
    for (const Place& place : places_)
        if (place.joueur) place.joueur->CoupJoue(cote, p);
    if (pairHorsJeu_) pairHorsJeu_->CoupJoue(cote, p);
}

qint16 Partie::CoupCalculateur() const
{
    return CoupOrdinateur(Cote::C);
}

qint16 Partie::CoupOrdinateur(Cote cote) const
{
    return ChercherCoup(*this, cote, Niveau, maitre_, limitesMaitre_, nullptr);
}

qint16 Partie::ChercherCoup(const EtatPartie& e, Cote cote, qint16 niveau, engine::Maitre* maitre,
                            const engine::LimitesMaitre& limites, const std::atomic<bool>* arret)
{
    if (maitre) return JoueurMaitre::Chercher(*maitre, e, cote, limites, arret);
    return JoueurOrdinateur::Chercher(e, cote, niveau);
}

void Partie::Chercher(Cote cote, std::function<void(qint16)> fin)
{
    const Jeton jeton = Occuper();
    // The search works on copies taken now: the window goes on meanwhile.
    const EtatPartie etat = *this;
    const qint16 niveau = Niveau;
    engine::Maitre* maitre = maitre_;
    const engine::LimitesMaitre limites = limitesMaitre_;
    vue_.Reflechir(
        [etat, cote, niveau, maitre, limites](const std::atomic<bool>* arret) {
            return ChercherCoup(etat, cote, niveau, maitre, limites, arret);
        },
        [jeton, fin = std::move(fin)](qint16 m) {
            if (fin) fin(m);
        });
}

void Partie::ChoisirMaitre(engine::Maitre* maitre)
{
    maitre_ = maitre;
    vue_.PartieChangee();
    MettreJoueursEnPlace();
}

void Partie::Alveole_Click(qint16 Index)
{
    // A click during a move waits for its end, as it always has: it is
    // played then, for the side it plays for at that moment.
    if (Occupee()) {
        clicsEnAttente_.push_back({std::nullopt, Index});
        return;
    }
    ActualiserJoueurs();
    const Cote cote = JoueursEnJeu().CoteDuClic(Trait);
    if (auto* personne = qobject_cast<JoueurPersonne*>(JoueurDe(cote))) {
        personne->Cliquer(Index);
        return;
    }
    // In network play the bottom row is the peer's, yet a click plays it on
    // the local board, as it always has: its answer is not sent.
    Proposer(cote, Index);
}

void Partie::JouerClicEnAttente()
{
    if (clicsEnAttente_.empty()) return;
    const CoupEnAttente c = clicsEnAttente_.front();
    clicsEnAttente_.pop_front();
    if (c.cote)
        Proposer(*c.cote, c.alveole);
    else
        Alveole_Click(c.alveole);
    // A move refused (none started) lets the next one come at once.
    if (!Occupee()) JouerClicEnAttente();
}

void Partie::Interrompre()
{
    // The clicks made for the game being left go with it.
    clicsEnAttente_.clear();
    // The player asked stops: no answer comes for this game.
    ArreterDemande();
    vue_.Interrompre();
    coupEnCours_.reset();
}

// ---------------------------------------------------------------------------
// The move

qint16 Partie::Vainqueur(const Plateau& g, engine::CompteC NbGC, engine::CompteH NbGH) const
{
    return game::Vainqueur(g, NbGC, NbGH, NbCoupsSansPrise);
}

void Partie::ArreterPendules()
{
    Interrompre();
    if (PenduleHEnMarche) ArreterPendule(Cote::H);
    if (PenduleCEnMarche) ArreterPendule(Cote::C);
}

void Partie::ArreterPendule(Cote cote)
{
    if (cote == Cote::H) {
        PenduleHEnMarche = false;
        SecondesRestantesH =
            Decompter(SecondesRestantesH, SecondesEcoulees(DebutTourH, Maintenant()));
        AfficherPenduleH();
    } else {
        PenduleCEnMarche = false;
        SecondesRestantesC =
            Decompter(SecondesRestantesC, SecondesEcoulees(DebutTourC, Maintenant()));
        AfficherPenduleC();
    }
}

void Partie::RemettrePendules(EtatPartie& e) const
{
    e.SecondesRestantesH = qint16(TempsReflexion * 60);
    e.SecondesRestantesC = e.SecondesRestantesH;
    e.PenduleHEnMarche = false;
    e.PenduleCEnMarche = false;
    // A move charges its side from that side's last start, running or not:
    // starts taken in a game being left must not be charged to the next,
    // even when it stops before starting a clock.
    e.DebutTourH = Maintenant();
    e.DebutTourC = e.DebutTourH;
}

void Partie::DemarrerPendule(Cote cote)
{
    if (cote == Cote::H) {
        PenduleHEnMarche = true;
        DebutTourH = Maintenant();
        AfficherPenduleH();
    } else {
        PenduleCEnMarche = true;
        DebutTourC = Maintenant();
        AfficherPenduleC();
    }
}

void Partie::Semis(bool CoupHumain, qint16 Index, bool ouverture, std::function<void()> suite)
{
    const Jeton jeton = Occuper();
    const Cote joueur = CoupHumain ? Cote::H : Cote::C;

    // The rules say what the move does; the animation shows it step by step.
    DeroulementCoup d = JouerCoup(*this, joueur, Index);
    // The opening move of a new game begun by the top row is not counted
    // among the moves without capture, when a person plays it as when the
    // computer does, so that the saved game replays it alike. Played again,
    // it keeps what was decided then.
    const bool ouvertureDuHaut = joueur == Cote::C && historique_.NbJoues() == 0 &&
                                 (ouverture || JoueursEnJeu().Personne(Cote::C)) &&
                                 DebutDePartie(*this);
    const bool horsDecompte = historique_.HorsDecompte(joueur, Index, rejeu_, ouvertureDuHaut);
    if (horsDecompte) {
        d.apres.NbCoupsSansPrise = NbCoupsSansPrise;
        d.resultat = d.apres.Resultat();
    }
    CoupNote note{joueur,         Index,        qint16(d.GrainesPrises()),
                  *this,          Maintenant(), d.resultat != EnCours,
                  JoueursEnJeu(), horsDecompte};

    EffacerMarques();
    if (MarquerApres(joueur)) Marquer(Marque::CoupCalculateur, Index);

    ArreterPendule(joueur);
    // Until it has been shown, the move is not noted: a take-back meanwhile
    // takes it back from here.
    coupEnCours_ = note;

    // Network play answers without a pause.
    const Animation etapes = EtapesDuCoup(d, !JeuReseau);
    const bool rejeu = rejeu_;
    vue_.Animer(etapes, [this, jeton, d = std::move(d), note, rejeu, suite = std::move(suite)] {
        coupEnCours_.reset();
        ReprendrePosition(d.apres);
        historique_.Noter(note, rejeu);
        vue_.PartieChangee();
        // A move of the history played again puts back a position already
        // known; a new move is told with its step.
        if (rejeu)
            emit PositionRemplacee();
        else
            emit CoupJoue(d);
        emit TraitChange(Trait);
        if (d.resultat != EnCours) emit PartieFinie(d.resultat);

        if (d.resultat != EnCours) {
            // The match stays busy until the box is closed: what was done
            // to the board meanwhile comes after it, as after any move.
            AnnoncerResultat(d.resultat, [jeton, suite] {
                if (suite) suite();
            });
            return;
        }
        Animation pause;
        if (Niveau < 6 && !JeuReseau) pause.push_back(EtapeAnimation::Pause(2000));
        const Cote adversaire = Adversaire(d.joueur);
        vue_.Animer(pause, [this, jeton, adversaire, suite] {
            DemarrerPendule(adversaire);
            if (suite) suite();
        });
    });
}

void Partie::AnnoncerResultat(qint16 r, std::function<void()> fin)
{
    const QString explication = Explications::Fin(PrisesH, PrisesC, JoueursEnJeu().DeuxPersonnes());
    if (!nomAmi_.isEmpty() && r != PartieNulle) {
        if (r == GagneBas)
            vue_.Annoncer(tr("Vous avez gagné"), tr("Vous Gagnez"), explication, std::move(fin));
        else
            vue_.Annoncer(tr("%1 a gagné").arg(nomAmi_), tr("Fin de la partie"), explication,
                          std::move(fin));
        return;
    }
    if (JoueursEnJeu().DeuxPersonnes() && r != PartieNulle) {
        vue_.Annoncer(r == GagneBas ? tr("Joueur 1 gagne") : tr("Joueur 2 gagne"),
                      tr("Fin de la partie"), explication, std::move(fin));
        return;
    }
    if (r == GagneHaut)
        vue_.Annoncer(tr("Vous avez perdu"), tr("Irokan Gagne"), explication, std::move(fin));
    else if (r == GagneBas)
        vue_.Annoncer(tr("Vous avez gagné"), tr("Vous Gagnez"), explication, std::move(fin));
    else
        vue_.Annoncer(tr("Partie Nulle"), tr("Partie nulle"), explication, std::move(fin));
}

bool Partie::Maj(qint16 Ind)
{
    return vue_.AfficherAlveole(Ind, Grille[Ind], false).isEmpty();
}

bool Partie::Miammiam(qint16 NumAlveole)
{
    return vue_.AfficherAlveole(NumAlveole, Grille[NumAlveole], true).isEmpty();
}

void Partie::Redessiner()
{
    for (int i = 0; i < NbAlveoles; ++i)
        Maj(qint16(i));
    EcrireScores();
    vue_.RepeindreScore(Cote::H);
    vue_.RepeindreScore(Cote::C);
    AfficherPenduleH();
    AfficherPenduleC();
}

// ---------------------------------------------------------------------------
// Clocks

void Partie::AfficherPenduleH()
{
    const AffichagePendule a =
        CalculerPendule(PenduleHEnMarche, SecondesRestantesH, DebutTourH, Maintenant());
    vue_.AfficherPendule(Cote::H, a.texte, a.couleur);
}

void Partie::AfficherPenduleC()
{
    const AffichagePendule a =
        CalculerPendule(PenduleCEnMarche, SecondesRestantesC, DebutTourC, Maintenant());
    vue_.AfficherPendule(Cote::C, a.texte, a.couleur);
}

void Partie::MaJHeure()
{
    // The locale of the language the program speaks, not the session's.
    vue_.AfficherHeure(TexteDateHeure(Maintenant(), QLocale()));
}

void Partie::Timer1_Timer()
{
    MaJHeure();
    AfficherPenduleH();
    AfficherPenduleC();
}

// ---------------------------------------------------------------------------
// Network

void Partie::RecevoirCoup(const QString& texte)
{
    // The remote player sends its answer once played, after the result box
    // when it ends the game.
    ActualiserJoueurs();
    if (JoueurDistant* distant = Distant()) {
        distant->Recevoir(texte);
        return;
    }
    // Leaving network play leaves the port bound: a datagram that still comes
    // is the peer's move for the bottom row, and the computer's answer to it
    // goes back to the peer as it did during network play.
    PairHorsJeu().Recevoir(texte);
}

void Partie::PrevenirEnvoiEchoue(const QString& erreur)
{
    Prevenir(tr("Le coup n'a pas pu être envoyé à l'ordinateur distant.\n%1").arg(erreur));
}

JoueurDistant& Partie::PairHorsJeu()
{
    if (!pairHorsJeu_) {
        pairHorsJeu_ = std::make_unique<JoueurDistant>(liaison_, Cote::H);
        connect(pairHorsJeu_.get(), &Joueur::CoupChoisi, this,
                [this](qint16 p) { Proposer(Cote::H, p); });
        connect(pairHorsJeu_.get(), &JoueurDistant::EnvoiEchoue, this,
                &Partie::PrevenirEnvoiEchoue);
    }
    pairHorsJeu_->ChoisirLiaison(liaison_);
    return *pairHorsJeu_;
}

// ---------------------------------------------------------------------------
// Settings, the position editor, the history of moves

void Partie::ChangerReglages(const Reglages& r)
{
    static_cast<Reglages&>(*this) = r;
    vue_.PartieChangee();
    // Network play gives the bottom row to the peer and the top row to the
    // computer: when that row is to move, it plays now, or nobody would.
    MettreJoueursEnPlace();
}

void Partie::PoserPosition(const Plateau& grille)
{
    Interrompre();
    for (int i = 0; i < NbAlveoles; ++i)
        Grille[i] = grille[i];
    // Between two people the side to move stays, whose clock is running;
    // against the computer the person at the bottom moves next.
    if (!JoueursEnJeu().DeuxPersonnes()) Trait = Cote::H;
    FinRangeeVide = false; // a board set up afresh: only the counts can have ended the game
    EffacerMarques();
    CommencerHistorique();
    emit PositionRemplacee();
    emit TraitChange(Trait);
    Demander();
}

void Partie::PoserEtat(const EtatPartie& etat)
{
    static_cast<EtatPartie&>(*this) = etat;
}

void Partie::CommencerHistorique()
{
    historique_.Commencer(*this);
    vue_.PartieChangee();
}

void Partie::Marquer(Marque marque, qint16 alveole)
{
    qint16& marquee = marque == Marque::Conseil ? conseil_ : dernierCoupCalculateur_;
    if (marquee == alveole) return;
    marquee = alveole;
    vue_.Marquer(marque, alveole);
    emit MarqueChangee(marque, alveole);
}

void Partie::EffacerMarques()
{
    Marquer(Marque::Conseil, -1);
    Marquer(Marque::CoupCalculateur, -1);
}

std::optional<CoupNote> Partie::CoupDeLaPersonneEnCours() const
{
    if (coupEnCours_ && JoueursEnJeu().Personne(coupEnCours_->joueur)) return coupEnCours_;
    return std::nullopt;
}

bool Partie::PeutAnnuler() const
{
    // During a move too: the move and the search stop, and the position
    // goes back before the person's last move.
    return !JeuReseau && nomAmi_.isEmpty() &&
           (historique_.CoupAAnnuler(JoueursEnJeu()).has_value() ||
            CoupDeLaPersonneEnCours().has_value());
}

bool Partie::PeutRefaire() const
{
    return !JeuReseau && nomAmi_.isEmpty() && historique_.PeutRefaire(JoueursEnJeu());
}

bool Partie::AnnulerCoup()
{
    if (!PeutAnnuler()) return false;
    // A person's move still being shown is not noted yet: it is the one
    // taken back, and the position it started from is the match's still.
    const std::optional<CoupNote> enCours = CoupDeLaPersonneEnCours();
    RevenirAvant(enCours ? historique_.NbJoues() : *historique_.CoupAAnnuler(JoueursEnJeu()),
                 enCours);
    return true;
}

bool Partie::ReprendreCoups(int nbCoups)
{
    const std::size_t joues = historique_.NbJoues();
    if (nbCoups <= 0 || std::size_t(nbCoups) > joues) return false;
    RevenirAvant(joues - std::size_t(nbCoups));
    return true;
}

void Partie::RevenirAvant(std::size_t k, const std::optional<CoupNote>& enCours)
{
    Interrompre();
    const auto& coups = historique_.Coups();
    const CoupNote c = enCours ? *enCours : coups[k];

    // The clocks as they stood when that move was played: the time the side
    // to move had spent over it stays charged, what came after (the answer,
    // the time since) is given back, and its clock runs again from now. It
    // runs even if it was stopped then: the moves replayed from a file were
    // noted with both clocks stopped.
    EtatPartie e = c.avant;
    if (e.PenduleHEnMarche)
        e.SecondesRestantesH =
            Decompter(e.SecondesRestantesH, SecondesEcoulees(e.DebutTourH, c.moment));
    if (e.PenduleCEnMarche)
        e.SecondesRestantesC =
            Decompter(e.SecondesRestantesC, SecondesEcoulees(e.DebutTourC, c.moment));
    e.PenduleHEnMarche = c.joueur == Cote::H;
    e.PenduleCEnMarche = c.joueur == Cote::C;
    (c.joueur == Cote::H ? e.DebutTourH : e.DebutTourC) = Maintenant();
    static_cast<EtatPartie&>(*this) = e;
    historique_.Revenir(k);

    EffacerMarques();
    if (k > 0 && MarquerApres(coups[k - 1].joueur))
        Marquer(Marque::CoupCalculateur, coups[k - 1].alveole);
    Redessiner();
    vue_.PartieChangee();
    emit PositionRemplacee();
    emit TraitChange(Trait);
    Demander();
}

bool Partie::RefaireCoup()
{
    if (!PeutRefaire()) return false;
    Interrompre();
    const auto& coups = historique_.Coups();
    const std::size_t k = historique_.NbJoues();
    const CoupNote& coup = coups[k];
    // The answer that followed, by the other side, comes again with it; when
    // none was noted (players chosen anew since), the computer searches.
    std::optional<qint16> reponse;
    if (k + 1 < coups.size() && coups[k + 1].joueur == Adversaire(coup.joueur))
        reponse = coups[k + 1].alveole;
    rejeu_ = true;
    if (!CoupValide(coup.joueur, coup.alveole)) {
        rejeu_ = false;
        return true;
    }
    Jouer(coup.joueur, coup.alveole, Occuper(), reponse, [this] { rejeu_ = false; });
    return true;
}

bool Partie::PeutConseiller() const
{
    if (Occupee() || JeuReseau || !JoueursEnJeu().Personne(Trait) || Resultat() != EnCours)
        return false;
    for (int p = 0; p < NbAlveoles; ++p)
        if (CoupPermis(Grille, Trait, p)) return true;
    return false;
}

qint16 Partie::Conseil()
{
    if (!PeutConseiller()) return engine::AucunCoup;
    Chercher(Trait, [this](qint16 p) {
        if (p != engine::AucunCoup) Marquer(Marque::Conseil, p);
    });
    return conseil_;
}

// ---------------------------------------------------------------------------
// Saved games

PartieEnregistree Partie::Enregistrement() const
{
    PartieEnregistree e;
    const EtatPartie& depart = historique_.Depart();
    e.Niveau = Niveau;
    e.Commence = depart.Trait;
    e.Grille = depart.Grille;
    e.Grille[12] = 0;
    e.PrisesH = depart.PrisesH;
    e.PrisesC = depart.PrisesC;
    e.SansPrise = depart.NbCoupsSansPrise;
    e.DeuxJoueurs = JoueursEnJeu().DeuxPersonnes();
    // The format holds the moves of one game, the sides alternating: moves
    // played on after the end (which the board allows) stay out of it.
    if (depart.Resultat() != EnCours) return e;
    const auto& coups = historique_.Coups();
    // A new game does not count the computer's opening move among the moves
    // without capture, and the file's new game does not either. When the
    // first move counted (in network play, or the computer's answer to a file
    // that left it to move), the start is written as a position, from which
    // every move counts. Whether it counted was decided when it was played,
    // and a take-back and replay keep it.
    if (depart.Trait == Cote::C && historique_.NbJoues() > 0)
        e.PositionDonnee = !coups[0].horsDecompte;
    for (std::size_t i = 0; i < historique_.NbJoues(); ++i) {
        e.coups.push_back(coups[i].alveole);
        if (coups[i].finit) break;
    }
    return e;
}

QString Partie::TexteEnregistrement() const
{
    return EcrirePartie(Enregistrement());
}

bool Partie::EnregistrerFichier(const QString& chemin)
{
    const auto refus = [this, &chemin](const QString& raison) {
        Prevenir(tr("La partie n'a pas pu être enregistrée dans « %1 » : %2")
                     .arg(QFileInfo(chemin).fileName(), raison));
        return false;
    };
    const PartieEnregistree partie = Enregistrement();
    // A file that could not be opened again is not written.
    const QString injouable = DepartInjouable(partie);
    if (!injouable.isEmpty()) return refus(injouable);
    QSaveFile f(chemin);
    const QByteArray texte = EcrirePartie(partie).toUtf8();
    if (f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size() && f.commit()) return true;
    return refus(RaisonFichier(f, true));
}

QString Partie::RaisonReseau()
{
    return tr("une partie enregistrée ne s'ouvre pas pendant le jeu en réseau.");
}

bool Partie::OuvrirFichier(const QString& chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    const auto refus = [this, &nom](const QString& raison) {
        Prevenir(tr("La partie « %1 » n'a pas pu être ouverte : %2").arg(nom, raison));
        return false;
    };
    if (JeuReseau) return refus(RaisonReseau());
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || !f.open(QIODevice::ReadOnly))
        return refus(RaisonFichier(f, false));
    if (f.size() > TailleMaxFichier) return refus(tr("il est bien trop grand pour en être une."));
    const QByteArray octets = f.read(TailleMaxFichier + 1);
    if (f.error() != QFileDevice::NoError) return refus(RaisonFichier(f, false));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(octets);
    if (utf8.hasError()) return refus(tr("il n'est pas écrit en UTF-8."));
    return OuvrirTexte(texte, nom);
}

bool Partie::OuvrirTexte(const QString& texte, const QString& nom)
{
    // The peer would go on with the game it knows.
    if (JeuReseau) {
        Prevenir(tr("La partie « %1 » n'a pas pu être ouverte : %2").arg(nom, RaisonReseau()));
        return false;
    }
    PartieEnregistree lue;
    PartieRejouee rejouee;
    QString erreur;
    if (!LirePartie(texte, &lue, &erreur) || !RejouerPartie(lue, &rejouee, &erreur)) {
        Prevenir(tr("La partie « %1 » n'a pas pu être ouverte :\n%2").arg(nom, erreur));
        return false;
    }

    Interrompre();
    const Jeton jeton = Occuper();
    Niveau = lue.Niveau;
    joueurs_ = lue.DeuxJoueurs ? DeuxPersonnes : ContreOrdinateur;
    MettreJoueursEnPlace();
    EffacerMarques();

    // The moves are taken as replayed, without animation; the clocks start
    // afresh, stopped until the side to move is known.
    EtatPartie e = rejouee.depart;
    RemettrePendules(e);
    static_cast<EtatPartie&>(*this) = e;
    historique_.Commencer(*this);
    for (const DeroulementCoup& d : rejouee.coups) {
        const bool horsDecompte = rejouee.ouvertureHorsDecompte && historique_.NbJoues() == 0;
        historique_.Noter({d.joueur, d.alveole, qint16(d.GrainesPrises()), *this, e.DebutTourH,
                           d.resultat != EnCours, JoueursEnJeu(), horsDecompte});
        ReprendrePosition(d.apres);
    }
    if (!rejouee.coups.empty() && MarquerApres(rejouee.coups.back().joueur))
        Marquer(Marque::CoupCalculateur, rejouee.coups.back().alveole);
    Redessiner();
    vue_.PartieChangee();
    emit PositionRemplacee();
    emit TraitChange(Trait);

    if (Resultat() != EnCours) return true;
    DemarrerPendule(Trait);
    // The computer, when it is to move, answers as it does after a click.
    Demander();
    return true;
}

} // namespace irokan::game
