/*
 * Runs one meeting with a friend's copy over TCP: a server or a joining socket is set up, each
 * side greets, and incoming bytes flow through lire into whole lines, traiterLigne for parsing and
 * the greeting, then traiterMessage, which checks each message against the link's own game before
 * changing it and signalling. The state shared by all methods is phase_, the game etat_ with its
 * step list pas_, and the flags enCours_, abandonEnvoye_, annulationEnvoyee_ and annulationRecue_,
 * which together decide what may be sent or accepted. Attendre or Rejoindre must come first, from
 * Ferme only. Every end goes through rompre or Quitter to fermerSocket.
 */
#include "net/lienami.h"

#include "game/regles.h"
#include "game/vainqueur.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace irokan::net {

using game::Cote;
using Genre = ami::Genre;

namespace {

// Qt keeps at most this much of what the friend sent; beyond it the system
// holds the rest and TCP slows the sender down.
constexpr qint64 TamponLectureMax = 16 * 1024;
// What this copy sends is a few bytes per move: a friend that leaves this
// much unread no longer reads at all.
constexpr qint64 TamponEcritureMax = 64 * 1024;
// A caller turned away is given this long to read "OCCUPE" and go.
constexpr int DelaiRenvoiMs = 5000;

// The value defaults to 0; callers sending kinds such as Veille, Occupe or Annuler leave it so.
QByteArray ligneDe(Genre genre, int valeur = 0)
{
    ami::Message m;
    m.genre = genre;
    m.valeur = valeur;
    return ami::EcrireLigne(m);
}

// A received line to quote in a message: already checked as text, cut short.
QString extrait(const QByteArray& ligne)
{
    QString texte = QString::fromUtf8(ligne);
    // A line sent with CRLF keeps its '\r' after the '\n' is cut off, so it is dropped here before
    // quoting.
    if (texte.endsWith(QLatin1Char('\r'))) texte.chop(1);
    // A 100-character line is quoted as its first 40 characters followed by an ellipsis.
    if (texte.size() > 40) texte = texte.left(40) + QChar(0x2026);
    return texte;
}

// Closes a socket this link no longer listens to, after what was written to
// it has left, and frees it.
void congedier(QTcpSocket* s)
{
    // Every connection is cut first, so none of the link's slots hears of this socket again.
    QObject::disconnect(s, nullptr, nullptr, nullptr);
    if (s->state() == QAbstractSocket::UnconnectedState) {
        s->deleteLater();
        return;
    }
    // Connected before disconnectFromHost, which can emit disconnected at once when nothing is
    // left to write.
    QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    // A friend that never closes its side is aborted after DelaiRenvoiMs; the timer is bound to
    // the socket, so it dies with it.
    QTimer::singleShot(DelaiRenvoiMs, s, [s] {
        s->abort();
        s->deleteLater();
    });
    s->disconnectFromHost();
}

} // namespace

LienAmi::LienAmi(const QString& monNom, QObject* parent)
    : QObject(parent), monNom_(ami::NomNettoye(monNom, QStringLiteral("Irokan")))
{
    // The silence timer is single-shot and rearmed after each exchange; the keep-alive repeats,
    // but only starts once the greetings are done.
    silence_.setSingleShot(true);
    connect(&silence_, &QTimer::timeout, this, &LienAmi::silenceEcoule);
    veille_.setInterval(VeilleMs);
    connect(&veille_, &QTimer::timeout, this, [this] { envoyer(ligneDe(Genre::Veille)); });
}

LienAmi::~LienAmi()
{
    // Nothing is said from here: the receivers may be going too.
    phase_ = Phase::Terminee;
    if (socket_) {
        // The link's connections are dropped before abort, which could otherwise signal into a
        // half-destroyed object.
        socket_->disconnect(this);
        socket_->abort();
    }
}

void LienAmi::ReglerDelais(int silenceMs, int veilleMs)
{
    silenceMs_ = silenceMs;
    veille_.setInterval(veilleMs);
    // Rearmed at once, so the new silence applies to the wait under way.
    rearmerSilence();
}

quint16 LienAmi::portEcoute() const
{
    // 0 before Attendre, after a failed listen and once the server is closed at the end.
    return serveur_ && serveur_->isListening() ? serveur_->serverPort() : quint16(0);
}

bool LienAmi::Attendre(quint16 port, QString* erreur)
{
    // Refused outside Ferme without touching `erreur`: a link is one meeting.
    if (phase_ != Phase::Ferme) return false;
    role_ = Role::Attend;
    serveur_ = new QTcpServer(this);
    if (!serveur_->listen(QHostAddress::Any, port)) {
        if (erreur) {
            if (serveur_->serverError() == QAbstractSocket::AddressInUseError)
                *erreur = tr("le port %1 est déjà pris par un autre programme").arg(port);
            else if (serveur_->serverError() == QAbstractSocket::SocketAccessError)
                *erreur = tr("le système refuse le port %1 à ce programme").arg(port);
            else
                *erreur = tr("le port %1 ne peut pas être ouvert (%2)")
                              .arg(port)
                              .arg(serveur_->errorString());
        }
        // The phase stays Ferme, so Attendre may be tried again on another port.
        delete serveur_;
        serveur_ = nullptr;
        return false;
    }
    connect(serveur_, &QTcpServer::newConnection, this, &LienAmi::accueillir);
    phase_ = Phase::Attente;
    return true;
}

void LienAmi::Rejoindre(const QString& hote, quint16 port)
{
    if (phase_ != Phase::Ferme) return;
    role_ = Role::Rejoint;
    hote_ = hote;
    port_ = port;
    // Connexion counts as waiting on the friend, so the silence timer armed below ends a
    // connection that never completes.
    phase_ = Phase::Connexion;
    auto* s = new QTcpSocket(this);
    socket_ = s;
    s->setReadBufferSize(TamponLectureMax);
    connect(s, &QTcpSocket::connected, this, &LienAmi::saluer);
    connect(s, &QTcpSocket::readyRead, this, &LienAmi::lire);
    connect(s, &QTcpSocket::errorOccurred, this, &LienAmi::erreurSocket);
    // Both signals lead to erreurSocket; once the link has let the socket go, the second one finds
    // socket_ null and returns.
    connect(s, &QTcpSocket::disconnected, this, &LienAmi::erreurSocket);
    // The look-up runs beside the window, and so does the connection.
    s->connectToHost(hote, port);
    rearmerSilence();
}

void LienAmi::accueillir()
{
    // Drains every pending caller on each signal, not just one.
    while (serveur_ && serveur_->hasPendingConnections()) {
        QTcpSocket* s = serveur_->nextPendingConnection();
        // A second caller, or any caller while the phase is no longer Attente, is told Occupe and
        // sent away; the link's own state is untouched.
        if (socket_ || phase_ != Phase::Attente) {
            s->write(ligneDe(Genre::Occupe));
            congedier(s);
            continue;
        }
        adopter(s);
    }
}

// Reached from connected for the one who joins and from adopter for the one who waits.
void LienAmi::saluer()
{
    // Each side greets first, whoever opened the connection.
    phase_ = Phase::Salutation;
    ami::Message salut;
    salut.genre = Genre::Salut;
    salut.valeur = ami::Version;
    salut.nom = monNom_;
    envoyer(ami::EcrireLigne(salut));
    rearmerSilence();
}

void LienAmi::adopter(QTcpSocket* s)
{
    socket_ = s;
    // The link takes ownership of the socket from the server.
    s->setParent(this);
    s->setReadBufferSize(TamponLectureMax);
    // Whatever a turned-away visitor left unread must not become the start of the new caller's
    // first line.
    tampon_.clear();
    connect(s, &QTcpSocket::readyRead, this, &LienAmi::lire);
    connect(s, &QTcpSocket::errorOccurred, this, &LienAmi::erreurSocket);
    connect(s, &QTcpSocket::disconnected, this, &LienAmi::erreurSocket);
    saluer();
    // What came with the connection is read at once.
    if (s->bytesAvailable() > 0) lire();
}

void LienAmi::erreurSocket()
{
    // Returns once the link is over or has let the socket go, so a loss is reported once.
    if (!socket_ || phase_ == Phase::Terminee) return;
    const QString qui = nomAmi_.isEmpty() ? hote_ : nomAmi_;
    switch (socket_->error()) {
    case QAbstractSocket::HostNotFoundError:
        rompre(tr("aucun ordinateur ne porte le nom « %1 »").arg(hote_));
        return;
    case QAbstractSocket::ConnectionRefusedError:
        rompre(tr("personne n'attend sur %1, port %2").arg(hote_).arg(port_));
        return;
    case QAbstractSocket::NetworkError:
        rompre(tr("le réseau ne mène pas à %1").arg(qui));
        return;
    default:
        break;
    }
    // Any other error before the connection is made is a failed connection; after it, any loss,
    // the friend closing included, is reported as a close without goodbye.
    if (phase_ == Phase::Connexion)
        rompre(tr("la connexion à %1 a échoué (%2)").arg(hote_, socket_->errorString()));
    else
        rompre(tr("le programme d'en face a fermé la liaison sans dire au revoir"));
}

void LienAmi::lire()
{
    // Cleared first, so that a scheduled pass running now may schedule the next one.
    lectureProgrammee_ = false;
    if (!socket_ || phase_ == Phase::Terminee) return;
    // traiterLigne emits signals whose receivers may delete this object; the guard tells when that
    // happened.
    QPointer<LienAmi> garde(this);
    QTcpSocket* const s = socket_;
    // Only complete lines count towards the LignesParPassage limit of 64; reading more bytes does
    // not.
    for (int lignes = 0; lignes < LignesParPassage;) {
        const qsizetype fin = tampon_.indexOf('\n');
        if (fin < 0) {
            // No line is longer than the limit: a longer start is enough.
            if (tampon_.size() >= ami::OctetsMaxLigne) {
                rompre(tr("une ligne reçue dépasse %1 octets").arg(ami::OctetsMaxLigne));
                return;
            }
            // Each read takes at most four times the limit, and only while the buffer holds less
            // than the limit, so the buffer stays below five times the limit.
            const QByteArray plus = s->read(4 * ami::OctetsMaxLigne);
            if (plus.isEmpty()) break;
            tampon_ += plus;
            continue;
        }
        // Also catches a newline found far inside a large chunk: with the newline at offset equal
        // to the limit, the line with its newline is one byte too long.
        if (fin + 1 > ami::OctetsMaxLigne) {
            rompre(tr("une ligne reçue dépasse %1 octets").arg(ami::OctetsMaxLigne));
            return;
        }
        const QByteArray ligne = tampon_.left(fin);
        tampon_.remove(0, fin + 1);
        ++lignes;
        traiterLigne(ligne);
        // A receiver of the signals may have closed the link, or turned the
        // caller away, or deleted this object later.
        if (!garde || socket_ != s || phase_ == Phase::Terminee) return;
    }
    // The rest of a burst waits for the next turn of the event loop, so that
    // the window is drawn and answers in between.
    if (!lectureProgrammee_ && (tampon_.contains('\n') || s->bytesAvailable() > 0)) {
        lectureProgrammee_ = true;
        QTimer::singleShot(0, this, &LienAmi::lire);
    }
}

void LienAmi::traiterLigne(const QByteArray& ligne)
{
    const ami::Lecture lu = ami::LireLigne(ligne);
    switch (lu.defaut) {
    case ami::Defaut::Aucun:
        break;
    case ami::Defaut::PasUtf8:
        rompre(tr("une ligne reçue n'est pas du texte UTF-8"));
        return;
    case ami::Defaut::Controle:
        rompre(tr("une ligne reçue contient un caractère de contrôle"));
        return;
    case ami::Defaut::Inconnue:
        // An unknown line during the greeting means the other program speaks another protocol, so
        // it is worded that way.
        if (phase_ == Phase::Salutation)
            rompre(tr("le programme d'en face ne parle pas le même protocole (il a dit « %1 »)")
                       .arg(extrait(ligne)));
        else
            rompre(tr("ligne inconnue reçue : « %1 »").arg(extrait(ligne)));
        return;
    case ami::Defaut::NomIncorrect:
        rompre(tr("le nom annoncé par le programme d'en face n'est pas valable (de 1 à %1 "
                  "caractères imprimables)")
                   .arg(ami::CaracteresMaxNom));
        return;
    case ami::Defaut::HorsLimites:
        rompre(tr("nombre hors limites reçu : « %1 »").arg(extrait(ligne)));
        return;
    }
    const ami::Message& m = lu.message;

    if (phase_ == Phase::Salutation) {
        // Occupe before any greeting means the one who waits already has its friend.
        if (m.genre == Genre::Occupe && role_ == Role::Rejoint) {
            rompre(tr("%1 joue déjà avec quelqu'un d'autre").arg(hote_));
            return;
        }
        if (m.genre != Genre::Salut) {
            rompre(tr("le programme d'en face ne parle pas le même protocole (il a dit « %1 »)")
                       .arg(extrait(ligne)));
            return;
        }
        // The versions must be equal; neither side adapts to the other's.
        if (m.valeur != ami::Version) {
            rompre(tr("le programme d'en face ne parle pas le même protocole (version %1 ; "
                      "celui-ci parle la version %2)")
                       .arg(m.valeur)
                       .arg(ami::Version));
            return;
        }
        nomAmi_ = m.nom;
        phase_ = Phase::Liee;
        // The keep-alive starts only once the greetings are done.
        veille_.start();
        rearmerSilence();
        emit salue(nomAmi_);
        return;
    }
    traiterMessage(m, ligne);
    // Rearmed only if the message did not end the link; after a received move the turn is this
    // copy's, so the silence timer stops.
    if (phase_ == Phase::Liee) rearmerSilence();
}

void LienAmi::horsTour(const QByteArray& ligne)
{
    rompre(tr("« %1 » reçu hors de son tour").arg(extrait(ligne)));
}

void LienAmi::traiterMessage(const ami::Message& m, const QByteArray& ligne)
{
    switch (m.genre) {
    // A keep-alive only rearms the silence timer, which traiterLigne does after this returns.
    case Genre::Veille:
        return;
    case Genre::Salut:
    case Genre::Occupe:
        horsTour(ligne);
        return;
    case Genre::Nouvelle:
        // Only the one who waits starts games, and the one who joins accepts Nouvelle only between
        // games.
        if (role_ != Role::Rejoint || enCours_) {
            horsTour(ligne);
            return;
        }
        // N is 0 when the friend moves first.
        commencer(m.valeur == 1);
        emit partieCommencee(m.valeur == 1);
        return;
    case Genre::Coup: {
        // Dropped silently: this copy resigned while the move was on its way.
        if (!enCours_ && abandonEnvoye_) return; // it crossed this copy's resignation
        if (!enCours_ || etat_.Trait != Cote::C || annulationRecue_) {
            horsTour(ligne);
            return;
        }
        // The friend numbers its own pits 0 to 5; here its row is the top one, so its pit 2
        // becomes pit 8.
        const qint16 alveole = qint16(m.valeur + 6);
        if (!game::CoupPermis(etat_.Grille, Cote::C, alveole)) {
            rompre(tr("coup illégal reçu : « %1 » (cette alvéole est vide)").arg(extrait(ligne)));
            return;
        }
        // Applied before the signal, so receivers already see the updated etat().
        appliquer(Cote::C, alveole);
        emit coupRecu(alveole);
        return;
    }
    case Genre::Annuler:
        if (annulationRecue_) {
            horsTour(ligne);
            return;
        }
        // Nothing of the friend's to take back in a game under way, or the two
        // requests crossed: refused at once, the person is not asked. Two
        // crossed requests are both refused, on both copies alike.
        if (!enCours_ || !aJoueDansLaPartie(Cote::C) || annulationEnvoyee_) {
            envoyer(ligneDe(Genre::AnnulerNon));
            return;
        }
        // While this flag is set, Jouer, Abandonner, NouvellePartie and DemanderAnnulation are all
        // refused until RepondreAnnulation.
        annulationRecue_ = true;
        emit annulationDemandeeParAmi();
        return;
    case Genre::AnnulerOui: {
        if (!annulationEnvoyee_) {
            horsTour(ligne);
            return;
        }
        annulationEnvoyee_ = false;
        // This copy asked, so its last move and the friend's reply are taken back; a yes with
        // nothing to take back breaks the link.
        const int n = reprendre(Cote::H);
        if (n == 0) {
            rompre(tr("« %1 » reçu sans coup à reprendre").arg(extrait(ligne)));
            return;
        }
        emit coupsRepris(n, true);
        return;
    }
    case Genre::AnnulerNon:
        if (!annulationEnvoyee_) {
            horsTour(ligne);
            return;
        }
        annulationEnvoyee_ = false;
        emit annulationRefusee();
        return;
    case Genre::Abandon:
        // Ignored: the game had already ended on its last move when the resignation arrived.
        if (!enCours_) return; // it crossed the game's last move
        enCours_ = false;
        annulationRecue_ = false;
        emit abandonRecu();
        return;
    case Genre::AuRevoir:
        // Terminee is set before fermerSocket so that the server is closed too and nothing more is
        // handled.
        phase_ = Phase::Terminee;
        fermerSocket();
        emit parti();
        return;
    }
}

void LienAmi::envoyer(const QByteArray& ligne)
{
    // Dropped silently when no connection is up, such as before connected or after the socket is
    // let go.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    // More than 64 KiB still unsent means the friend stopped reading; the link is broken rather
    // than letting the buffer grow.
    if (socket_->bytesToWrite() > TamponEcritureMax) {
        rompre(tr("le programme d'en face ne lit plus ce qui lui est envoyé"));
        return;
    }
    socket_->write(ligne);
}

void LienAmi::commencer(bool moiDAbord)
{
    etat_ = game::EtatPartie{};
    for (int i = 0; i < game::NbAlveoles; ++i)
        etat_.Grille[i] = game::GrainesParAlveole;
    etat_.Trait = moiDAbord ? Cote::H : Cote::C;
    pas_.clear();
    enCours_ = true;
    abandonEnvoye_ = false;
    annulationRecue_ = false;
}

void LienAmi::appliquer(Cote cote, qint16 alveole)
{
    // The position is saved before the move, so reprendre can restore it.
    pas_.push_back({etat_, cote});
    const game::DeroulementCoup d = game::JouerCoup(etat_, cote, alveole);
    etat_.ReprendrePosition(d.apres);
    // Any result of the move other than EnCours, a win or a draw, ends the game on this copy.
    enCours_ = d.resultat == game::EnCours;
}

int LienAmi::reprendre(Cote demandeur)
{
    // The requester's last move, and the reply that followed it if any.
    int n = 0;
    // Steps are popped until one by `demandeur` is popped: with steps H, C, H, C and `demandeur`
    // H, two are undone; if the last step was the requester's own, only one.
    while (!pas_.empty()) {
        const Pas p = pas_.back();
        pas_.pop_back();
        etat_ = p.avant;
        ++n;
        if (p.cote == demandeur) break;
    }
    // The game goes on after a take-back, even when the undone move had ended it.
    if (n > 0) enCours_ = true;
    return n;
}

bool LienAmi::aJoueDansLaPartie(Cote cote) const
{
    for (const Pas& p : pas_)
        if (p.cote == cote) return true;
    return false;
}

bool LienAmi::NouvellePartie(bool moiDAbord)
{
    if (role_ != Role::Attend || phase_ != Phase::Liee || enCours_ || annulationEnvoyee_ ||
        annulationRecue_)
        return false;
    // N is 0 when the sender moves first.
    envoyer(ligneDe(Genre::Nouvelle, moiDAbord ? 0 : 1));
    commencer(moiDAbord);
    rearmerSilence();
    emit partieCommencee(moiDAbord);
    return true;
}

bool LienAmi::Jouer(int alveole)
{
    // Refused while a take-back is pending either way, and unless the pit is legal for H.
    if (phase_ != Phase::Liee || !enCours_ || etat_.Trait != Cote::H || annulationEnvoyee_ ||
        annulationRecue_ || !game::CoupPermis(etat_.Grille, Cote::H, alveole))
        return false;
    appliquer(Cote::H, qint16(alveole));
    // Sent as 0 to 5; the friend moves it to its top row as traiterMessage does here.
    envoyer(ligneDe(Genre::Coup, alveole));
    rearmerSilence();
    return true;
}

bool LienAmi::peutDemanderAnnulation() const
{
    // A take-back needs a move of this copy's in the game under way.
    return peutAbandonner() && aJoueDansLaPartie(Cote::H);
}

bool LienAmi::peutAbandonner() const
{
    return phase_ == Phase::Liee && enCours_ && !annulationEnvoyee_ && !annulationRecue_;
}

bool LienAmi::DemanderAnnulation()
{
    if (!peutDemanderAnnulation()) return false;
    envoyer(ligneDe(Genre::Annuler));
    // While the flag is set, attendAmi holds, so the silence timer runs for the friend's answer.
    annulationEnvoyee_ = true;
    rearmerSilence();
    return true;
}

bool LienAmi::RepondreAnnulation(bool accepte)
{
    if (phase_ != Phase::Liee || !annulationRecue_) return false;
    annulationRecue_ = false;
    envoyer(ligneDe(accepte ? Genre::AnnulerOui : Genre::AnnulerNon));
    // On yes, the friend's last move and this copy's reply after it are taken back.
    if (accepte) emit coupsRepris(reprendre(Cote::C), false);
    rearmerSilence();
    return true;
}

bool LienAmi::Abandonner()
{
    if (phase_ != Phase::Liee || !enCours_ || annulationEnvoyee_ || annulationRecue_) return false;
    envoyer(ligneDe(Genre::Abandon));
    enCours_ = false;
    // Remembered so that a friend's move crossing the resignation is dropped.
    abandonEnvoye_ = true;
    rearmerSilence();
    return true;
}

void LienAmi::Quitter()
{
    if (phase_ == Phase::Terminee) return;
    // Goodbye is said only once connected; while listening or connecting, the link just closes,
    // and no signal is emitted.
    if (phase_ == Phase::Salutation || phase_ == Phase::Liee) envoyer(ligneDe(Genre::AuRevoir));
    phase_ = Phase::Terminee;
    fermerSocket();
}

bool LienAmi::attendAmi() const
{
    switch (phase_) {
    case Phase::Connexion:
    case Phase::Salutation:
        return true;
    case Phase::Liee:
        // The friend's move, or its answer to this copy's request; while the
        // friend waits for this copy's answer, it is this copy that is late.
        return annulationEnvoyee_ || (enCours_ && etat_.Trait == Cote::C && !annulationRecue_);
    default:
        return false;
    }
}

void LienAmi::rearmerSilence()
{
    if (attendAmi())
        silence_.start(silenceMs_);
    else
        silence_.stop();
}

void LienAmi::silenceEcoule()
{
    // Checked again: the state may have changed since the timer was armed.
    if (!attendAmi()) return;
    if (phase_ == Phase::Connexion)
        rompre(tr("%1 ne répond pas").arg(hote_));
    else
        rompre(
            tr("rien n'est venu du programme d'en face depuis %1 secondes").arg(silenceMs_ / 1000));
}

void LienAmi::rompre(const QString& raison)
{
    // Only the first reason is ever reported.
    if (phase_ == Phase::Terminee) return;
    // A caller that never greeted is not the friend: the socket is dropped and the server goes on
    // listening.
    if (role_ == Role::Attend && phase_ == Phase::Salutation) {
        // A caller that never became the friend: turned away, and the wait
        // goes on for the real one.
        fermerSocket();
        tampon_.clear();
        phase_ = Phase::Attente;
        emit visiteurRefuse(raison);
        return;
    }
    phase_ = Phase::Terminee;
    fermerSocket();
    emit perdue(raison);
}

void LienAmi::fermerSocket()
{
    silence_.stop();
    veille_.stop();
    lectureProgrammee_ = false;
    if (socket_) {
        QTcpSocket* s = socket_;
        // socket_ is nulled before congedier, so a signal reaching erreurSocket or lire returns at
        // once.
        socket_ = nullptr;
        congedier(s);
    }
    // The server closes only when the link is over; turning a visitor away leaves it listening.
    if (phase_ == Phase::Terminee && serveur_) serveur_->close();
}

} // namespace irokan::net
