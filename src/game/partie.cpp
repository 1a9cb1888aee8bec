#include "game/partie.h"

#include "engine/coupcalculateur.h"
#include "game/images.h"
#include "game/liaison.h"
#include "game/nombres.h"
#include "game/pendules.h"
#include "game/vainqueur.h"

#include <QCoreApplication>
#include <QLocale>
#include <limits>

namespace irokan::game {

namespace {

const QString TitreProgramme = QStringLiteral("Irokan");

bool dansRangee(int p, bool rangeeHaute)
{
    return rangeeHaute ? (p >= 6 && p <= 11) : (p >= 0 && p <= 5);
}

qint16 plusUn(qint16 n)
{
    return n < std::numeric_limits<qint16>::max() ? qint16(n + 1) : n;
}

} // namespace

Partie::Partie(VueJeu& vue) : vue_(vue) {}

QDateTime Partie::Maintenant() const
{
    return ALaSeconde(vue_.Maintenant());
}

engine::CompteH Partie::ScoreH() const
{
    return engine::CompteH(LireNombre(vue_.TexteScore(Cote::H)));
}

engine::CompteC Partie::ScoreC() const
{
    return engine::CompteC(LireNombre(vue_.TexteScore(Cote::C)));
}

// ---------------------------------------------------------------------------
// Start-up and new game

void Partie::Demarrage(const QString& repertoireCourant, const QString& repertoireRepli)
{
    CheminImages = ChoisirCheminImages(repertoireCourant, repertoireRepli);
    vue_.ChargerIconesGlisser(CheminImages);

    TempsReflexion = 10;
    Niveau = 5;
    CalculateurCommence = false;
    JeuReseau = false;
    CalculateurDistant = CalculateurDistantParDefaut;

    vue_.EcrireScore(Cote::H, QStringLiteral("0"));
    vue_.EcrireScore(Cote::C, QStringLiteral("0"));

    NouvellePartie(false);
}

void Partie::ReinitialiserPlateau(QString* echec)
{
    for (int i = 0; i < NbAlveoles; ++i) {
        Grille[i] = GrainesParAlveole;
        if (!Maj(qint16(i)) && echec->isEmpty()) *echec = NomImage(CheminImages, Grille[i]);
    }
}

bool Partie::NouvellePartie(bool signalerEchecs)
{
    // The link comes first: a copy that cannot bind its port must not play an
    // opening move that nobody will receive.
    QString echecReseau;
    if (JeuReseau) {
        const quint16 portDistant = CalculateurCommence ? PortAttente : PortOuverture;
        const quint16 portLocal = CalculateurCommence ? PortOuverture : PortAttente;
        if (!liaison_)
            echecReseau = QStringLiteral("Le jeu en réseau n'est pas disponible.");
        else if (!liaison_->Ouvrir(CalculateurDistant, portDistant, portLocal, &echecReseau) &&
                 echecReseau.isEmpty())
            echecReseau = QStringLiteral("La liaison réseau n'a pas pu être ouverte.");
    }

    QString imageManquante;
    ReinitialiserPlateau(&imageManquante);

    vue_.EcrireScore(Cote::H, QStringLiteral("0"));
    vue_.EcrireScore(Cote::C, QStringLiteral("0"));

    // The count of the game being left must not reach the opening move: a
    // game that ended on fifty moves without capture would end the new one
    // at once.
    NbCoupsSansPrise = 0;

    SecondesRestantesH = qint16(TempsReflexion * 60);
    SecondesRestantesC = qint16(TempsReflexion * 60);

    vue_.AfficherPendule(Cote::H, TexteBudget(TempsReflexion), Couleur14);
    vue_.AfficherPendule(Cote::C, TexteBudget(TempsReflexion), Couleur14);

    PenduleHEnMarche = false;
    PenduleCEnMarche = false;
    // A move charges its side from that side's last start, running or not:
    // starts taken in the game being left must not be charged to this one,
    // even when this new game stops before starting a clock.
    DebutTourH = Maintenant();
    DebutTourC = DebutTourH;
    AfficherPenduleH();
    AfficherPenduleC();

    // A link that cannot be opened ends the new game here: the board stays in
    // its start position, both clocks stopped, and nothing is played or sent.
    if (!echecReseau.isEmpty()) {
        if (signalerEchecs)
            vue_.Message(QStringLiteral("Nouvelle partie impossible en réseau :\n") + echecReseau,
                         TitreProgramme);
        return false;
    }
    // A picture that cannot be shown does not stop the game: its pit shows
    // its count, as at start-up.
    if (!imageManquante.isEmpty() && signalerEchecs)
        vue_.Message(QCoreApplication::translate("Partie",
                                                 "Image introuvable ou illisible : %1\n"
                                                 "Les cases concernées affichent leur nombre "
                                                 "de graines.")
                         .arg(imageManquante),
                     TitreProgramme);

    bool envoye = true;
    if (CalculateurCommence) {
        PenduleCEnMarche = true;
        DebutTourC = Maintenant();
        Semis(false, CoupOuverture);
        if (JeuReseau) envoye = Envoyer(CoupOuverture);
    } else {
        PenduleHEnMarche = true;
        DebutTourH = Maintenant();
    }

    NbCoupsSansPrise = 0;
    // The waiting copy counts the opening move it receives like any other:
    // the opener must count it too, or the two copies disagree on when fifty
    // moves without capture end the game and one of them waits for ever.
    if (CalculateurCommence && JeuReseau) NbCoupsSansPrise = 1;
    return envoye;
}

// ---------------------------------------------------------------------------
// Move entry

bool Partie::CoupValide(qint16 p)
{
    if (p >= 0 && p <= 5 && Grille[p] != 0) return true;
    vue_.Message(QStringLiteral("Coup illégal"), TitreProgramme);
    return false;
}

qint16 Partie::CoupCalculateur() const
{
    qint16 cases[NbAlveoles];
    for (int i = 0; i < NbAlveoles; ++i)
        cases[i] = Grille[i];
    return engine::CoupCalculateur(cases, ScoreH(), ScoreC(), Niveau).coup;
}

qint16 Partie::Echange(qint16 p)
{
    if (!CoupValide(p)) return engine::AucunCoup;
    Semis(true, p);
    if (Vainqueur(Grille, ScoreC(), ScoreH()) != EnCours) return engine::AucunCoup;
    const qint16 m = CoupCalculateur();
    // The top row always holds a seed while the game goes on; a position
    // where it does not is left alone rather than played from a wrong pit.
    if (m != engine::AucunCoup) Semis(false, m);
    return m;
}

void Partie::Alveole_Click(qint16 Index)
{
    Echange(Index);
}

// ---------------------------------------------------------------------------
// The move

void Partie::Attendre(qint16 Delai)
{
    if (JeuReseau || Delai < 1) return;
    vue_.Pause(Delai);
}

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

void Partie::Semis(bool CoupHumain, qint16 Index)
{
    const Cote joueur = CoupHumain ? Cote::H : Cote::C;
    const Cote adversaire = CoupHumain ? Cote::C : Cote::H;
    const bool rangeeAdverseHaute = CoupHumain;

    ArreterPendule(joueur);

    const qint16 n = Grille[Index];
    Grille[Index] = 0;
    Maj(Index);

    // Sow; the emptied pit never receives a seed of its own move.
    qint16 pos = Index;
    for (int k = 0; k < n; ++k) {
        pos = qint16(pos + 1);
        if (pos > 11) pos = 0;
        if (pos == Index) {
            pos = qint16(pos + 1);
            if (pos > 11) pos = 0;
        }
        Grille[pos] = plusUn(Grille[pos]);
        Attendre(500);
        Maj(pos);
    }

    NbCoupsSansPrise = plusUn(NbCoupsSansPrise);

    // Capture backwards from the last pit, never leaving the opponent's row.
    while (dansRangee(pos, rangeeAdverseHaute) && (Grille[pos] == 2 || Grille[pos] == 3)) {
        Attendre(1000);
        Miammiam(pos);
        NbCoupsSansPrise = 0;
        vue_.EcrireScore(joueur, EcrireDecimal(LireNombre(vue_.TexteScore(joueur)) + Grille[pos]));
        vue_.RepeindreScore(Cote::H);
        vue_.RepeindreScore(Cote::C);
        Grille[pos] = 0;
        Attendre(1000);
        Maj(pos);
        pos = qint16(pos - 1);
    }

    // Empty-row rule: the player left without seeds gets all that remain,
    // reckoned as 48 less the mover's count.
    const int debutAdverse = rangeeAdverseHaute ? 6 : 0;
    bool rangeeVide = true;
    for (int g = debutAdverse; g < debutAdverse + 6; ++g)
        if (Grille[g] != 0) rangeeVide = false;
    if (rangeeVide) {
        for (int g = 0; g < NbAlveoles; ++g) {
            Grille[g] = 0;
            Maj(qint16(g));
            vue_.EcrireScore(adversaire, EcrireDecimal(48 - LireNombre(vue_.TexteScore(joueur))));
            vue_.RepeindreScore(adversaire);
        }
    }

    const qint16 r = Vainqueur(Grille, ScoreC(), ScoreH());
    if (r != EnCours) {
        AnnoncerResultat(r);
        return;
    }
    if (Niveau < 6) Attendre(2000);
    DemarrerPendule(adversaire);
}

void Partie::AnnoncerResultat(qint16 r)
{
    if (r == GagneHaut)
        vue_.Message(QStringLiteral("Vous avez perdu"), QStringLiteral("Irokan Gagne"));
    else if (r == GagneBas)
        vue_.Message(QStringLiteral("Vous avez gagné"), QStringLiteral("Vous Gagnez"));
    else
        vue_.Message(QStringLiteral("Partie Nulle"), QStringLiteral("Partie nulle"));
}

bool Partie::Maj(qint16 Ind)
{
    return vue_.AfficherAlveole(Ind, NomImage(CheminImages, Grille[Ind]), Grille[Ind]);
}

bool Partie::Miammiam(qint16 NumAlveole)
{
    return vue_.AfficherAlveole(NumAlveole, NomImage(CheminImages, Grille[NumAlveole], true),
                                Grille[NumAlveole]);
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
    vue_.AfficherHeure(TexteDateHeure(Maintenant(), QLocale::system()));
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
    vue_.Message(QStringLiteral("Le coup n'a pas pu être envoyé à l'ordinateur distant.\n") +
                     erreur,
                 TitreProgramme);
    return false;
}

void Partie::RecevoirCoup(const QString& texte)
{
    const qint16 m = Echange(LireNombre(texte));
    if (m != engine::AucunCoup) Envoyer(m);
}

} // namespace irokan::game
