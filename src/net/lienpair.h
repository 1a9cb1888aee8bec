// The link to the peer copy in network play: one UDP socket, `udpPeer`, aimed
// at the remote computer. It binds the local port, sends move messages, and
// passes on as text only the datagrams that come from one of the remote
// computer's addresses. While the window holds it (the position editor is
// open), accepted datagrams wait and are passed on in order afterwards; only
// a handful may wait, the rest are dropped.
#pragma once

#include "game/liaison.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUdpSocket>
#include <functional>

namespace irokan::net {

class LienPair : public QObject, public game::Liaison
{
    Q_OBJECT

public:
    // Turns a computer's name into all of its addresses; empty when the name
    // is unknown. Dotted and IPv6 addresses never reach it.
    using Resolveur = std::function<QList<QHostAddress>(const QString& nom)>;

    explicit LienPair(QObject* parent = nullptr);
    explicit LienPair(Resolveur resolveur, QObject* parent = nullptr);

    // The system's name lookup (hosts file, DNS), blocking.
    static QList<QHostAddress> resoudreParLeSysteme(const QString& nom);

    bool Ouvrir(const QString& distant, quint16 portDistant, quint16 portLocal,
                QString* erreur) override;
    // A name is looked up by the system without blocking the window (a
    // resolver given to the constructor answers at once); a new opening
    // drops the look-up under way.
    void OuvrirPuis(const QString& distant, quint16 portDistant, quint16 portLocal,
                    FinOuverture fin) override;
    bool rechercheEnCours() const { return recherche_ >= 0; }
    bool Envoyer(const QByteArray& message, QString* erreur) override;

    // Holds accepted datagrams back (true) or lets them through (false); the
    // ones held are passed on, in their order of arrival, once released.
    void retenir(bool tenir);
    bool estRetenu() const { return retenu_; }

    // Accepted datagrams wait while the link is held, or while the receiver
    // plays a move and shows its message boxes. An honest peer sends one move
    // per exchange, so a handful is plenty: a datagram that would pass either
    // bound is dropped, and the ones that wait keep their order. A move
    // message is 2 bytes.
    static constexpr qsizetype AttenteMaxDatagrammes = 8;
    static constexpr qsizetype AttenteMaxOctets = 4096;

    // Accepted datagrams not passed on yet, and their size in all.
    qsizetype nombreEnAttente() const { return attente_.size(); }
    qsizetype octetsEnAttente() const;

    // The remote computer's addresses found by the last successful Ouvrir.
    const QList<QHostAddress>& adressesDistantes() const { return adresses_; }
    // Where Envoyer sends: the preferred remote address and the remote port.
    QHostAddress adresseEnvoi() const { return adresseEnvoi_; }
    quint16 portDistant() const { return portDistant_; }
    // The bound local port, 0 when the link is closed.
    quint16 portLocal() const { return udpPeer.localPort(); }

signals:
    // A datagram from the peer, as text in the single-byte character set.
    void coupRecu(const QString& texte);

private:
    void fermer();
    // Binds and aims the link at the addresses `trouvees` of `nom`.
    bool ouvrirVers(const QString& nom, const QList<QHostAddress>& trouvees, quint16 portDistant,
                    quint16 portLocal, QString* erreur);
    void recueillir();
    void livrer();
    bool vientDuDistant(const QHostAddress& expediteur) const;
    // Why a send failed, in French, from the system's error number.
    static QString raisonEchecEnvoi(int erreurSysteme);

    QUdpSocket udpPeer;
    Resolveur resolveur_;
    bool resolveurDuSysteme_ = false;
    int recherche_ = -1; // the system's look-up under way, or -1
    QList<QHostAddress> adresses_;
    QHostAddress adresseEnvoi_;
    quint16 portDistant_ = 0;
    QList<QByteArray> attente_;
    bool retenu_ = false;
    bool enLivraison_ = false;
    bool relectureDemandee_ = false;
};

} // namespace irokan::net
