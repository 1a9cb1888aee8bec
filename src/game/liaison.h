// What the game needs from the network link to a peer copy: aim and bind it
// at a new game, and send one move message. Implemented over UDP by net/.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace irokan::game {

class Liaison
{
public:
    virtual ~Liaison() = default;

    // Closes the link, aims it at `distant`:`portDistant` and binds
    // `portLocal`. On failure returns false and says why, in French.
    virtual bool Ouvrir(const QString& distant, quint16 portDistant, quint16 portLocal,
                        QString* erreur) = 0;

    // The same without waiting for a name look-up: `fin` is told the
    // outcome (and why it failed) once the link is open or could not be.
    // By default through Ouvrir, at once.
    using FinOuverture = std::function<void(bool ouverte, const QString& erreur)>;
    virtual void OuvrirPuis(const QString& distant, quint16 portDistant, quint16 portLocal,
                            FinOuverture fin)
    {
        QString erreur;
        const bool ouverte = Ouvrir(distant, portDistant, portLocal, &erreur);
        if (fin) fin(ouverte, erreur);
    }

    // Sends one datagram to the peer. On failure returns false and says why.
    virtual bool Envoyer(const QByteArray& message, QString* erreur) = 0;
};

} // namespace irokan::game
