#include "net/lienpair.h"

#include <QHostInfo>
#include <QMetaObject>
#include <QNetworkDatagram>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <utility>

namespace irokan::net {

namespace {

// A burst of datagrams is read in slices, so that a flood on the port cannot
// hold the user-interface thread in one pass; the rest is read on the next.
constexpr int DatagrammesParPassage = 256;

// One form per address: a dual-stack socket reports IPv4 senders as
// IPv4-mapped IPv6 (::ffff:a.b.c.d), and a scope only tells which interface
// a link-local address came through, not who sent it.
QHostAddress formeCanonique(QHostAddress a)
{
    bool v4 = false;
    const quint32 ipv4 = a.toIPv4Address(&v4);
    if (v4) return QHostAddress(ipv4);
    a.setScopeId(QString());
    return a;
}

// Sends one datagram through the socket's own descriptor and returns 0, or
// the system's error number for this very send. Qt's socket keeps the first
// error it ever met, a failed bind included, and reports it for every later
// failure, in English: the reason of a failure is only known from the system.
int envoyerDatagramme(qintptr descripteur, const QByteArray& octets, const QHostAddress& vers,
                      quint16 port)
{
    const int fd = int(descripteur);
    sockaddr_storage local{};
    socklen_t longueur = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &longueur) != 0) return errno;

    // The socket is dual-stack when the system has IPv6: an IPv4 peer is then
    // reached through its IPv4-mapped address.
    sockaddr_storage destination{};
    if (local.ss_family == AF_INET6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&destination);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        const Q_IPV6ADDR ip = vers.toIPv6Address();
        static_assert(sizeof ip == sizeof a->sin6_addr);
        std::memcpy(&a->sin6_addr, &ip, sizeof ip);
        longueur = sizeof *a;
    } else if (local.ss_family == AF_INET) {
        bool v4 = false;
        const quint32 ip = vers.toIPv4Address(&v4);
        if (!v4) return EAFNOSUPPORT;
        auto* a = reinterpret_cast<sockaddr_in*>(&destination);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        a->sin_addr.s_addr = htonl(ip);
        longueur = sizeof *a;
    } else {
        return EAFNOSUPPORT;
    }

    ssize_t envoyes = 0;
    do {
        envoyes = ::sendto(fd, octets.constData(), size_t(octets.size()), 0,
                           reinterpret_cast<const sockaddr*>(&destination), longueur);
    } while (envoyes < 0 && errno == EINTR);
    if (envoyes < 0) return errno;
    // A datagram leaves whole or not at all.
    return envoyes == octets.size() ? 0 : EMSGSIZE;
}

} // namespace

QString LienPair::raisonEchecEnvoi(int erreurSysteme)
{
    switch (erreurSysteme) {
    case EMSGSIZE:
        return tr("le message est trop long pour un datagramme UDP");
    case EINVAL:
    case EDESTADDRREQ:
        return tr("l'adresse ou le port de destination n'est pas valable");
    case EAFNOSUPPORT:
        return tr("ce système ne peut pas joindre une adresse IPv6");
    case EADDRNOTAVAIL:
        return tr("cette adresse ne peut pas être jointe depuis cet ordinateur");
    case ENETUNREACH:
        return tr("aucun réseau connu de cet ordinateur ne mène à cette adresse");
    case EHOSTUNREACH:
        return tr("l'ordinateur distant est injoignable");
    case ENETDOWN:
        return tr("le réseau de cet ordinateur est hors service");
    case EACCES:
    case EPERM:
        return tr("le système interdit cet envoi (pare-feu, ou adresse de diffusion)");
    case ECONNREFUSED:
        return tr("l'ordinateur distant refuse les datagrammes sur ce port");
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ENOBUFS:
    case ENOMEM:
        return tr("la file d'envoi du système est pleine");
    default:
        return tr("erreur numéro %1 du système").arg(erreurSysteme);
    }
}

LienPair::LienPair(QObject* parent) : LienPair(&LienPair::resoudreParLeSysteme, parent)
{
    resolveurDuSysteme_ = true;
}

LienPair::LienPair(Resolveur resolveur, QObject* parent)
    : QObject(parent), udpPeer(this), resolveur_(std::move(resolveur))
{
    connect(&udpPeer, &QUdpSocket::readyRead, this, [this] {
        recueillir();
        livrer();
    });
}

QList<QHostAddress> LienPair::resoudreParLeSysteme(const QString& nom)
{
    const QHostInfo info = QHostInfo::fromName(nom);
    if (info.error() != QHostInfo::NoError) return {};
    return info.addresses();
}

void LienPair::fermer()
{
    udpPeer.close();
    adresses_.clear();
    adresseEnvoi_.clear();
    portDistant_ = 0;
    // Moves accepted under the previous aim belong to the game being left.
    attente_.clear();
}

qsizetype LienPair::octetsEnAttente() const
{
    // At most a handful of datagrams wait: their sum is cheaper than a
    // running total kept right by hand.
    qsizetype octets = 0;
    for (const QByteArray& d : attente_)
        octets += d.size();
    return octets;
}

bool LienPair::Ouvrir(const QString& distant, quint16 portDistant, quint16 portLocal,
                      QString* erreur)
{
    const auto echec = [erreur](const QString& texte) {
        if (erreur) *erreur = texte;
        return false;
    };

    fermer();

    // The name box may keep a stray blank that no resolver would accept.
    const QString nom = distant.trimmed();
    if (nom.isEmpty()) return echec(tr("Aucun ordinateur distant n'est indiqué."));

    QList<QHostAddress> trouvees;
    QHostAddress litterale;
    if (litterale.setAddress(nom))
        trouvees << litterale;
    else if (resolveur_)
        trouvees = resolveur_(nom);
    return ouvrirVers(nom, trouvees, portDistant, portLocal, erreur);
}

void LienPair::OuvrirPuis(const QString& distant, quint16 portDistant, quint16 portLocal,
                          FinOuverture fin)
{
    if (recherche_ >= 0) {
        QHostInfo::abortHostLookup(recherche_);
        recherche_ = -1;
    }
    const QString nom = distant.trimmed();
    QHostAddress litterale;
    if (!resolveurDuSysteme_ || nom.isEmpty() || litterale.setAddress(nom)) {
        QString erreur;
        const bool ouverte = Ouvrir(distant, portDistant, portLocal, &erreur);
        if (fin) fin(ouverte, erreur);
        return;
    }
    // The old aim goes now: nothing is sent or taken meanwhile.
    fermer();
    recherche_ = QHostInfo::lookupHost(
        nom, this, [this, nom, portDistant, portLocal, fin](const QHostInfo& info) {
            if (info.lookupId() != recherche_) return;
            recherche_ = -1;
            QString erreur;
            const QList<QHostAddress> trouvees =
                info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
            const bool ouverte = ouvrirVers(nom, trouvees, portDistant, portLocal, &erreur);
            if (fin) fin(ouverte, erreur);
        });
}

bool LienPair::ouvrirVers(const QString& nom, const QList<QHostAddress>& trouvees,
                          quint16 portDistant, quint16 portLocal, QString* erreur)
{
    const auto echec = [erreur](const QString& texte) {
        if (erreur) *erreur = texte;
        return false;
    };

    // Every address of the name is kept: the peer may send from any of them.
    QList<QHostAddress> adresses;
    for (const QHostAddress& a : std::as_const(trouvees)) {
        const QHostAddress c = formeCanonique(a);
        if (!c.isNull() && !adresses.contains(c)) adresses << c;
    }
    if (adresses.isEmpty())
        return echec(tr("Le nom « %1 » ne désigne aucun ordinateur connu.").arg(nom));

    // Dual stack, so that the peer may be reached over IPv4 or IPv6. The port
    // is taken exclusively: a second copy set the same way must be told, not
    // share the port and steal half of the moves.
    if (!udpPeer.bind(QHostAddress::Any, portLocal, QAbstractSocket::DontShareAddress)) {
        QString texte;
        switch (udpPeer.error()) {
        case QAbstractSocket::AddressInUseError:
            texte = tr("Le port UDP %1 est déjà utilisé, par exemple par une autre "
                       "copie d'Irokan réglée de la même façon.")
                        .arg(portLocal);
            break;
        case QAbstractSocket::SocketAccessError:
            texte = tr("Le port UDP %1 n'a pas pu être ouvert : les ports inférieurs à "
                       "1024 demandent le droit de s'y lier. Lancez Irokan en tant "
                       "que root, ou donnez-lui ce droit avec la commande « setcap "
                       "cap_net_bind_service=+ep » appliquée à son exécutable.")
                        .arg(portLocal);
            break;
        default:
            texte = tr("Le port UDP %1 n'a pas pu être ouvert : %2")
                        .arg(portLocal)
                        .arg(udpPeer.errorString());
            break;
        }
        udpPeer.close();
        return echec(texte);
    }

    // Loopback and LAN peers alike answer on IPv4 when they have it, and a
    // dual-stack socket reaches an IPv4 address on every system.
    adresseEnvoi_ = adresses.first();
    for (const QHostAddress& a : std::as_const(adresses)) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            adresseEnvoi_ = a;
            break;
        }
    }
    adresses_ = adresses;
    portDistant_ = portDistant;
    return true;
}

bool LienPair::Envoyer(const QByteArray& message, QString* erreur)
{
    if (udpPeer.state() != QAbstractSocket::BoundState || adresseEnvoi_.isNull()) {
        if (erreur) *erreur = tr("La liaison réseau n'est pas ouverte.");
        return false;
    }
    const int echec =
        envoyerDatagramme(udpPeer.socketDescriptor(), message, adresseEnvoi_, portDistant_);
    if (echec == 0) return true;
    if (erreur)
        *erreur = tr("L'envoi vers %1, port UDP %2, a échoué : %3.")
                      .arg(adresseEnvoi_.toString())
                      .arg(portDistant_)
                      .arg(raisonEchecEnvoi(echec));
    return false;
}

bool LienPair::vientDuDistant(const QHostAddress& expediteur) const
{
    const QHostAddress c = formeCanonique(expediteur);
    for (const QHostAddress& a : adresses_)
        if (a.isEqual(c, QHostAddress::StrictConversion)) return true;
    return false;
}

void LienPair::recueillir()
{
    int lus = 0;
    while (udpPeer.hasPendingDatagrams()) {
        if (lus == DatagrammesParPassage) {
            // The socket does not signal again for datagrams already waiting,
            // so the next slice is asked for explicitly.
            if (!relectureDemandee_) {
                relectureDemandee_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        relectureDemandee_ = false;
                        recueillir();
                        livrer();
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
        const QNetworkDatagram d = udpPeer.receiveDatagram();
        ++lus;
        if (!d.isValid()) break;
        // Anyone may send to the port; only the configured peer may play
        // moves or raise a message box on this copy. Others go unnoticed.
        if (!vientDuDistant(d.senderAddress())) continue;
        // Reading goes on when the queue is full, and what cannot wait is
        // dropped here: left in the socket, a flood would fill the system's
        // buffer, push out the peer's next move and be played afterwards.
        // The first ones are kept, in order: an honest move comes first.
        const QByteArray octets = d.data();
        if (attente_.size() >= AttenteMaxDatagrammes ||
            octetsEnAttente() + octets.size() > AttenteMaxOctets)
            continue;
        attente_ << octets;
    }
}

void LienPair::livrer()
{
    // The receiver plays a whole move and its answer; a datagram arriving
    // meanwhile (through a nested event loop) joins the queue and waits for
    // its turn instead of cutting into the move being played.
    if (enLivraison_) return;
    enLivraison_ = true;
    while (!retenu_ && !attente_.isEmpty()) {
        emit coupRecu(QString::fromLatin1(attente_.takeFirst()));
        recueillir();
    }
    enLivraison_ = false;
}

void LienPair::retenir(bool tenir)
{
    retenu_ = tenir;
    if (retenu_ || attente_.isEmpty()) return;
    // The window releases the link while it closes the editor; the moves held
    // come afterwards, like any event that waited its turn, once the window
    // has shown the edited board.
    QMetaObject::invokeMethod(this, &LienPair::livrer, Qt::QueuedConnection);
}

} // namespace irokan::net
