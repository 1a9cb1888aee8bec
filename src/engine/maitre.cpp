#include "engine/maitre.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

namespace irokan::engine {

namespace {

constexpr std::int32_t Infini = ValeurGain + 1000;
constexpr std::int32_t Inconnue = std::numeric_limits<std::int32_t>::min();
// Values from here on are decided games, found by the search or the tables.
constexpr std::int32_t SeuilDecide = ValeurGain - 1000;
constexpr int PlyMax = ProfondeurMaitreMax + 64;

std::int64_t Maintenant()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A decided value counts plies from the root; the table keeps it counted
// from the situation itself, which may be met again at another ply.
std::int32_t VersTable(std::int32_t v, int ply)
{
    return v >= SeuilDecide ? v + ply : v <= -SeuilDecide ? v - ply : v;
}

std::int32_t DepuisTable(std::int32_t v, int ply)
{
    return v >= SeuilDecide ? v - ply : v <= -SeuilDecide ? v + ply : v;
}

// A draw is worth a little less than an even position to the side the search
// plays for, and a little more to its opponent: the search then plays on for
// a win where the position allows it rather than settle for a draw it could
// avoid.
constexpr std::int32_t RefusNulle = 50;

// Situations where the opponent is to move are kept apart in the table: a
// draw is not worth the same to both sides.
constexpr std::uint64_t CleAdversaire = 0x6a09e667f3bcc909ull;

// The value of a decided game for the side to move at `ply`, whose move
// decided it.
std::int32_t ValeurIssue(Issue issue, int ply)
{
    switch (issue) {
    case Issue::Victoire:
        return ValeurGain - ply - 1;
    case Issue::Defaite:
        return -(ValeurGain - ply - 1);
    default:
        return (ply & 1) == 0 ? -RefusNulle : RefusNulle;
    }
}

} // namespace

Maitre::Maitre(std::size_t octetsTable) : table_(octetsTable)
{
    std::memset(tueurs_, -1, sizeof tueurs_);
    std::memset(historique_, 0, sizeof historique_);
}

void Maitre::Oublier()
{
    table_.Effacer();
    std::memset(historique_, 0, sizeof historique_);
}

void Maitre::UtiliserFinales(std::shared_ptr<const BaseFinales> finales)
{
    finales_ = std::move(finales);
}

bool Maitre::Interrompre()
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
    // The clock and the flag are read every thousand positions or so; a
    // bound on positions is kept exactly, so that it stays deterministic.
    prochainControle_ = positions_ + 1024;
    if (limites_.positions > 0) {
        prochainControle_ = std::min(prochainControle_, limites_.positions);
    }
    return arrete_;
}

std::int32_t EvaluerPosition(const Situation& s)
{
    // Between equal captures, a fifth of a seed for each pit that still holds
    // seeds (moves to choose from, and no row about to run dry) and for each
    // pit of 1 or 2 seeds on the other side, which a seed that lands there
    // can capture, and as much against the side to move for its own. Without
    // them the search lets its row be starved while the other side builds a
    // heap that comes back round to capture.
    constexpr std::int32_t Mobilite = 20;
    constexpr std::int32_t Prenable = 20;
    std::int32_t v = 0;
    for (int i = 0; i < 6; ++i) {
        const std::int16_t mien = s.cases[i];
        const std::int16_t sien = s.cases[i + 6];
        v += Mobilite * ((mien > 0 ? 1 : 0) - (sien > 0 ? 1 : 0));
        v += Prenable * ((sien == 1 || sien == 2 ? 1 : 0) - (mien == 1 || mien == 2 ? 1 : 0));
    }
    return v;
}

std::int32_t Maitre::Evaluer(const Situation& s) const
{
    // Captures decide, the position weighs between equal captures.
    constexpr std::int32_t Prise = 100;
    const std::int32_t v = Prise * (s.prisesJoueur - s.prisesAdversaire) + EvaluerPosition(s);
    return std::clamp(v, -ValeurEstimeeMax, ValeurEstimeeMax);
}

int Maitre::Developper(const Situation& s, Enfant (&enfants)[6], int ply)
{
    int n = 0;
    const int parite = ply & 1;
    for (int coup = 0; coup < 6; ++coup) {
        if (s.cases[coup] <= 0) {
            continue;
        }
        Enfant& e = enfants[n++];
        e.coup = static_cast<std::int8_t>(coup);
        const Semaille r = Jouer(s, coup, e.situation);
        ++positions_;
        e.prises = r.prises;
        e.valeur = Inconnue;
        if (r.issue != Issue::EnCours) {
            e.valeur = ValeurIssue(r.issue, ply);
        } else if (finales_) {
            std::int32_t gain = 0;
            if (finales_->Sonder(e.situation, gain)) {
                // What the side now to move will have captured in all,
                // against the other side, decides the game.
                const std::int32_t fin =
                    e.situation.prisesJoueur - e.situation.prisesAdversaire + gain;
                e.valeur = ValeurIssue(fin > 0   ? Issue::Defaite
                                       : fin < 0 ? Issue::Victoire
                                                 : Issue::Egalite,
                                       ply);
            }
        }
        // Captures first, the biggest first; then the moves that refuted
        // elsewhere at this ply, then those that refuted most often.
        e.ordre = e.prises << 24;
        if (ply < PlyMax && (tueurs_[ply][0] == coup || tueurs_[ply][1] == coup)) {
            e.ordre += 1 << 22;
        }
        e.ordre += static_cast<std::int32_t>(
            std::min<std::uint32_t>(historique_[parite][coup], (1u << 22) - 1));
    }
    if (positions_ >= prochainControle_) {
        Interrompre();
    }
    return n;
}

std::int32_t Maitre::Calme(const Situation& s, std::int32_t alpha, std::int32_t beta, int ply)
{
    const std::int32_t statique = Evaluer(s);
    if (ply >= PlyMax - 1) {
        return statique;
    }
    Enfant enfants[6];
    const int n = Developper(s, enfants, ply);
    if (arrete_) {
        return 0;
    }
    // Every move known: the value is theirs, whatever the estimate says.
    bool tousConnus = true;
    std::int32_t connu = -Infini;
    for (int i = 0; i < n; ++i) {
        if (enfants[i].valeur == Inconnue) {
            tousConnus = false;
        } else {
            connu = std::max(connu, enfants[i].valeur);
        }
    }
    if (tousConnus) {
        return connu;
    }

    // Otherwise the side to move may keep its estimate by a quiet move and
    // looks only at the captures and the moves whose result is known.
    std::int32_t meilleur = std::max(statique, connu);
    if (meilleur >= beta) {
        return meilleur;
    }
    alpha = std::max(alpha, meilleur);
    for (int i = 0; i < n; ++i) {
        const Enfant& e = enfants[i];
        if (e.valeur != Inconnue || e.prises == 0) {
            continue;
        }
        const std::int32_t v = -Calme(e.situation, -beta, -alpha, ply + 1);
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

std::int32_t Maitre::Noeud(const Situation& s, int profondeur, std::int32_t alpha,
                           std::int32_t beta, int ply)
{
    if (ply >= PlyMax - 1) {
        return Evaluer(s);
    }
    const std::int32_t alphaDepart = alpha;
    const std::uint64_t cle = Cle(s) ^ ((ply & 1) != 0 ? CleAdversaire : 0);
    int coupTable = -1;
    if (const EntreeTransposition* t = table_.Trouver(cle)) {
        coupTable = t->coup;
        if (t->profondeur >= profondeur) {
            const std::int32_t v = DepuisTable(t->valeur, ply);
            if (t->borne == Borne::Exacte || (t->borne == Borne::Min && v >= beta) ||
                (t->borne == Borne::Max && v <= alpha)) {
                return v;
            }
        }
    }

    Enfant enfants[6];
    const int n = Developper(s, enfants, ply);
    if (arrete_) {
        return 0;
    }
    std::int32_t meilleur = -Infini;
    int meilleurCoup = -1;
    int inconnus = 0;
    for (int i = 0; i < n; ++i) {
        Enfant& e = enfants[i];
        if (e.valeur != Inconnue) {
            if (e.valeur > meilleur) {
                meilleur = e.valeur;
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
    if (meilleur >= beta) {
        table_.Ranger(cle, VersTable(meilleur, ply), profondeur, Borne::Min, meilleurCoup);
        return meilleur;
    }
    alpha = std::max(alpha, meilleur);

    for (int i = 0; i < inconnus; ++i) {
        const Enfant& e = enfants[i];
        std::int32_t v;
        if (profondeur <= 1) {
            v = -Calme(e.situation, -beta, -alpha, ply + 1);
        } else if (i == 0) {
            v = -Noeud(e.situation, profondeur - 1, -beta, -alpha, ply + 1);
        } else {
            v = -Noeud(e.situation, profondeur - 1, -alpha - 1, -alpha, ply + 1);
            if (v > alpha && v < beta && !arrete_) {
                v = -Noeud(e.situation, profondeur - 1, -beta, -alpha, ply + 1);
            }
        }
        if (arrete_) {
            return 0;
        }
        if (v > meilleur) {
            meilleur = v;
            meilleurCoup = e.coup;
            if (v > alpha) {
                alpha = v;
                if (v >= beta) {
                    if (e.prises == 0 && tueurs_[ply][0] != e.coup) {
                        tueurs_[ply][1] = tueurs_[ply][0];
                        tueurs_[ply][0] = e.coup;
                    }
                    historique_[ply & 1][e.coup] +=
                        static_cast<std::uint32_t>(profondeur * profondeur);
                    break;
                }
            }
        }
    }
    const Borne borne = meilleur >= beta         ? Borne::Min
                        : meilleur > alphaDepart ? Borne::Exacte
                                                 : Borne::Max;
    table_.Ranger(cle, VersTable(meilleur, ply), profondeur, borne, meilleurCoup);
    return meilleur;
}

ResultatMaitre Maitre::Chercher(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                                std::int16_t nbCoupsSansPrise, Trait trait,
                                std::int32_t millisecondes, const std::atomic<bool>* arret)
{
    LimitesMaitre limites;
    limites.millisecondes = millisecondes;
    limites.arret = arret;
    return Chercher(cases, prisesH, prisesC, nbCoupsSansPrise, trait, limites);
}

ResultatMaitre Maitre::Chercher(const std::int16_t cases[12], CompteH prisesH, CompteC prisesC,
                                std::int16_t nbCoupsSansPrise, Trait trait,
                                const LimitesMaitre& limites)
{
    const Situation racine = SituationDepuis(cases, prisesH, prisesC, nbCoupsSansPrise, trait);
    const int decalage = trait == Trait::Haut ? 6 : 0;
    limites_ = limites;
    debut_ = Maintenant();
    positions_ = 0;
    arrete_ = false;
    prochainControle_ = 0;
    std::memset(tueurs_, -1, sizeof tueurs_);
    for (auto& cote : historique_) {
        for (auto& h : cote) {
            h /= 8;
        }
    }
    table_.NouvelleRecherche();

    ResultatMaitre resultat;
    // The root's moves are played whatever the bounds, so that a move is
    // always returned when there is one.
    limites_ = LimitesMaitre{0, 0, 0, nullptr};
    Enfant coups[6];
    const int n = Developper(racine, coups, 0);
    limites_ = limites;
    resultat.positions = positions_;
    if (n == 0) {
        return resultat;
    }

    // Known at once: every move's result, or a single move to play.
    bool tousConnus = true;
    for (int i = 0; i < n; ++i) {
        tousConnus = tousConnus && coups[i].valeur != Inconnue;
    }
    if (tousConnus || n == 1) {
        int choisi = 0;
        for (int i = 1; i < n; ++i) {
            if (coups[i].valeur > coups[choisi].valeur) {
                choisi = i;
            }
        }
        resultat.coup = static_cast<std::int16_t>(coups[choisi].coup + decalage);
        resultat.valeur = coups[choisi].valeur != Inconnue ? coups[choisi].valeur : Evaluer(racine);
        resultat.exacte = tousConnus;
        if (tousConnus && resultat.valeur > -SeuilDecide && resultat.valeur < SeuilDecide) {
            resultat.valeur = 0; // a draw
        }
        return resultat;
    }

    // The first iteration tries the captures first; later ones the best
    // of the iteration before, then the others by their values. (A plain
    // insertion: std::stable_sort may allocate.)
    for (int i = 1; i < n; ++i) {
        const Enfant e = coups[i];
        int j = i;
        while (j > 0 && coups[j - 1].ordre < e.ordre) {
            coups[j] = coups[j - 1];
            --j;
        }
        coups[j] = e;
    }
    std::int32_t valeurs[6];
    const int profondeurMax = limites.profondeur > 0
                                  ? std::min(limites.profondeur, ProfondeurMaitreMax)
                                  : ProfondeurMaitreMax;
    for (int profondeur = 1; profondeur <= profondeurMax; ++profondeur) {
        std::int32_t alpha = -Infini;
        int meilleur = -1;
        for (int i = 0; i < n; ++i) {
            const Enfant& e = coups[i];
            std::int32_t v;
            if (e.valeur != Inconnue) {
                v = e.valeur;
            } else if (profondeur == 1) {
                v = -Calme(e.situation, -Infini, -alpha, 1);
            } else if (meilleur < 0) {
                v = -Noeud(e.situation, profondeur - 1, -Infini, -alpha, 1);
            } else {
                v = -Noeud(e.situation, profondeur - 1, -alpha - 1, -alpha, 1);
                if (v > alpha && !arrete_) {
                    v = -Noeud(e.situation, profondeur - 1, -Infini, -alpha, 1);
                }
            }
            if (arrete_) {
                break;
            }
            valeurs[i] = v;
            if (meilleur < 0 || v > alpha) {
                alpha = v;
                meilleur = i;
            }
        }
        // An iteration cut short still tells which move is best among
        // those searched to the full depth, the former best first among them.
        if (meilleur >= 0) {
            resultat.coup = static_cast<std::int16_t>(coups[meilleur].coup + decalage);
            resultat.valeur = alpha;
        }
        if (arrete_) {
            break;
        }
        resultat.profondeur = profondeur;

        // Best first, then the others by value.
        Enfant ordonnes[6];
        std::int32_t vals[6];
        int k = 0;
        ordonnes[k] = coups[meilleur];
        vals[k++] = valeurs[meilleur];
        for (int i = 0; i < n; ++i) {
            if (i != meilleur) {
                int j = k++;
                while (j > 1 && vals[j - 1] < valeurs[i]) {
                    ordonnes[j] = ordonnes[j - 1];
                    vals[j] = vals[j - 1];
                    --j;
                }
                ordonnes[j] = coups[i];
                vals[j] = valeurs[i];
            }
        }
        std::copy(ordonnes, ordonnes + n, coups);

        if (alpha >= SeuilDecide || alpha <= -SeuilDecide) {
            resultat.exacte = true;
            break;
        }
        // The next iteration takes a few times as long as this one: do not
        // start what could not end in time.
        if (limites.millisecondes > 0 &&
            Maintenant() - debut_ >= std::int64_t{limites.millisecondes} * 400000) {
            break;
        }
    }
    if (resultat.coup == AucunCoup) {
        // Stopped before any move was searched: the first in order.
        resultat.coup = static_cast<std::int16_t>(coups[0].coup + decalage);
        resultat.valeur = coups[0].valeur != Inconnue ? coups[0].valeur : Evaluer(racine);
    }
    resultat.positions = positions_;
    return resultat;
}

} // namespace irokan::engine
