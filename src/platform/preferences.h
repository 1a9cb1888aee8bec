// The user's choices kept from one run to the next: an INI file in the
// user's configuration directory ($XDG_CONFIG_HOME/irokan/irokan.conf).
// Each value is read with its default and its range: a file that is missing,
// unreadable or damaged, or a value out of its range, gives the default of
// that value, never an error. A choice that cannot be written is only lost:
// the program goes on without a word. Qt Core only.
//
// The file is read once, when the object is made, and the run goes on with
// what it held and the choices written since; one object serves the run.
// Writing keeps one value and leaves the others in the file as they are,
// whoever wrote them.
//
// A new choice is one key below and one read and one write where the choice
// is made: Booleen(cles::X, defaut) and EcrireBooleen(cles::X, valeur).
#pragma once

#include <QHash>
#include <QString>

namespace irokan::platform {

// The keys of the file, one per choice.
namespace cles {
inline constexpr char Langue[] = "langue"; // empty: the system's
inline constexpr char Niveau[] = "parametres/niveau";
inline constexpr char TempsReflexion[] = "parametres/reflexion";
inline constexpr char CalculateurCommence[] = "parametres/irokan_commence";
inline constexpr char CalculateurDistant[] = "parametres/calculateur_distant";
inline constexpr char AdversaireMaitre[] = "options/maitre";
inline constexpr char Analyse[] = "options/analyse";
inline constexpr char DeuxJoueurs[] = "options/deux_joueurs";
inline constexpr char RangeesEchangees[] = "options/rangees_echangees";
inline constexpr char LargeurFenetre[] = "fenetre/largeur";
inline constexpr char HauteurFenetre[] = "fenetre/hauteur";
inline constexpr char FenetreMaximisee[] = "fenetre/maximisee";
inline constexpr char PleinEcran[] = "fenetre/plein_ecran";
inline constexpr char Apparence[] =
    "options/apparence"; // "bois" or "contraste"; empty: the desktop's
// Playing a friend over the network: this player's name, the last friend
// joined and the port, who starts (0 me, 1 the friend, 2 at random) and who
// plays for this player (0 the person, 1 the computer, 2 Maître).
inline constexpr char AmiNom[] = "ami/nom";
inline constexpr char AmiHote[] = "ami/hote";
inline constexpr char AmiPort[] = "ami/port";
inline constexpr char AmiAttendre[] = "ami/attendre";
inline constexpr char AmiCommence[] = "ami/commence";
inline constexpr char AmiJoueur[] = "ami/joueur";
} // namespace cles

class Preferences
{
public:
    // `fichier`: where the choices are kept; the user's own file by default.
    explicit Preferences(QString fichier = CheminParDefaut());

    // $XDG_CONFIG_HOME/irokan/irokan.conf (~/.config/... when it is unset).
    static QString CheminParDefaut();
    const QString& fichier() const { return fichier_; }

    // The value kept under `cle`, or `defaut` when there is none, or none
    // that can be read, or one outside [min, max].
    int Entier(const char* cle, int min, int max, int defaut) const;
    bool Booleen(const char* cle, bool defaut) const;
    // A text of at most `longueurMax` characters.
    QString Texte(const char* cle, const QString& defaut, int longueurMax = 255) const;

    // Keeps a value at once; failures are ignored.
    void EcrireEntier(const char* cle, int valeur);
    void EcrireBooleen(const char* cle, bool valeur);
    void EcrireTexte(const char* cle, const QString& valeur);

private:
    // The text kept under `cle`, absent when the file could not be read.
    bool Lire(const char* cle, QString* valeur) const;
    void Garder(const char* cle, const QString& valeur);

    QString fichier_;
    QHash<QString, QString> valeurs_; // the file's values, and those written since
    bool endommage_ = false;          // the file could not be understood: written afresh
};

} // namespace irokan::platform
