// The link to a friend's copy (or to any program speaking the protocol of
// protocoleami.h) for a game between people over TCP. One link is one
// meeting: it waits for a friend on a port or joins one, greets, then plays
// games one after the other until either side leaves or the link is lost.
//
// The link keeps its own copy of the game, the friend's row on top and this
// copy's at the bottom, so that a move out of turn or an illegal one is
// refused before anything of it is played: the link is then closed, saying
// what was wrong. Nothing ever waits: the look-up, the connection and the
// reading go through the event loop, a burst of lines is read in slices, and
// a line too long closes the link, so a flood neither holds the window nor
// grows memory.
#pragma once

#include "game/etatpartie.h"
#include "net/protocoleami.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace irokan::net {

class LienAmi : public QObject
{
    Q_OBJECT

public:
    enum class Role : quint8 { Attend, Rejoint };
    enum class Phase : quint8 {
        Ferme,      // nothing begun
        Attente,    // listening, no friend yet
        Connexion,  // looking the friend up, connecting
        Salutation, // connected, the friend's greeting not heard yet
        Liee,       // greeted both ways: games may be played
        Terminee,   // left, lost or closed: the link is over
    };

    explicit LienAmi(const QString& monNom, QObject* parent = nullptr);
    ~LienAmi() override;

    // Listens on every address of this machine. False, and why, when the port
    // cannot be had.
    bool Attendre(quint16 port, QString* erreur);
    // Looks `hote` up and connects; the outcome comes as `salue` or `perdue`.
    void Rejoindre(const QString& hote, quint16 port);

    // The game, each false (and nothing sent) when it is not the moment.
    // A new game: only the one who waits, after the greetings or a finished
    // game. `moiDAbord`: this copy moves first.
    bool NouvellePartie(bool moiDAbord);
    // This copy's pit, 0 to 5, on its turn.
    bool Jouer(int alveole);
    // Asks to take back this copy's last move and the reply after it.
    bool DemanderAnnulation();
    // Answers the friend's request; on yes the moves are taken back here
    // (coupsRepris) before it returns.
    bool RepondreAnnulation(bool accepte);
    bool Abandonner();
    // Says goodbye and closes. Nothing more is told.
    void Quitter();

    Role role() const { return role_; }
    Phase phase() const { return phase_; }
    QString monNom() const { return monNom_; }
    QString nomAmi() const { return nomAmi_; } // empty before the greeting
    quint16 portEcoute() const;
    bool partieEnCours() const { return enCours_; }
    // The game as this copy sees it: its own row at the bottom (H).
    const game::EtatPartie& etat() const { return etat_; }
    bool annulationDemandee() const { return annulationEnvoyee_; }
    // Whether DemanderAnnulation and Abandonner would be taken now.
    bool peutDemanderAnnulation() const;
    bool peutAbandonner() const;
    bool annulationAttendue() const { return annulationRecue_; }

    // How long the friend may stay silent while the link waits on it, and
    // how often this copy says it is still there. Changed by tests only.
    void ReglerDelais(int silenceMs, int veilleMs);
    static constexpr int SilenceMaxMs = 60000;
    static constexpr int VeilleMs = 20000;
    // Lines handled per turn of the event loop; the rest waits for the next.
    static constexpr int LignesParPassage = 64;

signals:
    void salue(const QString& nomAmi);
    // A game begins; `moiDAbord`: this copy moves first.
    void partieCommencee(bool moiDAbord);
    // The friend's move, already checked, as this copy's pit (6 to 11).
    void coupRecu(qint16 alveole);
    void annulationDemandeeParAmi();
    // `nbCoups` moves were taken back here, on this copy's request
    // (`parMoi`) or on the friend's.
    void coupsRepris(int nbCoups, bool parMoi);
    void annulationRefusee();
    void abandonRecu();
    // The friend left (AU REVOIR).
    void parti();
    // The link is gone; `raison` says why, in a sentence, as plain text.
    void perdue(const QString& raison);
    // The one who waits turned away a caller that did not speak the protocol
    // and waits on.
    void visiteurRefuse(const QString& raison);

private:
    void accueillir();
    void adopter(QTcpSocket* socket);
    void saluer();
    void lire();
    void traiterLigne(const QByteArray& ligne);
    void traiterMessage(const ami::Message& m, const QByteArray& ligne);
    void horsTour(const QByteArray& ligne);
    void envoyer(const QByteArray& ligne);
    void commencer(bool moiDAbord);
    void appliquer(game::Cote cote, qint16 alveole);
    int reprendre(game::Cote demandeur);
    bool aJoueDansLaPartie(game::Cote cote) const;
    // The link is over: the friend's fault or the network's, said in `raison`.
    void rompre(const QString& raison);
    void fermerSocket();
    bool attendAmi() const;
    void rearmerSilence();
    void erreurSocket();
    void silenceEcoule();

    QString monNom_;
    QString nomAmi_;
    Role role_ = Role::Attend;
    Phase phase_ = Phase::Ferme;
    QTcpServer* serveur_ = nullptr;
    QPointer<QTcpSocket> socket_;
    QByteArray tampon_;
    bool lectureProgrammee_ = false;
    QTimer silence_;
    QTimer veille_;
    int silenceMs_ = SilenceMaxMs;
    QString hote_;
    quint16 port_ = 0;

    game::EtatPartie etat_;
    // The position before each move of the game, and who played it.
    struct Pas
    {
        game::EtatPartie avant;
        game::Cote cote;
    };
    std::vector<Pas> pas_;
    bool enCours_ = false;
    bool abandonEnvoye_ = false;
    bool annulationEnvoyee_ = false;
    bool annulationRecue_ = false;
};

} // namespace irokan::net
