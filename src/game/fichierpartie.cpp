#include "game/fichierpartie.h"

#include "game/vainqueur.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace irokan::game {

namespace {

// Far beyond any position the editor or a game can make, and small enough
// that no count can leave its 16-bit range while the moves are replayed.
constexpr int ValeurMax = 999;
constexpr int CoupsParLigne = 24;

// The messages about a file, in the user's language.
struct FichierPartie
{
    Q_DECLARE_TR_FUNCTIONS(FichierPartie)
};

QString NomCote(Cote c)
{
    return c == Cote::H ? QStringLiteral("Vous") : QStringLiteral("Irokan");
}

QStringList Mots(const QString& valeur)
{
    static const QRegularExpression blancs(QStringLiteral("\\s+"));
    return valeur.split(blancs, Qt::SkipEmptyParts);
}

// A whole number written in plain digits within 0..max, or -1.
int Entier(const QString& mot, int max)
{
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{1,6}$"));
    if (!chiffres.match(mot).hasMatch()) return -1;
    const int v = mot.toInt();
    return v <= max ? v : -1;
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
    return Grille[12] == 0 && PrisesH == 0 && PrisesC == 0;
}

bool LirePartie(const QString& texte, PartieEnregistree* partie, QString* erreur)
{
    const auto echec = [erreur](const QString& raison) {
        if (erreur) *erreur = raison;
        return false;
    };
    const auto echecLigne = [&echec](int ligne, const QString& raison) {
        return echec(FichierPartie::tr("ligne %1 : %2").arg(ligne).arg(raison));
    };

    PartieEnregistree lue;
    QHash<QString, int> vues; // key -> line where it was given
    QString contenu = texte;
    if (contenu.startsWith(QChar(0xFEFF))) contenu.remove(0, 1);
    const QStringList lignes = contenu.split(QLatin1Char('\n'));
    for (int n = 0; n < lignes.size(); ++n) {
        const int numero = n + 1;
        const QString ligne = lignes[n].trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        const qsizetype deuxPoints = ligne.indexOf(QLatin1Char(':'));
        if (deuxPoints <= 0)
            return echecLigne(
                numero,
                FichierPartie::tr("« %1 » n'est pas de la forme « Clé: valeur ».").arg(ligne));
        const QString cle = ligne.left(deuxPoints).trimmed();
        const QString valeur = ligne.mid(deuxPoints + 1).trimmed();

        static const QStringList cles = {QStringLiteral("Irokan-partie"), QStringLiteral("Niveau"),
                                         QStringLiteral("Commence"), QStringLiteral("Position")};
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
                        .arg(valeur));
        } else if (cle == QLatin1String("Niveau")) {
            const int v = Entier(valeur, 9);
            if (v < 0)
                return echecLigne(
                    numero,
                    FichierPartie::tr("niveau « %1 » invalide : un nombre de 0 à 9 est attendu.")
                        .arg(valeur));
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
                                .arg(valeur));
        } else if (cle == QLatin1String("Position")) {
            const QStringList mots = Mots(valeur);
            bool bonne = mots.size() == NbAlveoles + 2;
            for (int i = 0; bonne && i < mots.size(); ++i) {
                const int v = Entier(mots[i], ValeurMax);
                bonne = v >= 0;
                if (i < NbAlveoles)
                    lue.Grille[i] = qint16(v);
                else
                    (i == NbAlveoles ? lue.PrisesH : lue.PrisesC) = qint16(v);
            }
            if (!bonne)
                return echecLigne(
                    numero, FichierPartie::tr("la position doit compter 14 nombres de 0 à %1 : "
                                              "les cases 0 à 11, puis les graines prises par "
                                              "Vous et par Irokan.")
                                .arg(ValeurMax));
        } else if (cle == QLatin1String("Coups")) {
            for (const QString& mot : Mots(valeur)) {
                const int v = Entier(mot, NbAlveoles - 1);
                if (v < 0)
                    return echecLigne(
                        numero,
                        FichierPartie::tr("« %1 » n'est pas un numéro de case (0 à 11).").arg(mot));
                lue.coups.push_back(qint16(v));
                lue.lignes.push_back(numero);
            }
        }
        // Any other key belongs to a later version or to another program.
    }

    for (const char* cle : {"Irokan-partie", "Niveau", "Commence"})
        if (!vues.contains(QLatin1String(cle)))
            return echec(FichierPartie::tr(
                             "ce n'est pas une partie d'Irokan complète : la ligne « %1: » manque.")
                             .arg(QLatin1String(cle)));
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
    if (!partie.PositionDeDepart()) {
        t += QStringLiteral("Position:");
        for (int i = 0; i < NbAlveoles; ++i)
            t += QStringLiteral(" %1").arg(partie.Grille[i]);
        t += QStringLiteral(" %1 %2\n").arg(partie.PrisesH).arg(partie.PrisesC);
    }
    for (std::size_t i = 0; i < partie.coups.size(); ++i) {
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
    r.depart.Grille = partie.Grille;
    r.depart.Grille[12] = 0;
    r.depart.PrisesH = partie.PrisesH;
    r.depart.PrisesC = partie.PrisesC;
    r.depart.Trait = partie.Commence;

    EtatPartie e = r.depart;
    for (std::size_t i = 0; i < partie.coups.size(); ++i) {
        const Cote joueur = e.Trait;
        const qint16 p = partie.coups[i];
        const int ligne = i < partie.lignes.size() ? partie.lignes[i] : 0;
        QString raison;
        if (e.Resultat() != EnCours)
            raison = FichierPartie::tr("la partie est déjà finie.");
        else if (!DansRangee(p, joueur))
            raison = FichierPartie::tr("la case %1 n'est pas dans la rangée de %2.")
                         .arg(p)
                         .arg(NomCote(joueur));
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
        r.coups.push_back(JouerCoup(e, joueur, p));
        e = r.coups.back().apres;
    }
    if (rejouee) *rejouee = std::move(r);
    return true;
}

} // namespace irokan::game
