#include "engine/analyse.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

namespace irokan::engine {

namespace {

// Values inside the search are what the side to move will still gain, in
// hundredths of a seed: the final capture difference less the present one.
// They stay within the seeds on the board, whatever the counts, so that the
// table's 16 bits hold them; the root adds the present difference back.
constexpr std::int32_t Infini = 1 << 29;
constexpr std::int32_t Graine = 100;
constexpr int PlyMax = ProfondeurAnalyseMax + 64;

// A result that rests on no estimate holds at any depth: the table keeps it
// as deeper than any search, which also tells it apart when it is read back.
// Other results keep their depth, within what the table can hold below it:
// a smaller depth only has a deeper search done again.
constexpr int ProfondeurSure = 127;
constexpr int ProfondeurRangeeMax = ProfondeurSure - 1;

// Half-width of the window that a root move is searched with first, around
// its value at the depth before.
constexpr std::int32_t Fenetre = Graine;

std::int64_t Maintenant()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whole seeds, a half rounded away from zero.
std::int32_t EnGraines(std::int32_t centiemes)
{
    return centiemes >= 0 ? (centiemes + Graine / 2) / Graine
                          : -((-centiemes + Graine / 2) / Graine);
}

} // namespace

Analyse::Analyse(std::size_t octetsTable) : table_(octetsTable)
{
    std::memset(tueurs_, -1, sizeof tueurs_);
    std::memset(historique_, 0, sizeof historique_);
}

void Analyse::UtiliserFinales(std::shared_ptr<const BaseFinales> finales)
{
    finales_ = std::move(finales);
}

void Analyse::UtiliserFinales(std::shared_ptr<const FinalesComptees> comptees)
{
    comptees_ = std::move(comptees);
}

void Analyse::Oublier()
{
    table_.Effacer();
    std::memset(historique_, 0, sizeof historique_);
}

void Analyse::Interrompre()
{
    if (limites_.positions > 0 && positions_ >= limites_.positions) {
        arrete_ = true;
    }
    if (limites_.arret != nullptr && limites_.arret->load(std::memory_order_relaxed)) {
        arrete_ = true;
    }
    if (limites_.millisecondes > 0 &&
        Maintenant() - debut_ >= std::int64_t{limites_.millisecondes} * 1000000) {
        arrete_ = true;
    }
    // The clock and the flag every thousand positions or so (well under a
    // millisecond); a bound on positions exactly, so that it stays
    // deterministic.
    prochainControle_ = positions_ + 1024;
    if (limites_.positions > 0) {
        prochainControle_ = std::min(prochainControle_, limites_.positions);
    }
}

int Analyse::Developper(const Situation& s, Enfant (&enfants)[6], int ply)
{
    const std::int32_t ecart = s.prisesJoueur - s.prisesAdversaire;
    int n = 0;
    for (int coup = 0; coup < 6; ++coup) {
        if (s.cases[coup] <= 0) {
            continue;
        }
        Enfant& e = enfants[n++];
        e.coup = static_cast<std::int8_t>(coup);
        const Semaille r = Jouer(s, coup, e.situation);
        ++positions_;
        e.prises = r.prises;
        e.bas = -Infini;
        e.haut = Infini;
        // Captures first, the biggest first; then the moves that refuted
        // elsewhere at this ply, then those that refuted most often.
        e.ordre = e.prises << 24;
        std::int32_t gain = 0;
        if (r.issue != Issue::EnCours) {
            // Over: the counts after the move, seen by the mover, are final.
            const std::int32_t fin = e.situation.prisesAdversaire - e.situation.prisesJoueur;
            e.bas = e.haut = Graine * (fin - ecart);
        } else if (comptees_ && comptees_->Sonder(e.situation, gain)) {
            // What the other side will still gain, the counts known.
            const std::int32_t fin =
                -(e.situation.prisesJoueur - e.situation.prisesAdversaire + gain);
            e.bas = e.haut = Graine * (fin - ecart);
        } else if (finales_ && finales_->Sonder(e.situation, gain)) {
            // The tables play on past 24 seeds, where the game stops: they
            // tell who wins, not by how much. A draw is a difference of 0.
            const std::int32_t fin =
                -(e.situation.prisesJoueur - e.situation.prisesAdversaire + gain);
            if (fin == 0) {
                e.bas = e.haut = -Graine * ecart;
            } else if (fin > 0) {
                e.bas = Graine * (1 - ecart);
                e.ordre += 1 << 29;
            } else {
                e.haut = Graine * (-1 - ecart);
                e.ordre -= 1 << 29;
            }
        }
        if (ply < PlyMax && (tueurs_[ply][0] == coup || tueurs_[ply][1] == coup)) {
            e.ordre += 1 << 22;
        }
        e.ordre +=
            static_cast<std::int32_t>(std::min<std::uint32_t>(historique_[coup], (1u << 22) - 1));
    }
    if (positions_ >= prochainControle_) {
        Interrompre();
    }
    return n;
}

// The value of move e for the side that plays it, searched `profondeur`
// plies deeper (0: captures only) within (alpha, beta), which what is known
// of its outcome narrows; an estimate is held within what is known.
std::int32_t Analyse::Valeur(const Enfant& e, int profondeur, std::int32_t alpha, std::int32_t beta,
                             int ply, bool& sure)
{
    if (e.bas == e.haut || e.haut <= alpha || e.bas >= beta) {
        sure = true;
        return e.haut <= alpha ? e.haut : e.bas;
    }
    const std::int32_t bas = std::max(alpha, e.bas - 1);
    const std::int32_t haut = std::min(beta, e.haut + 1);
    const std::int32_t base = Graine * e.prises;
    const std::int32_t v =
        base - (profondeur <= 0
                    ? Calme(e.situation, base - haut, base - bas, ply, sure)
                    : Noeud(e.situation, profondeur, base - haut, base - bas, ply, sure));
    // Only an estimate can fall outside what is known.
    return std::clamp(v, e.bas, e.haut);
}

std::int32_t Analyse::Calme(const Situation& s, std::int32_t alpha, std::int32_t beta, int ply,
                            bool& sure)
{
    sure = false;
    const std::int32_t statique = EvaluerPosition(s);
    if (ply >= PlyMax - 1) {
        return statique;
    }
    Enfant enfants[6];
    const int n = Developper(s, enfants, ply);
    if (arrete_ || n == 0) {
        return arrete_ ? 0 : statique;
    }
    // Every move known: the value is theirs, and it is exact. Otherwise what
    // a move is known to reach at least is a floor.
    bool tousConnus = true;
    std::int32_t connu = -Infini;
    for (int i = 0; i < n; ++i) {
        tousConnus = tousConnus && enfants[i].bas == enfants[i].haut;
        connu = std::max(connu, enfants[i].bas);
    }
    if (tousConnus) {
        sure = true;
        return connu;
    }

    // An estimate: the side to move may keep its position by a quiet move
    // and looks only at the captures.
    std::int32_t meilleur = std::max(statique, connu);
    if (meilleur >= beta) {
        return meilleur;
    }
    alpha = std::max(alpha, meilleur);
    for (int i = 0; i < n; ++i) {
        const Enfant& e = enfants[i];
        if (e.bas == e.haut || e.prises == 0) {
            continue;
        }
        bool sureEnfant = false;
        const std::int32_t v = Valeur(e, 0, alpha, beta, ply + 1, sureEnfant);
        if (arrete_) {
            return 0;
        }
        if (v > meilleur) {
            meilleur = v;
            if (v > alpha) {
                alpha = v;
                if (v >= beta) {
                    break;
                }
            }
        }
    }
    return meilleur;
}

// Alpha-beta on what the side to move will still gain. `sure` tells whether
// the result rests on exact values only: then, as an exact value or as a
// bound, it holds for the game under best play and not only at this depth.
// A cut rests on the move that made it; any other result on every move.
std::int32_t Analyse::Noeud(const Situation& s, int profondeur, std::int32_t alpha,
                            std::int32_t beta, int ply, bool& sure)
{
    sure = false;
    if (ply >= PlyMax - 1) {
        return EvaluerPosition(s);
    }
    const std::int32_t alphaDepart = alpha;
    const std::uint64_t cle = Cle(s);
    int coupTable = -1;
    if (const EntreeTransposition* t = table_.Trouver(cle)) {
        coupTable = t->coup;
        if (t->profondeur >= profondeur) {
            const std::int32_t v = t->valeur;
            if (t->borne == Borne::Exacte || (t->borne == Borne::Min && v >= beta) ||
                (t->borne == Borne::Max && v <= alpha)) {
                sure = t->profondeur == ProfondeurSure;
                return v;
            }
        }
    }

    Enfant enfants[6];
    const int n = Developper(s, enfants, ply);
    if (arrete_ || n == 0) {
        return arrete_ ? 0 : EvaluerPosition(s);
    }
    std::int32_t meilleur = -Infini;
    int meilleurCoup = -1;
    int inconnus = 0;
    for (int i = 0; i < n; ++i) {
        Enfant& e = enfants[i];
        if (e.bas == e.haut) {
            if (e.bas > meilleur) {
                meilleur = e.bas;
                meilleurCoup = e.coup;
            }
            continue;
        }
        if (e.coup == coupTable) {
            e.ordre = std::numeric_limits<std::int32_t>::max();
        }
        // Insertion by order, the unknown moves at the front.
        int j = inconnus++;
        const Enfant courant = e;
        while (j > 0 && enfants[j - 1].ordre < courant.ordre) {
            enfants[j] = enfants[j - 1];
            --j;
        }
        enfants[j] = courant;
    }

    const auto ranger = [&](Borne borne, bool exacte) {
        if (meilleur > -32000 && meilleur < 32000) {
            table_.Ranger(cle, meilleur,
                          exacte ? ProfondeurSure : std::min(profondeur, ProfondeurRangeeMax),
                          borne, meilleurCoup);
        }
    };
    if (meilleur >= beta) {
        sure = true; // a move whose value is known refutes
        ranger(Borne::Min, true);
        return meilleur;
    }
    alpha = std::max(alpha, meilleur);

    bool toutesSures = true;
    for (int i = 0; i < inconnus; ++i) {
        const Enfant& e = enfants[i];
        bool sureEnfant = false;
        std::int32_t v;
        if (i == 0 || profondeur <= 1) {
            v = Valeur(e, profondeur - 1, alpha, beta, ply + 1, sureEnfant);
        } else {
            v = Valeur(e, profondeur - 1, alpha, alpha + 1, ply + 1, sureEnfant);
            if (v > alpha && v < beta && !arrete_) {
                v = Valeur(e, profondeur - 1, alpha, beta, ply + 1, sureEnfant);
            }
        }
        if (arrete_) {
            return 0;
        }
        if (v > meilleur) {
            meilleur = v;
            meilleurCoup = e.coup;
        }
        if (v >= beta) {
            if (e.prises == 0 && tueurs_[ply][0] != e.coup) {
                tueurs_[ply][1] = tueurs_[ply][0];
                tueurs_[ply][0] = e.coup;
            }
            historique_[e.coup] += static_cast<std::uint32_t>(profondeur * profondeur);
            sure = sureEnfant;
            ranger(Borne::Min, sure);
            return meilleur;
        }
        toutesSures = toutesSures && sureEnfant;
        alpha = std::max(alpha, v);
    }
    sure = toutesSures;
    ranger(meilleur > alphaDepart ? Borne::Exacte : Borne::Max, sure);
    return meilleur;
}

ResultatAnalyse Analyse::Analyser(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                                  std::int16_t nbCoupsSansPrise, Trait trait,
                                  const LimitesMaitre& limites, const Rappel& rappel)
{
    const Situation racine = SituationDepuis(cases, prisesH, prisesC, nbCoupsSansPrise, trait);
    const std::int32_t ecart = racine.prisesJoueur - racine.prisesAdversaire;
    debut_ = Maintenant();
    positions_ = 0;
    arrete_ = false;
    prochainControle_ = 0;
    std::memset(tueurs_, -1, sizeof tueurs_);
    for (auto& h : historique_) {
        h /= 8;
    }
    table_.NouvelleRecherche();

    // The root's moves are played whatever the bounds, so that every legal
    // move at least shows as one.
    limites_ = LimitesMaitre{0, 0, 0, nullptr};
    Enfant coups[6];
    const int n = Developper(racine, coups, 0);
    limites_ = limites;
    Interrompre(); // a stop already asked ends it here

    ResultatAnalyse resultat;
    std::int32_t valeurs[6]; // per root move, as the search holds them
    bool sures[6];
    for (int i = 0; i < n; ++i) {
        const Enfant& e = coups[i];
        sures[i] = e.bas == e.haut;
        valeurs[i] = std::clamp(Graine * e.prises, e.bas, e.haut);
    }
    const auto publier = [&] {
        resultat.complete = true;
        for (int i = 0; i < n; ++i) {
            ValeurCoup& v = resultat.coups[coups[i].coup];
            v.jouable = true;
            v.valeur = ecart + EnGraines(valeurs[i]);
            v.exacte = sures[i];
            resultat.complete = resultat.complete && sures[i];
        }
        resultat.positions = positions_;
        if (rappel) {
            rappel(resultat);
        }
    };
    publier();
    if (resultat.complete || arrete_) {
        return resultat;
    }

    const int profondeurMax = limites.profondeur > 0
                                  ? std::min(limites.profondeur, ProfondeurAnalyseMax)
                                  : ProfondeurAnalyseMax;
    for (int profondeur = 1; profondeur <= profondeurMax; ++profondeur) {
        // The best of the depth before first, so that the table holds its
        // line when the others are searched.
        int ordre[6];
        for (int i = 0; i < n; ++i) {
            int j = i;
            while (j > 0 && valeurs[ordre[j - 1]] < valeurs[i]) {
                ordre[j] = ordre[j - 1];
                --j;
            }
            ordre[j] = i;
        }
        std::int32_t nouvelles[6];
        bool nouvellesSures[6];
        for (int k = 0; k < n && !arrete_; ++k) {
            const int i = ordre[k];
            nouvelles[i] = valeurs[i];
            nouvellesSures[i] = sures[i];
            if (sures[i]) {
                continue;
            }
            // Every move's own value is wanted, not only the best one's: each
            // gets a window of its own, around its value at the depth before.
            bool sure = false;
            std::int32_t v;
            if (profondeur == 1) {
                v = Valeur(coups[i], 0, -Infini, Infini, 1, sure);
            } else {
                const std::int32_t bas = valeurs[i] - Fenetre;
                const std::int32_t haut = valeurs[i] + Fenetre;
                v = Valeur(coups[i], profondeur - 1, bas, haut, 1, sure);
                if (!arrete_ && (v <= bas || v >= haut)) {
                    v = Valeur(coups[i], profondeur - 1, -Infini, Infini, 1, sure);
                }
            }
            nouvelles[i] = v;
            nouvellesSures[i] = sure;
        }
        if (arrete_) {
            break; // the depth is not complete: the one before stands
        }
        std::copy(nouvelles, nouvelles + n, valeurs);
        std::copy(nouvellesSures, nouvellesSures + n, sures);
        resultat.profondeur = profondeur;
        publier();
        if (resultat.complete) {
            break;
        }
    }
    resultat.positions = positions_;
    return resultat;
}

} // namespace irokan::engine
