// "Jouer avec un ami en réseau…": the dialog that gathers this player's name,
// whether to wait for the friend or join them, who starts and who plays for
// this player, then opens the link and shows the wait until the friend has
// greeted, or the reason it failed. The wait can be cancelled and the dialog
// never holds the window: the link works through the event loop. Once the
// friend is there the dialog closes, accepted, and hands over the link.
#pragma once

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace irokan::net {
class LienAmi;
}
namespace irokan::platform {
class Preferences;
}

namespace irokan::ui {

struct ChoixAmi
{
    enum class Commence { Moi, Ami, Hasard };
    enum class Joueur { Moi, Ordinateur, Maitre };

    QString nom;
    bool attendre = true;
    QString hote; // when joining
    quint16 port = 0;
    Commence commence = Commence::Moi;
    Joueur joueur = Joueur::Moi;
};

class DialogueAmi : public QDialog
{
    Q_OBJECT
public:
    // `niveau`: the computer's level of Paramètres, named in "Qui joue pour
    // moi". `gardees`: where the choices are kept; none when null.
    DialogueAmi(int niveau, platform::Preferences* gardees, QWidget* parent = nullptr);
    ~DialogueAmi() override;

    // Starts at once as the command line asks: the choices are shown, and
    // the wait or the connection is under way.
    void Lancer(const ChoixAmi& choix);

    ChoixAmi choix() const;
    // The link to the greeted friend, once the dialog was accepted; the
    // caller owns it from then on.
    net::LienAmi* PrendreLien();

    // The name of the account, the default name.
    static QString NomDuCompte();

private:
    void demarrer();
    void annulerAttente();
    void rafraichir();
    void montrerEtat(const QString& texte);
    void garder();
    QString adressesLocales() const;

    platform::Preferences* gardees_;
    QLineEdit* nom_;
    QRadioButton* attendre_;
    QRadioButton* rejoindre_;
    QSpinBox* portAttente_;
    QLabel* adresses_;
    QComboBox* commence_;
    QLineEdit* hote_;
    QSpinBox* portAmi_;
    QComboBox* joueur_;
    QLabel* etat_;
    QDialogButtonBox* boutons_;
    QPushButton* commencer_;
    QPointer<net::LienAmi> lien_;
};

} // namespace irokan::ui
