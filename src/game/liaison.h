// What the game needs from the network link to a peer copy: aim and bind it
// at a new game, and send one move message. Implemented over UDP by net/.
#pragma once

#include <QByteArray>
#include <QString>

namespace irokan::game {

class Liaison
{
public:
    virtual ~Liaison() = default;

    // Closes the link, aims it at `distant`:`portDistant` and binds
    // `portLocal`. On failure returns false and says why, in French.
    virtual bool Ouvrir(const QString& distant, quint16 portDistant, quint16 portLocal,
                        QString* erreur) = 0;

    // Sends one datagram to the peer. On failure returns false and says why.
    virtual bool Envoyer(const QByteArray& message, QString* erreur) = 0;
};

} // namespace irokan::game
