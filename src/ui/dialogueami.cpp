/*
 * The dialog for playing a friend over the network. It gathers a name, whether to wait for the
 * friend or join them, the ports, who starts and who plays, and restores these from the kept
 * preferences. Starting creates a net::LienAmi that either listens or connects, and while it
 * exists (lien_ non-null) the form stays locked. The link's greeting accepts the dialog, and its
 * loss reports the reason and unlocks the form. After acceptance the caller takes the link with
 * PrendreLien.
 */
#include "ui/dialogueami.h"

#include "net/lienami.h"
#include "net/protocoleami.h"
#include "platform/preferences.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>
#include <pwd.h>
#include <unistd.h>

namespace irokan::ui {

namespace cles = platform::cles;

DialogueAmi::DialogueAmi(int niveau, platform::Preferences* gardees, QWidget* parent)
    : QDialog(parent), gardees_(gardees)
{
    setObjectName(QStringLiteral("DialogueAmi"));
    setWindowTitle(tr("Jouer avec un ami en réseau"));

    nom_ = new QLineEdit(this);
    nom_->setObjectName(QStringLiteral("nom"));
    nom_->setMaxLength(int(net::ami::CaracteresMaxNom));

    attendre_ = new QRadioButton(tr("&Attendre un ami"), this);
    attendre_->setObjectName(QStringLiteral("attendre"));
    portAttente_ = new QSpinBox(this);
    portAttente_->setObjectName(QStringLiteral("portAttente"));
    // Port 0 is outside the range, so a kept or chosen port is always 1 to 65535.
    portAttente_->setRange(1, 65535);
    adresses_ = new QLabel(this);
    adresses_->setObjectName(QStringLiteral("adresses"));
    adresses_->setTextFormat(Qt::PlainText);
    adresses_->setWordWrap(true);
    adresses_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    commence_ = new QComboBox(this);
    commence_->setObjectName(QStringLiteral("commence"));
    // The order of these three items is the order of ChoixAmi::Commence, since choix() casts the
    // current index straight to it.
    commence_->addItems({tr("Moi"), tr("Mon ami"), tr("Au hasard")});

    rejoindre_ = new QRadioButton(tr("&Rejoindre un ami"), this);
    rejoindre_->setObjectName(QStringLiteral("rejoindre"));
    hote_ = new QLineEdit(this);
    hote_->setObjectName(QStringLiteral("hote"));
    hote_->setPlaceholderText(tr("nom ou adresse de son ordinateur"));
    portAmi_ = new QSpinBox(this);
    portAmi_->setObjectName(QStringLiteral("portAmi"));
    portAmi_->setRange(1, 65535);

    joueur_ = new QComboBox(this);
    joueur_->setObjectName(QStringLiteral("joueur"));
    // As with the list above, the item order must match ChoixAmi::Joueur, which choix() builds
    // from the index.
    joueur_->addItems({tr("Moi"), tr("L'ordinateur (niveau %1)").arg(niveau), tr("Maître")});

    etat_ = new QLabel(this);
    etat_->setObjectName(QStringLiteral("etat"));
    // The friend's name and the network's messages are shown as they are.
    etat_->setTextFormat(Qt::PlainText);
    etat_->setWordWrap(true);

    boutons_ = new QDialogButtonBox(this);
    commencer_ = boutons_->addButton(tr("&Commencer"), QDialogButtonBox::ActionRole);
    commencer_->setObjectName(QStringLiteral("commencer"));
    commencer_->setDefault(true);
    QPushButton* annuler = boutons_->addButton(QDialogButtonBox::Cancel);
    annuler->setObjectName(QStringLiteral("annuler"));
    annuler->setText(tr("Annuler"));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(tr("Votre &nom :"), nom_);
    formulaire->addRow(attendre_);
    formulaire->addRow(tr("&Port :"), portAttente_);
    formulaire->addRow(adresses_);
    formulaire->addRow(tr("&Qui commence :"), commence_);
    formulaire->addRow(rejoindre_);
    formulaire->addRow(tr("&Ordinateur de l'ami :"), hote_);
    formulaire->addRow(tr("Por&t :"), portAmi_);
    formulaire->addRow(tr("Qui &joue pour moi :"), joueur_);
    // A list is read by its current choice unless it has a name of its own:
    // it takes that of the label beside it, as the text boxes do.
    for (QComboBox* liste : {commence_, joueur_})
        if (const auto* etiquette = qobject_cast<QLabel*>(formulaire->labelForField(liste)))
            liste->setAccessibleName(etiquette->text()
                                         .remove(QLatin1Char('&'))
                                         .remove(QRegularExpression(QStringLiteral("\\s*:\\s*$"))));
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addWidget(etat_);
    colonne->addWidget(boutons_);

    // The choices kept from the last time.
    const auto texte = [&](const char* cle, const QString& defaut) {
        // Without preferences, each choice falls back to its given default.
        return gardees_ ? gardees_->Texte(cle, defaut, 255) : defaut;
    };
    const auto entier = [&](const char* cle, int min, int max, int defaut) {
        return gardees_ ? gardees_->Entier(cle, min, max, defaut) : defaut;
    };
    // The account name is passed as NomNettoye's second argument, which NomDuCompte relies on
    // being returned when the cleaned name comes out empty.
    nom_->setText(net::ami::NomNettoye(texte(cles::AmiNom, NomDuCompte()), NomDuCompte()));
    // A single kept port fills both boxes, whichever mode was last used.
    const int port = entier(cles::AmiPort, 1, 65535, net::ami::PortParDefaut);
    portAttente_->setValue(port);
    portAmi_->setValue(port);
    hote_->setText(texte(cles::AmiHote, QString()));
    (gardees_ && !gardees_->Booleen(cles::AmiAttendre, true) ? rejoindre_ : attendre_)
        ->setChecked(true);
    // Clamping to 0–2 keeps a bad stored value within the three items of each list.
    commence_->setCurrentIndex(entier(cles::AmiCommence, 0, 2, 0));
    joueur_->setCurrentIndex(entier(cles::AmiJoueur, 0, 2, 0));
    adresses_->setText(adressesLocales());

    connect(attendre_, &QRadioButton::toggled, this, &DialogueAmi::rafraichir);
    connect(nom_, &QLineEdit::textChanged, this, &DialogueAmi::rafraichir);
    connect(hote_, &QLineEdit::textChanged, this, &DialogueAmi::rafraichir);
    // The address text quotes the waiting port, so it is rebuilt whenever that port changes.
    connect(portAttente_, &QSpinBox::valueChanged, this,
            [this] { adresses_->setText(adressesLocales()); });
    connect(commencer_, &QPushButton::clicked, this, &DialogueAmi::demarrer);
    // While a wait or connection is under way, Cancel only stops it and leaves the dialog open,
    // and a second press closes the dialog.
    connect(annuler, &QPushButton::clicked, this, [this] {
        if (lien_)
            annulerAttente();
        else
            reject();
    });
    rafraichir();
}

DialogueAmi::~DialogueAmi()
{
    // A wait or a connection still under way ends with the dialog.
    if (lien_) lien_->Quitter();
}

QString DialogueAmi::NomDuCompte()
{
    // The account's full name when it has one, else its login.
    if (const passwd* compte = ::getpwuid(::getuid())) {
        // The GECOS field is read up to its first comma, so "full name,office,phone" gives "full
        // name".
        const QString complet =
            QString::fromLocal8Bit(compte->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
        const QString propre = net::ami::NomNettoye(complet, QString());
        if (!propre.isEmpty()) return propre;
        const QString login = net::ami::NomNettoye(QString::fromLocal8Bit(compte->pw_name), {});
        if (!login.isEmpty()) return login;
    }
    // As a last resort it uses the USER variable, and failing that the translated "Joueur".
    return net::ami::NomNettoye(qEnvironmentVariable("USER"), tr("Joueur"));
}

QString DialogueAmi::adressesLocales() const
{
    // What the friend can type: this machine's name and its addresses that
    // lead somewhere else than itself.
    QStringList adresses;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        // Loopback, link-local and multicast addresses are left out, because a friend on another
        // machine cannot use them.
        if (a.isLoopback() || a.isLinkLocal() || a.isMulticast()) continue;
        adresses << a.toString();
    }
    const QString machine = QHostInfo::localHostName();
    // With no usable address, only a program on this same machine can connect, through 127.0.0.1.
    if (adresses.isEmpty())
        return tr("Cet ordinateur, %1, n'a pas d'adresse sur un réseau : un ami ne peut le "
                  "joindre que depuis lui-même (127.0.0.1), port %2.")
            .arg(machine)
            .arg(portAttente_->value());
    return tr("Donnez à votre ami le nom de cet ordinateur, %1, ou l'une de ses adresses : %2 ; "
              "et le port %3.")
        .arg(machine, adresses.join(QStringLiteral(", ")))
        .arg(portAttente_->value());
}

// While a link exists every input is disabled. The address label depends only on the mode, so it
// stays readable during a wait. Commencer needs a name that survives cleaning, plus a host when
// joining.
void DialogueAmi::rafraichir()
{
    const bool libre = !lien_;
    const bool attente = attendre_->isChecked();
    nom_->setEnabled(libre);
    attendre_->setEnabled(libre);
    rejoindre_->setEnabled(libre);
    portAttente_->setEnabled(libre && attente);
    commence_->setEnabled(libre && attente);
    adresses_->setEnabled(attente);
    hote_->setEnabled(libre && !attente);
    portAmi_->setEnabled(libre && !attente);
    joueur_->setEnabled(libre);
    const bool complet = !net::ami::NomNettoye(nom_->text(), QString()).isEmpty() &&
                         (attente || !hote_->text().trimmed().isEmpty());
    commencer_->setEnabled(libre && complet);
}

void DialogueAmi::montrerEtat(const QString& texte)
{
    etat_->setText(texte);
}

// The chosen port comes from whichever box belongs to the checked mode. The name falls back to the
// account's name when cleaning leaves it empty.
ChoixAmi DialogueAmi::choix() const
{
    ChoixAmi c;
    c.nom = net::ami::NomNettoye(nom_->text(), NomDuCompte());
    c.attendre = attendre_->isChecked();
    c.hote = hote_->text().trimmed();
    c.port = quint16(c.attendre ? portAttente_->value() : portAmi_->value());
    c.commence = ChoixAmi::Commence(commence_->currentIndex());
    c.joueur = ChoixAmi::Joueur(joueur_->currentIndex());
    return c;
}

void DialogueAmi::garder()
{
    if (!gardees_) return;
    const ChoixAmi c = choix();
    gardees_->EcrireTexte(cles::AmiNom, c.nom);
    gardees_->EcrireBooleen(cles::AmiAttendre, c.attendre);
    gardees_->EcrireEntier(cles::AmiPort, c.port);
    // The host is saved only when joining, so a wait leaves the remembered host untouched.
    if (!c.attendre) gardees_->EcrireTexte(cles::AmiHote, c.hote);
    gardees_->EcrireEntier(cles::AmiCommence, int(c.commence));
    gardees_->EcrireEntier(cles::AmiJoueur, int(c.joueur));
}

// Fills the form from `c` and starts at once. An empty name or port 0 keeps what the form already
// shows. Who starts and who plays are not taken from `c`, so they keep the dialog's current
// choices.
void DialogueAmi::Lancer(const ChoixAmi& c)
{
    if (!c.nom.isEmpty()) nom_->setText(c.nom);
    (c.attendre ? attendre_ : rejoindre_)->setChecked(true);
    if (c.port != 0) (c.attendre ? portAttente_ : portAmi_)->setValue(c.port);
    if (!c.attendre) hote_->setText(c.hote);
    demarrer();
}

void DialogueAmi::demarrer()
{
    // Only one link at a time, so a second press while one is under way does nothing.
    if (lien_) return;
    const ChoixAmi c = choix();
    // choix() has already trimmed the host, so a host made only of spaces stops a join here.
    if (!c.attendre && c.hote.isEmpty()) return;
    // The choices are saved before any network attempt, so they are kept even if that attempt
    // fails.
    garder();
    lien_ = new net::LienAmi(c.nom, this);
    connect(lien_, &net::LienAmi::salue, this, [this] { accept(); });
    connect(lien_, &net::LienAmi::perdue, this, [this, c](const QString& raison) {
        // deleteLater rather than delete, since this runs inside the link's own signal.
        lien_->deleteLater();
        lien_ = nullptr;
        montrerEtat(c.attendre ? tr("L'attente s'est arrêtée : %1.").arg(raison)
                               : tr("Impossible de rejoindre %1 : %2.").arg(c.hote, raison));
        rafraichir();
    });
    // A refused visitor does not end the wait; only the message changes.
    connect(lien_, &net::LienAmi::visiteurRefuse, this, [this](const QString& raison) {
        montrerEtat(tr("Un programme qui ne parle pas comme Irokan s'est présenté et a été "
                       "renvoyé (%1). L'attente continue…")
                        .arg(raison));
    });
    if (c.attendre) {
        QString erreur;
        // A failed listen leaves the link unused, so it is destroyed at once and the form is
        // unlocked.
        if (!lien_->Attendre(c.port, &erreur)) {
            delete lien_;
            lien_ = nullptr;
            montrerEtat(tr("Impossible d'attendre un ami : %1.").arg(erreur));
            rafraichir();
            return;
        }
        montrerEtat(tr("En attente d'un ami sur le port %1…").arg(c.port));
    } else {
        // Joining only starts the connection here. Its outcome arrives later through salue or
        // perdue.
        lien_->Rejoindre(c.hote, c.port);
        montrerEtat(tr("Connexion à %1, port %2…").arg(c.hote).arg(c.port));
    }
    rafraichir();
}

void DialogueAmi::annulerAttente()
{
    if (!lien_) return;
    // Quitter comes before the link is released, so the wait or connection has already ended when
    // the message appears.
    lien_->Quitter();
    lien_->deleteLater();
    lien_ = nullptr;
    montrerEtat(attendre_->isChecked() ? tr("Attente annulée.") : tr("Connexion annulée."));
    rafraichir();
}

net::LienAmi* DialogueAmi::PrendreLien()
{
    // There is a link to hand over only after the greeting accepted the dialog.
    if (result() != QDialog::Accepted || !lien_) return nullptr;
    net::LienAmi* l = lien_;
    // The link is disconnected from the dialog so its lambdas no longer fire, and unparented so it
    // outlives the dialog. Clearing lien_ keeps the destructor from calling Quitter on it; the
    // caller now owns it.
    l->disconnect(this);
    l->setParent(nullptr);
    lien_ = nullptr;
    return l;
}

} // namespace irokan::ui
