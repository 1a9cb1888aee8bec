/*
 * Drives a network meeting from the window. The constructor wires each signal of the link to the
 * hooks the window gave and to boxes opened over it, and the public commands pass to the link only
 * while the meeting is not over. `fini_` is set by `Quitter` or `terminer` and never cleared: from
 * then on every command refuses, and `terminer` no longer shows a box or calls `fin`. Only the
 * waiting side starts games through `lancerPartie`, first from `Demarrer`, then from
 * `PartieTerminee` once a result box closes.
 */
#include "ui/partieami.h"

#include "net/joueurami.h"
#include "net/lienami.h"
#include "ui/boitemessage.h"

#include <QMessageBox>
#include <QRandomGenerator>
#include <QWidget>

namespace irokan::ui {

PartieAmi::PartieAmi(std::unique_ptr<net::LienAmi> lien, const ChoixAmi& choix, QWidget* fenetre)
    : lien_(std::move(lien)), choix_(choix), nomAmi_(lien_->nomAmi()), fenetre_(fenetre)
{
    using net::LienAmi;
    connect(lien_.get(), &LienAmi::partieCommencee, this, [this](bool moiDAbord) {
        // A new friend's player for each game, handed to the `commencer` hook; with no hook set it
        // is destroyed at the end of this handler.
        auto ami = std::make_unique<net::JoueurAmi>(lien_.get());
        // A move played here that the friend will never see: the two boards
        // differ from then on, and the game cannot go on.
        connect(ami.get(), &net::JoueurAmi::CoupNonTransmis, this, [this](qint16 alveole) {
            // The link is closed before `terminer`, so the friend learns the meeting is over even
            // though this object's `fini_` was still false.
            lien_->Quitter();
            terminer(tr("Le coup de la case %1 n'a pas pu être envoyé à %2 : les deux plateaux "
                        "ne sont plus les mêmes et la partie s'arrête.")
                         .arg(alveole)
                         .arg(nomAmi_));
        });
        if (crochets_.commencer) crochets_.commencer(moiDAbord, std::move(ami));
        emit EtatChange();
    });
    connect(lien_.get(), &LienAmi::coupsRepris, this, [this](int n) {
        if (crochets_.reprendre) crochets_.reprendre(n);
        emit EtatChange();
    });
    connect(lien_.get(), &LienAmi::annulationDemandeeParAmi, this, &PartieAmi::annulationDemandee);
    connect(lien_.get(), &LienAmi::annulationRefusee, this, [this] {
        emit EtatChange();
        informer(tr("%1 refuse de reprendre le coup.").arg(nomAmi_), tr("Reprise refusée"));
    });
    connect(lien_.get(), &LienAmi::coupRecu, this, &PartieAmi::EtatChange);
    connect(lien_.get(), &LienAmi::abandonRecu, this, [this] {
        // A take-back question still open is closed first; its `finished` handler then answers no,
        // if the link still awaits an answer.
        if (question_) question_->close();
        if (crochets_.abandon) crochets_.abandon(true);
        emit EtatChange();
        // Closing this box starts the next game when this side is the one who waits.
        informer(tr("Vous avez gagné"), tr("%1 abandonne").arg(nomAmi_),
                 [this] { PartieTerminee(); });
    });
    connect(lien_.get(), &LienAmi::parti, this,
            [this] { terminer(tr("%1 a quitté la partie.").arg(nomAmi_)); });
    connect(lien_.get(), &LienAmi::perdue, this, [this](const QString& raison) {
        terminer(tr("La liaison avec %1 est perdue : %2.").arg(nomAmi_, raison));
    });
}

PartieAmi::~PartieAmi()
{
    // The link says nothing more to this object on its way out.
    lien_->disconnect(this);
    // A take-back box still open is deleted once control is back in the event loop.
    if (question_) question_->deleteLater();
}

bool PartieAmi::enCours() const
{
    // False after `Quitter` or `terminer`, even while the link still reports it is bound.
    return !fini_ && lien_->phase() == net::LienAmi::Phase::Liee;
}

void PartieAmi::Demarrer()
{
    if (lien_->role() == net::LienAmi::Role::Attend) lancerPartie();
}

void PartieAmi::PartieTerminee()
{
    // Does nothing on the joining side, after the meeting ended, or while the link still has a
    // game under way.
    if (lien_->role() == net::LienAmi::Role::Attend && enCours() && !lien_->partieEnCours())
        lancerPartie();
}

void PartieAmi::lancerPartie()
{
    bool moiDAbord = true;
    switch (choix_.commence) {
    case ChoixAmi::Commence::Moi:
        break;
    case ChoixAmi::Commence::Ami:
        moiDAbord = false;
        break;
    case ChoixAmi::Commence::Hasard:
        // `bounded(2)` yields 0 or 1, so each side starts half the time.
        moiDAbord = QRandomGenerator::global()->bounded(2) == 0;
        break;
    }
    lien_->NouvellePartie(moiDAbord);
}

bool PartieAmi::PeutAnnuler() const
{
    return !fini_ && lien_->peutDemanderAnnulation();
}

bool PartieAmi::DemanderAnnulation()
{
    // Refused without a word to the link once the meeting is over; true only when the link has
    // sent the request.
    if (!PeutAnnuler() || !lien_->DemanderAnnulation()) return false;
    emit EtatChange();
    return true;
}

bool PartieAmi::PeutAbandonner() const
{
    return !fini_ && lien_->peutAbandonner();
}

bool PartieAmi::Abandonner()
{
    if (!PeutAbandonner() || !lien_->Abandonner()) return false;
    // The hook is told this player lost; closing the box then starts the next game on the waiting
    // side.
    if (crochets_.abandon) crochets_.abandon(false);
    emit EtatChange();
    informer(tr("%1 a gagné").arg(nomAmi_), tr("Vous abandonnez"), [this] { PartieTerminee(); });
    return true;
}

void PartieAmi::Quitter()
{
    fini_ = true;
    // Closing an open take-back question answers no through its `finished` handler, before the
    // link says goodbye.
    if (question_) question_->close();
    lien_->Quitter();
    emit EtatChange();
}

void PartieAmi::annulationDemandee()
{
    emit EtatChange();
    auto* boite =
        new QMessageBox(QMessageBox::Question, tr("Reprendre un coup"),
                        tr("%1 demande à reprendre son dernier coup. Accepter ?").arg(nomAmi_),
                        QMessageBox::Yes | QMessageBox::No, fenetre_);
    boite->setObjectName(QStringLiteral("questionReprise"));
    // The friend's name is shown as it is, never as markup.
    boite->setTextFormat(Qt::PlainText);
    // The box frees itself on close, and `question_`, a `QPointer`, then reads null.
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->button(QMessageBox::Yes)->setText(tr("&Oui"));
    boite->button(QMessageBox::No)->setText(tr("&Non"));
    TenirLeTitre(*boite);
    connect(boite, &QMessageBox::finished, this, [this, boite](int) {
        // Closed without an answer (the window closing, the friend gone): no.
        const bool oui = boite->clickedButton() == boite->button(QMessageBox::Yes);
        // Answered only if the link still awaits it, so a request already settled gets no second
        // reply.
        if (lien_->annulationAttendue()) lien_->RepondreAnnulation(oui);
        emit EtatChange();
    });
    question_ = boite;
    // `open` rather than `exec`: the box is modal to the window but returns at once, and the event
    // loop goes on.
    boite->open();
}

void PartieAmi::informer(const QString& texte, const QString& titre, std::function<void()> apres)
{
    auto* boite = new QMessageBox(QMessageBox::NoIcon, titre, texte, QMessageBox::Ok, fenetre_);
    boite->setObjectName(QStringLiteral("messageAmi"));
    boite->setTextFormat(Qt::PlainText);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    TenirLeTitre(*boite);
    // `apres` runs when the box finishes, whether by OK or by closing it.
    connect(boite, &QMessageBox::finished, this, [apres = std::move(apres)] {
        if (apres) apres();
    });
    boite->open();
}

void PartieAmi::terminer(const QString& texte)
{
    // Only the first end counts: a lost link after a departure or after `Quitter` shows no second
    // box and calls `fin` only once.
    if (fini_) return;
    fini_ = true;
    if (question_) question_->close();
    if (crochets_.fin) crochets_.fin();
    emit EtatChange();
    informer(texte, tr("Partie avec un ami"));
}

} // namespace irokan::ui
