/*
 * Reads, writes and replays saved games. LirePartie checks each "Clé: valeur" line into a local
 * record, requires the version, level and first player, and refuses a start whose side to move
 * cannot play; only then does it copy the result out. EcrirePartie writes text in the form
 * LirePartie accepts. RejouerPartie checks each recorded move and plays it with JouerCoup,
 * starting from the state that EtatDeDepart builds, which is also the state the start checks use.
 */
#include "game/fichierpartie.h"

#include "game/vainqueur.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace irokan::game {

namespace {

// The messages about a file, in the user's language.
struct FichierPartie
{
    Q_DECLARE_TR_FUNCTIONS(FichierPartie)
};

// Far beyond any position the editor or a game can make, and small enough
// that no count can leave its 16-bit range while the moves are replayed.
constexpr int ValeurMax = 999;
// A game may be played on after its end and then edited: its count of moves
// without capture may be anything the game's 16-bit counter holds.
constexpr int SansPriseMax = std::numeric_limits<qint16>::max();
constexpr int CoupsParLigne = 24;
// A bad line or value is quoted, not copied whole: a long one would make a
// message box larger than the screen.
constexpr qsizetype LongueurExtrait = 40;

// Uses the two words LirePartie accepts for "Commence:", untranslated, so a written file reads
// back.
QString NomCote(Cote c)
{
    return c == Cote::H ? QStringLiteral("Vous") : QStringLiteral("Irokan");
}

QString Extrait(const QString& texte)
{
    if (texte.size() <= LongueurExtrait) return texte;
    qsizetype n = LongueurExtrait;
    // If the 40th UTF-16 unit opens a surrogate pair, one unit fewer is kept so no character is
    // cut in half: a pair at units 40–41 leaves 39 units and the ellipsis.
    if (texte[n - 1].isHighSurrogate()) --n;
    return texte.left(n) + QChar(0x2026);
}

QStringList Mots(const QString& valeur)
{
    // Splitting on runs of whitespace and skipping empty parts means leading, trailing or doubled
    // spaces yield no empty word.
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    return valeur.split(blancs, Qt::SkipEmptyParts);
}

// A whole number written in plain digits within 0..max, or -1.
int Entier(const QString& mot, int max)
{
    // Only one to six ASCII digits pass, so a sign, a space or seven digits fail and toInt cannot
    // overflow; "007" gives 7. A bad form and a value above max both give -1.
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{1,6}$"));
    if (!chiffres.match(mot).hasMatch()) return -1;
    const int v = mot.toInt();
    return v <= max ? v : -1;
}

EtatPartie EtatDeDepart(const PartieEnregistree& partie)
{
    EtatPartie e;
    e.Grille = partie.Grille;
    // Cell 12 is set to 0 whatever the record holds, as PositionDeDepart also requires; the clocks
    // keep their defaults.
    e.Grille[12] = 0;
    e.PrisesH = partie.PrisesH;
    e.PrisesC = partie.PrisesC;
    e.NbCoupsSansPrise = partie.SansPrise;
    e.Trait = partie.Commence;
    return e;
}

} // namespace

PartieEnregistree::PartieEnregistree()
{
    for (int i = 0; i < NbAlveoles; ++i)
        Grille[i] = GrainesParAlveole;
}

bool PartieEnregistree::PositionDeDepart() const
{
    for (int i = 0; i < NbAlveoles; ++i)
        if (Grille[i] != GrainesParAlveole) return false;
    // Commence is not read: a starting board counts as the start of a game whichever side begins.
    return Grille[12] == 0 && PrisesH == 0 && PrisesC == 0 && SansPrise == 0;
}

QString DepartInjouable(const PartieEnregistree& partie)
{
    const EtatPartie depart = EtatDeDepart(partie);
    // A start that is already over is not refused here; RejouerPartie refuses any move after it
    // instead.
    if (depart.Resultat() != EnCours) return QString();
    for (int p = 0; p < NbAlveoles; ++p)
        if (CoupPermis(depart.Grille, depart.Trait, p)) return QString();
    return depart.Trait == Cote::H
               ? FichierPartie::tr("la rangée de Vous est vide alors que c'est à Vous de jouer.")
               : FichierPartie::tr(
                     "la rangée d'Irokan est vide alors que c'est à Irokan de jouer.");
}

bool LirePartie(const QString& texte, PartieEnregistree* partie, QString* erreur)
{
    // Writes the reason only when the caller passed a place for it, and returns false so each
    // refusal is a single return.
    const auto echec = [erreur](const QString& raison) {
        if (erreur) *erreur = raison;
        return false;
    };
    const auto echecLigne = [&echec](int ligne, const QString& raison) {
        return echec(FichierPartie::tr("ligne %1 : %2").arg(ligne).arg(raison));
    };

    // Everything is read into this local record and copied to `partie` only at the end, so a
    // refused file leaves `partie` unchanged.
    PartieEnregistree lue;
    QHash<QString, int> vues; // key -> line where it was given
    QString contenu = texte;
    // A leading byte-order mark is dropped so that it does not become part of the first key.
    if (contenu.startsWith(QChar(0xFEFF))) contenu.remove(0, 1);
    // Line ends of every system: LF, CR LF, and CR alone.
    static const QRegularExpression finsDeLigne(QStringLiteral("\r\n|\r|\n"));
    // "\r\n" is tried before "\r" and "\n", so CR LF counts as one line end and line numbers stay
    // right: "a\r\nb" gives two lines, not three.
    const QStringList lignes = contenu.split(finsDeLigne);
    for (int n = 0; n < lignes.size(); ++n) {
        const int numero = n + 1;
        const QString ligne = lignes[n].trimmed();
        // Comments are tested after trimming, so an indented "#" line is a comment too.
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        const qsizetype deuxPoints = ligne.indexOf(QLatin1Char(':'));
        // A line with no colon, or with a colon first (an empty key), is refused; any later colons
        // stay in the value.
        if (deuxPoints <= 0)
            return echecLigne(numero,
                              FichierPartie::tr("« %1 » n'est pas de la forme « Clé: valeur ».")
                                  .arg(Extrait(ligne)));
        const QString cle = ligne.left(deuxPoints).trimmed();
        const QString valeur = ligne.mid(deuxPoints + 1).trimmed();

        static const QStringList cles = {
            QStringLiteral("Irokan-partie"), QStringLiteral("Niveau"),
            QStringLiteral("Commence"),      QStringLiteral("Position"),
            QStringLiteral("Sans-prise"),    QStringLiteral("Joueurs")};
        // Only these six keys may appear once each; "Coups" lines may repeat and add to each
        // other, and unknown keys are not checked.
        if (cles.contains(cle)) {
            if (vues.contains(cle))
                return echecLigne(numero, FichierPartie::tr("« %1: » est déjà donné ligne %2.")
                                              .arg(cle)
                                              .arg(vues.value(cle)));
            vues.insert(cle, numero);
        }

        if (cle == QLatin1String("Irokan-partie")) {
            if (valeur != QLatin1String("1"))
                return echecLigne(
                    numero,
                    FichierPartie::tr("version « %1 » inconnue : seule la version 1 se lit.")
                        .arg(Extrait(valeur)));
        } else if (cle == QLatin1String("Niveau")) {
            const int v = Entier(valeur, 9);
            if (v < 0)
                return echecLigne(
                    numero,
                    FichierPartie::tr("niveau « %1 » invalide : un nombre de 0 à 9 est attendu.")
                        .arg(Extrait(valeur)));
            lue.Niveau = qint16(v);
        } else if (cle == QLatin1String("Commence")) {
            if (valeur == QLatin1String("Vous"))
                lue.Commence = Cote::H;
            else if (valeur == QLatin1String("Irokan"))
                lue.Commence = Cote::C;
            else
                return echecLigne(
                    numero, FichierPartie::tr(
                                "« %1 » ne dit pas qui commence : Vous ou Irokan est attendu.")
                                .arg(Extrait(valeur)));
        } else if (cle == QLatin1String("Joueurs")) {
            const int v = Entier(valeur, 2);
            // Entier gives 0, 1, 2 or -1 here, so this refuses 0 as well as a malformed word.
            if (v < 1)
                return echecLigne(
                    numero,
                    FichierPartie::tr("« %1 » joueurs : 1 (contre l'ordinateur) ou 2 est attendu.")
                        .arg(Extrait(valeur)));
            lue.DeuxJoueurs = v == 2;
        } else if (cle == QLatin1String("Position")) {
            const QStringList mots = Mots(valeur);
            // There must be exactly NbAlveoles pits plus the two counts; with a wrong count the
            // loop never runs.
            bool bonne = mots.size() == NbAlveoles + 2;
            for (int i = 0; bonne && i < mots.size(); ++i) {
                const int v = Entier(mots[i], ValeurMax);
                bonne = v >= 0;
                // The first NbAlveoles words fill the pits, the next gives PrisesH and the last
                // PrisesC; the loop stops at the first bad word, and the return below discards
                // what it stored.
                if (i < NbAlveoles)
                    lue.Grille[i] = qint16(v);
                else
                    (i == NbAlveoles ? lue.PrisesH : lue.PrisesC) = qint16(v);
            }
            if (!bonne)
                return echecLigne(numero,
                                  FichierPartie::tr("la position doit compter 14 nombres de 0 à %1 "
                                                    ": les cases 0 à 11, puis les graines prises "
                                                    "par Vous et par Irokan.")
                                      .arg(ValeurMax));
            // Set even when the position equals the start, so NouvellePartie is false and a first
            // move by Irokan counts among the moves without capture.
            lue.PositionDonnee = true;
            lue.lignePosition = numero;
        } else if (cle == QLatin1String("Sans-prise")) {
            // Accepts values up to the qint16 limit: 32767 passes, 32768 gives -1.
            const int v = Entier(valeur, SansPriseMax);
            if (v < 0)
                return echecLigne(numero, FichierPartie::tr("nombre de coups sans prise « %1 » "
                                                            "invalide : un nombre de 0 à %2 est "
                                                            "attendu.")
                                              .arg(Extrait(valeur))
                                              .arg(SansPriseMax));
            lue.SansPrise = qint16(v);
        } else if (cle == QLatin1String("Coups")) {
            // Only the range 0..NbAlveoles-1 is checked here; legality is left to RejouerPartie.
            // An empty "Coups:" value adds nothing.
            for (const QString& mot : Mots(valeur)) {
                const int v = Entier(mot, NbAlveoles - 1);
                if (v < 0)
                    return echecLigne(
                        numero, FichierPartie::tr("« %1 » n'est pas un numéro de case (0 à 11).")
                                    .arg(Extrait(mot)));
                lue.coups.push_back(qint16(v));
                // Each move keeps its own line, so moves spread over several lines are each
                // reported where they were written.
                lue.lignes.push_back(numero);
            }
        }
        // Any other key belongs to a later version or to another program.
    }

    // Checked after the whole text has been read, so a missing key is reported without a line
    // number.
    for (const char* cle : {"Irokan-partie", "Niveau", "Commence"})
        if (!vues.contains(QLatin1String(cle)))
            return echec(FichierPartie::tr("ce n'est pas une partie d'Irokan complète : la ligne "
                                           "« %1: » manque.")
                             .arg(QLatin1String(cle)));
    // Only a position given can leave the side to move without a seed.
    const QString injouable = DepartInjouable(lue);
    // Reported at the "Position:" line; if no position was given, lignePosition is still 0.
    if (!injouable.isEmpty()) return echecLigne(lue.lignePosition, injouable);
    if (partie) *partie = lue;
    return true;
}

QString EcrirePartie(const PartieEnregistree& partie)
{
    QString t;
    t += QStringLiteral("# Partie d'Irokan, jeu d'awalé\n");
    t += QStringLiteral("Irokan-partie: 1\n");
    t += QStringLiteral("Niveau: %1\n").arg(partie.Niveau);
    t += QStringLiteral("Commence: %1\n").arg(NomCote(partie.Commence));
    if (partie.DeuxJoueurs) t += QStringLiteral("Joueurs: 2\n");
    // A record read with a position keeps PositionDonnee, so "Position:" is written again even
    // when it equals the start, and the opening move stays counted.
    if (!partie.NouvellePartie()) {
        t += QStringLiteral("Position:");
        for (int i = 0; i < NbAlveoles; ++i)
            t += QStringLiteral(" %1").arg(partie.Grille[i]);
        t += QStringLiteral(" %1 %2\n").arg(partie.PrisesH).arg(partie.PrisesC);
    }
    if (partie.SansPrise != 0) t += QStringLiteral("Sans-prise: %1\n").arg(partie.SansPrise);
    for (std::size_t i = 0; i < partie.coups.size(); ++i) {
        // Moves go CoupsParLigne to a line: 50 moves end lines after moves 24, 48 and 50. With no
        // moves, no "Coups:" line is written.
        if (i % CoupsParLigne == 0) t += QStringLiteral("Coups:");
        t += QStringLiteral(" %1").arg(partie.coups[i]);
        if (i % CoupsParLigne == CoupsParLigne - 1 || i + 1 == partie.coups.size())
            t += QLatin1Char('\n');
    }
    return t;
}

bool RejouerPartie(const PartieEnregistree& partie, PartieRejouee* rejouee, QString* erreur)
{
    PartieRejouee r;
    r.depart = EtatDeDepart(partie);
    // A new game that Irokan begins does not count its opening move among the
    // moves without capture, as the game itself does outside network play.
    const bool ouverture = partie.NouvellePartie() && partie.Commence == Cote::C;

    // The side to move is read from this running state before each move, so the turns follow the
    // Trait of the state after the previous move.
    EtatPartie e = r.depart;
    for (std::size_t i = 0; i < partie.coups.size(); ++i) {
        const Cote joueur = e.Trait;
        const qint16 p = partie.coups[i];
        const int ligne = i < partie.lignes.size() ? partie.lignes[i] : 0;
        QString raison;
        // The tests run in this order, so a move after the end is reported as such even if its pit
        // is also wrong.
        if (e.Resultat() != EnCours)
            raison = FichierPartie::tr("la partie est déjà finie.");
        else if (!DansRangee(p, joueur))
            raison =
                joueur == Cote::H
                    ? FichierPartie::tr("la case %1 n'est pas dans la rangée de Vous.").arg(p)
                    : FichierPartie::tr("la case %1 n'est pas dans la rangée d'Irokan.").arg(p);
        else if (e.Grille[p] == 0)
            raison = FichierPartie::tr("la case %1 est vide.").arg(p);
        if (!raison.isEmpty()) {
            if (erreur)
                *erreur = FichierPartie::tr("ligne %1 : coup n° %2 (%3, case %4) : %5")
                              .arg(ligne)
                              .arg(i + 1)
                              .arg(NomCote(joueur))
                              .arg(p)
                              .arg(raison);
            return false;
        }
        DeroulementCoup d = JouerCoup(e, joueur, p);
        if (i == 0 && ouverture) {
            // The opening move of a new game that Irokan begins keeps the start's count of moves
            // without capture, and the result is recomputed because Resultat reads that count.
            d.apres.NbCoupsSansPrise = r.depart.NbCoupsSansPrise;
            d.resultat = d.apres.Resultat();
            r.ouvertureHorsDecompte = true;
        }
        r.coups.push_back(std::move(d));
        // Read back from the vector because d has been moved from.
        e = r.coups.back().apres;
    }
    if (rejouee) *rejouee = std::move(r);
    return true;
}

} // namespace irokan::game
