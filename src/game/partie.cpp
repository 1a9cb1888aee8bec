#include "game/partie.h"

#include "engine/coupcalculateur.h"
#include "game/animation.h"
#include "game/explications.h"
#include "game/fichierpartie.h"
#include "game/liaison.h"
#include "game/nombres.h"
#include "game/pendules.h"
#include "game/regles.h"
#include "game/vainqueur.h"

#include <QCoreApplication>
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
        if (--p_.occupation_ == 0) {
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

Partie::Partie(VueJeu& vue) : vue_(vue) {}

Partie::Jeton Partie::Occuper()
{
    return std::make_shared<Occupation>(*this);
}

Partie::~Partie() = default;

QDateTime Partie::Maintenant() const
{
    return ALaSeconde(vue_.Maintenant());
}

void Partie::Prevenir(const QString& texte)
{
    vue_.Message(texte, TitreProgramme);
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

    // A link that cannot be opened ends the new game here: the board stays in
    // its start position, both clocks stopped, and nothing is played or sent.
    if (!echecReseau.isEmpty()) {
        // Nothing has started: the computer will not open, and a click of
        // the person at the bottom is the move that comes.
        Trait = Cote::H;
        historique_.Commencer(*this);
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
    const auto envoye = std::make_shared<bool>(true);
    if (CalculateurCommence && JoueursEnJeu().Personne(Cote::C)) {
        // A person opens from the top row: nothing is played for them.
        PenduleCEnMarche = true;
        DebutTourC = Maintenant();
    } else if (CalculateurCommence) {
        const Jeton jeton = Occuper();
        PenduleCEnMarche = true;
        DebutTourC = Maintenant();
        const bool reseau = JeuReseau;
        Semis(false, CoupOuverture, !reseau, [this, jeton, envoye, reseau, sansPrise] {
            NbCoupsSansPrise = sansPrise;
            if (reseau) *envoye = Envoyer(CoupOuverture);
        });
    } else {
        PenduleHEnMarche = true;
        DebutTourH = Maintenant();
    }

    NbCoupsSansPrise = sansPrise;
    // With a window that animates on a timer the opening move is still being
    // shown here; its sending is told by a message if it fails.
    return *envoye;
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
    vue_.MessageExplique(tr("Coup illégal"), TitreProgramme, Explications::Refus(Grille, cote, p));
    return false;
}

void Partie::ChoisirJoueurs(const Joueurs& joueurs)
{
    if (joueurs == joueurs_) return;
    joueurs_ = joueurs;
    vue_.PartieChangee();
    // During a move the flow reads the new choice when it comes to the next
    // one; between moves, a computer that is now to move must play, or nobody
    // would.
    if (Occupee() || Resultat() != EnCours || JoueursEnJeu().Personne(Trait)) return;
    Repondre();
}

qint16 Partie::CoupCalculateur() const
{
    return CoupOrdinateur(Cote::C);
}

qint16 Partie::CoupOrdinateur(Cote cote) const
{
    return ChercherCoup(*this, cote, Niveau, maitre_, LimitesMaitre, nullptr);
}

qint16 Partie::ChercherCoup(const EtatPartie& e, Cote cote, qint16 niveau, engine::Maitre* maitre,
                            const engine::LimitesMaitre& limites, const std::atomic<bool>* arret)
{
    qint16 cases[NbAlveoles];
    if (maitre) {
        for (int i = 0; i < NbAlveoles; ++i)
            cases[i] = e.Grille[i];
        engine::LimitesMaitre l = limites;
        if (arret) l.arret = arret;
        return maitre
            ->Chercher(cases, e.CompteDuBas(), e.CompteDuHaut(), e.NbCoupsSansPrise,
                       cote == Cote::H ? engine::Trait::Bas : engine::Trait::Haut, l)
            .coup;
    }
    if (cote == Cote::C) {
        for (int i = 0; i < NbAlveoles; ++i)
            cases[i] = e.Grille[i];
        return engine::CoupCalculateur(cases, e.CompteDuBas(), e.CompteDuHaut(), niveau).coup;
    }
    // Seen from the bottom side the board is turned round, and the counts
    // with it: the same search, the same tie-break, for the other row.
    for (int i = 0; i < NbAlveoles; ++i)
        cases[i] = e.Grille[(i + 6) % NbAlveoles];
    const qint16 m = engine::CoupCalculateur(cases, engine::CompteH(e.PrisesC),
                                             engine::CompteC(e.PrisesH), niveau)
                         .coup;
    return m == engine::AucunCoup ? engine::AucunCoup : qint16(m - 6);
}

void Partie::Chercher(Cote cote, std::function<void(qint16)> fin)
{
    const Jeton jeton = Occuper();
    // The search works on copies taken now: the window goes on meanwhile.
    const EtatPartie etat = *this;
    const qint16 niveau = Niveau;
    engine::Maitre* maitre = maitre_;
    const engine::LimitesMaitre limites = LimitesMaitre;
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
}

void Partie::Echange(Cote cote, qint16 p, std::optional<qint16> reponse, FinEchange fin)
{
    if (!CoupValide(cote, p)) {
        if (fin) fin(engine::AucunCoup);
        return;
    }
    const Jeton jeton = Occuper();
    Semis(cote == Cote::H, p, false, [this, jeton, reponse, fin] {
        Repondre(reponse, [jeton, fin](qint16 m) {
            if (fin) fin(m);
        });
    });
}

void Partie::Repondre(std::optional<qint16> reponse, FinEchange fin)
{
    if (Resultat() != EnCours || JoueursEnJeu().Personne(Trait)) {
        if (fin) fin(engine::AucunCoup);
        return;
    }
    const Jeton jeton = Occuper();
    auto jouer = [this, jeton, fin](qint16 m) {
        // The mover's row always holds a seed while the game goes on; a
        // position where it does not is left alone rather than played from a
        // wrong pit.
        if (m == engine::AucunCoup) {
            if (fin) fin(m);
            return;
        }
        Semis(Trait == Cote::H, m, false, [jeton, fin, m] {
            if (fin) fin(m);
        });
    };
    if (reponse)
        jouer(*reponse);
    else
        Chercher(Trait, std::move(jouer));
}

void Partie::Alveole_Click(qint16 Index)
{
    // A click during a move waits for its end, as it always has: it is
    // played then, for the side it plays for at that moment.
    if (Occupee()) {
        clicsEnAttente_.push_back(Index);
        return;
    }
    Echange(JoueursEnJeu().CoteDuClic(Trait), Index);
}

void Partie::JouerClicEnAttente()
{
    if (clicsEnAttente_.empty()) return;
    const qint16 p = clicsEnAttente_.front();
    clicsEnAttente_.pop_front();
    Alveole_Click(p);
    // A click refused (no move started) lets the next one come at once.
    if (!Occupee()) JouerClicEnAttente();
}

void Partie::Interrompre()
{
    // The clicks made for the game being left go with it.
    clicsEnAttente_.clear();
    vue_.Interrompre();
}

// ---------------------------------------------------------------------------
// The move

qint16 Partie::Vainqueur(const Plateau& g, engine::CompteC NbGC, engine::CompteH NbGH) const
{
    return game::Vainqueur(g, NbGC, NbGH, NbCoupsSansPrise);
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

    // Network play answers without a pause.
    const Animation etapes = EtapesDuCoup(d, !JeuReseau);
    const bool rejeu = rejeu_;
    vue_.Animer(etapes, [this, jeton, d = std::move(d), note, rejeu, suite = std::move(suite)] {
        ReprendrePosition(d.apres);
        historique_.Noter(note, rejeu);
        vue_.PartieChangee();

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

bool Partie::Envoyer(qint16 coup)
{
    if (!liaison_) return false;
    QString erreur;
    if (liaison_->Envoyer(EcrireSigne(coup - 6).toLatin1(), &erreur)) return true;
    Prevenir(tr("Le coup n'a pas pu être envoyé à l'ordinateur distant.\n%1").arg(erreur));
    return false;
}

void Partie::RecevoirCoup(const QString& texte)
{
    // The answer is sent once played, after the result box when it ends the
    // game.
    Echange(Cote::H, LireNombre(texte), std::nullopt, [this](qint16 m) {
        if (m != engine::AucunCoup) Envoyer(m);
    });
}

// ---------------------------------------------------------------------------
// Settings, the position editor, the history of moves

void Partie::ChangerReglages(const Reglages& r)
{
    static_cast<Reglages&>(*this) = r;
    vue_.PartieChangee();
    // Network play gives the top row to the computer: when that row is to
    // move, it plays now, or nobody would.
    if (Occupee() || Resultat() != EnCours || JoueursEnJeu().Personne(Trait)) return;
    Repondre();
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
}

void Partie::EffacerMarques()
{
    Marquer(Marque::Conseil, -1);
    Marquer(Marque::CoupCalculateur, -1);
}

bool Partie::PeutAnnuler() const
{
    return !Occupee() && !JeuReseau && historique_.CoupAAnnuler(JoueursEnJeu()).has_value();
}

bool Partie::PeutRefaire() const
{
    return !Occupee() && !JeuReseau && historique_.PeutRefaire(JoueursEnJeu());
}

bool Partie::AnnulerCoup()
{
    if (!PeutAnnuler()) return false;
    Interrompre();
    const std::size_t k = *historique_.CoupAAnnuler(JoueursEnJeu());
    const auto& coups = historique_.Coups();
    const CoupNote& c = coups[k];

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
    return true;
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
    Echange(coup.joueur, coup.alveole, reponse, [this](qint16) { rejeu_ = false; });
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

    if (Resultat() != EnCours) return true;
    DemarrerPendule(Trait);
    // The computer, when it is to move, answers as it does after a click.
    Repondre();
    return true;
}

} // namespace irokan::game
