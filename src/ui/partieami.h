// A meeting with a friend over the network, from the window's side: it owns
// the link, makes the friend's player of each game, starts each game (the one who waits
// chooses who starts and starts the next game once one is over), asks this
// player whether to grant the friend a take-back, and says what happens
// (the friend's resignation or departure, a lost link) in boxes opened over
// the window, never run: the window keeps going meanwhile. The match is
// reached through the hooks the window gives.
#pragma once

#include "ui/dialogueami.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace irokan::net {
class JoueurAmi;
class LienAmi;
} // namespace irokan::net

namespace irokan::ui {

class PartieAmi : public QObject
{
    Q_OBJECT
public:
    // `lien`: greeted already (DialogueAmi::PrendreLien).
    PartieAmi(std::unique_ptr<net::LienAmi> lien, const ChoixAmi& choix, QWidget* fenetre);
    ~PartieAmi() override;

    // What the match does for the meeting, given by the window.
    struct Crochets
    {
        // A new game, the friend playing the top row through `ami`, which
        // the match keeps.
        std::function<void(bool moiDAbord, std::unique_ptr<net::JoueurAmi> ami)> commencer;
        // Takes back the last `nbCoups` moves on the board.
        std::function<void(int nbCoups)> reprendre;
        // The game ends by resignation; `gagne`: this player won.
        std::function<void(bool gagne)> abandon;
        // The meeting is over (left, or the link lost); the board stays.
        std::function<void()> fin;
    };
    void ChoisirCrochets(Crochets crochets) { crochets_ = std::move(crochets); }

    // The first game, for the one who waits; the one who joins waits for it.
    void Demarrer();
    // The match's game is over and its result box closed: the one who waits
    // starts the next.
    void PartieTerminee();

    bool PeutAnnuler() const;
    bool DemanderAnnulation();
    bool PeutAbandonner() const;
    bool Abandonner();
    // Says goodbye to the friend; the meeting is over (no hook called).
    void Quitter();

    bool enCours() const; // the link is up
    QString nomAmi() const { return nomAmi_; }
    const ChoixAmi& choix() const { return choix_; }
    net::LienAmi* lien() const { return lien_.get(); }

signals:
    // The commands' availability may have changed (a take-back asked or
    // answered, a game begun or over, the link gone).
    void EtatChange();

private:
    void lancerPartie();
    void annulationDemandee();
    void informer(const QString& texte, const QString& titre, std::function<void()> apres = {});
    void terminer(const QString& texte);

    std::unique_ptr<net::LienAmi> lien_;
    ChoixAmi choix_;
    QString nomAmi_;
    QPointer<QWidget> fenetre_;
    QPointer<QMessageBox> question_;
    Crochets crochets_;
    bool fini_ = false;
};

} // namespace irokan::ui
