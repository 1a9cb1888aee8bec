// The music player control, offscreen and without a sound card. A small
// stand-in for the main window gives it the program's two reactions: before
// the music starts (Close, no notification and wait, Open, Play unavailable,
// Stop available) and when it is stopped (Close, Play available, Stop
// unavailable). The control renders into the null device here instead of a
// sound card, at the pace of real time, so that its position can be read.

#include "platform/cheminsconstruction.h"
#include "platform/lecteurmidi.h"

#include <QFile>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <unistd.h>

using irokan::platform::LecteurMidi;

namespace {

// One crotchet, middle C, at 120 a minute: a piece of half a second.
const QByteArray PieceCourte = QByteArray::fromHex("4d546864000000060000000101e0"
                                                   "4d54726b00000017"
                                                   "00ff510307a120"
                                                   "00c000"
                                                   "00903c64"
                                                   "8360803c40"
                                                   "00ff2f00");

struct FenetreSimulee
{
    LecteurMidi lecteur;
    int positionApresOuverture = -1;
    bool notifierAvantOuverture = true;
    bool attendreAvantOuverture = false;

    explicit FenetreSimulee(const QString& fichier)
    {
        lecteur.setSansSortieAudio(true);
        lecteur.setTypePeripherique(QStringLiteral("sequencer"));
        lecteur.setFichier(fichier);
        lecteur.resize(54, 22);
        QObject::connect(&lecteur, &LecteurMidi::clicPlay, &lecteur, [this] {
            lecteur.setCommande(QStringLiteral("Close"));
            lecteur.setNotifier(false);
            lecteur.setAttendre(true);
            notifierAvantOuverture = lecteur.notifier();
            attendreAvantOuverture = lecteur.attendre();
            lecteur.setCommande(QStringLiteral("Open"));
            positionApresOuverture = lecteur.positionTicks();
            lecteur.setPlayDisponible(false);
            lecteur.setStopDisponible(true);
        });
        QObject::connect(&lecteur, &LecteurMidi::clicStop, &lecteur, [this] { ReactionArret(); });
    }

    void ReactionArret()
    {
        lecteur.setCommande(QStringLiteral("Close"));
        lecteur.setPlayDisponible(true);
        lecteur.setStopDisponible(false);
    }
    // The stop reaction also runs when the piece ends by itself.
    void ReagirALaFin()
    {
        QObject::connect(&lecteur, &LecteurMidi::fini, &lecteur, [this] { ReactionArret(); });
    }

    QToolButton* Play() { return lecteur.findChild<QToolButton*>(QStringLiteral("boutonPlay")); }
    QToolButton* Stop() { return lecteur.findChild<QToolButton*>(QStringLiteral("boutonStop")); }
    void CliquerPlay() { QTest::mouseClick(Play(), Qt::LeftButton); }
    void CliquerStop() { QTest::mouseClick(Stop(), Qt::LeftButton); }
};

// Collects what is written on the standard error stream while it lives.
class CaptureErreurs
{
public:
    CaptureErreurs()
    {
        std::fflush(stderr);
        sauvegarde_ = dup(STDERR_FILENO);
        fichier_ = std::tmpfile();
        if (fichier_) dup2(fileno(fichier_), STDERR_FILENO);
    }
    ~CaptureErreurs() { Rendre(); }

    QByteArray Rendre()
    {
        QByteArray texte;
        if (sauvegarde_ >= 0) {
            std::fflush(stderr);
            dup2(sauvegarde_, STDERR_FILENO);
            close(sauvegarde_);
            sauvegarde_ = -1;
        }
        if (fichier_) {
            std::rewind(fichier_);
            char tampon[512];
            std::size_t n;
            while ((n = std::fread(tampon, 1, sizeof tampon, fichier_)) > 0)
                texte.append(tampon, static_cast<qsizetype>(n));
            std::fclose(fichier_);
            fichier_ = nullptr;
        }
        return texte;
    }

private:
    int sauvegarde_ = -1;
    std::FILE* fichier_ = nullptr;
};

// Collects the messages of one logging category while it lives.
class CaptureJournal
{
public:
    explicit CaptureJournal(const char* categorie)
    {
        categorie_ = categorie;
        messages_.clear();
        precedent_ = qInstallMessageHandler(&CaptureJournal::recevoir);
    }
    ~CaptureJournal() { qInstallMessageHandler(precedent_); }
    QStringList messages() const { return messages_; }

private:
    static void recevoir(QtMsgType, const QMessageLogContext& contexte, const QString& texte)
    {
        if (contexte.category && categorie_ == contexte.category) messages_ << texte;
    }
    static inline QByteArray categorie_;
    static inline QStringList messages_;
    QtMessageHandler precedent_ = nullptr;
};

} // namespace

class TestLecteurMidi : public QObject
{
    Q_OBJECT

private slots:
    void etatInitialSilencieux();
    void playStopPlayRepartDuDebut();
    void commandesSansLesBoutons();
    void finDuMorceau();
    void silencieuxSansFichierNiBanque_data();
    void silencieuxSansFichierNiBanque();
    void sansPeripheriqueAudioNiMessage();
    void messagesDesBibliothequesAuJournal();
};

void TestLecteurMidi::etatInitialSilencieux()
{
    FenetreSimulee f(QString::fromUtf8(irokan::chemins::AfricaMid));
    QVERIFY(f.Play() && f.Stop());
    QVERIFY(f.lecteur.playDisponible());
    QVERIFY(!f.lecteur.stopDisponible());
    QVERIFY(f.Play()->isEnabled() && !f.Stop()->isEnabled());
    QVERIFY(!f.lecteur.estOuvert());
    QVERIFY(!f.lecteur.enLecture());
    // Nothing starts by itself, even after the events have run.
    QTest::qWait(50);
    QVERIFY(!f.lecteur.estOuvert());
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), 0);

    // The two buttons share the control's small area between them.
    f.lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.lecteur));
    QVERIFY(f.Play()->width() > 20 && f.Stop()->width() > 20);
    QVERIFY(f.Play()->geometry().right() < f.Stop()->geometry().left());
    QVERIFY(f.Stop()->geometry().right() < 54);
}

void TestLecteurMidi::playStopPlayRepartDuDebut()
{
    FenetreSimulee f(QString::fromUtf8(irokan::chemins::AfricaMid));
    QSignalSpy clicsPlay(&f.lecteur, &LecteurMidi::clicPlay);
    QSignalSpy clicsStop(&f.lecteur, &LecteurMidi::clicStop);

    f.CliquerPlay();
    QCOMPARE(clicsPlay.count(), 1);
    QVERIFY(f.lecteur.estOuvert());
    QVERIFY(f.lecteur.enLecture());
    QCOMPARE(f.positionApresOuverture, 0);
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), 1);
    // The wishes given before "Open" held for that command only.
    QVERIFY(!f.notifierAvantOuverture && f.attendreAvantOuverture);
    QVERIFY(!f.lecteur.notifier() && !f.lecteur.attendre());
    // Playing: Play unavailable, Stop available.
    QVERIFY(!f.lecteur.playDisponible() && f.lecteur.stopDisponible());
    // A press on the unavailable Play button does nothing.
    f.CliquerPlay();
    QCOMPARE(clicsPlay.count(), 1);
    QTRY_VERIFY(f.lecteur.positionTicks() > 480);

    f.CliquerStop();
    QCOMPARE(clicsStop.count(), 1);
    QVERIFY(!f.lecteur.enLecture());
    QVERIFY(!f.lecteur.estOuvert());
    QCOMPARE(f.lecteur.positionTicks(), 0);
    // Silent again: Play available, Stop unavailable.
    QVERIFY(f.lecteur.playDisponible() && !f.lecteur.stopDisponible());

    f.positionApresOuverture = -1;
    f.CliquerPlay();
    QCOMPARE(clicsPlay.count(), 2);
    QVERIFY(f.lecteur.enLecture());
    QCOMPARE(f.positionApresOuverture, 0);
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), 2);
    QVERIFY(!f.lecteur.playDisponible() && f.lecteur.stopDisponible());
    QTRY_VERIFY(f.lecteur.positionTicks() > 0);

    f.CliquerStop();
    QCOMPARE(clicsStop.count(), 2);
    QVERIFY(!f.lecteur.estOuvert() && !f.lecteur.enLecture());
    QVERIFY(f.lecteur.playDisponible() && !f.lecteur.stopDisponible());
}

void TestLecteurMidi::commandesSansLesBoutons()
{
    LecteurMidi lecteur;
    lecteur.setSansSortieAudio(true);
    lecteur.setTypePeripherique(QStringLiteral("sequencer"));
    lecteur.setFichier(QString::fromUtf8(irokan::chemins::AfricaMid));
    QSignalSpy clicsStop(&lecteur, &LecteurMidi::clicStop);

    // Closing a closed device is harmless.
    lecteur.setCommande(QStringLiteral("Close"));
    lecteur.setCommande(QStringLiteral("Close"));
    QVERIFY(!lecteur.estOuvert());

    // Play with no device open does nothing.
    lecteur.setCommande(QStringLiteral("Play"));
    QVERIFY(!lecteur.enLecture());
    QCOMPARE(lecteur.nombreDepartsDuDebut(), 0);

    // "Open" opens without playing; the control never plays by itself.
    lecteur.setCommande(QStringLiteral("Open"));
    QVERIFY(lecteur.estOuvert());
    QTest::qWait(200);
    QVERIFY(!lecteur.enLecture());
    QCOMPARE(lecteur.positionTicks(), 0);

    lecteur.setCommande(QStringLiteral("Play"));
    QVERIFY(lecteur.enLecture());
    QTRY_VERIFY(lecteur.positionTicks() > 240);

    // "Stop" keeps the device and its position: "Play" goes on from there,
    // which is no new start from the beginning.
    lecteur.setCommande(QStringLiteral("Stop"));
    QVERIFY(lecteur.estOuvert() && !lecteur.enLecture());
    QCOMPARE(clicsStop.count(), 0);
    const int arret = lecteur.positionTicks();
    QVERIFY(arret > 240);
    lecteur.setCommande(QStringLiteral("Play"));
    QVERIFY(lecteur.enLecture());
    QCOMPARE(lecteur.nombreDepartsDuDebut(), 1);
    QTRY_VERIFY(lecteur.positionTicks() > arret);

    // "Open" on an open device starts afresh at the beginning.
    lecteur.setCommande(QStringLiteral("Open"));
    QVERIFY(lecteur.estOuvert() && !lecteur.enLecture());
    QCOMPARE(lecteur.positionTicks(), 0);

    lecteur.setCommande(QStringLiteral("Close"));
    QVERIFY(!lecteur.estOuvert() && !lecteur.enLecture());
}

void TestLecteurMidi::finDuMorceau()
{
    QTemporaryDir rep;
    QVERIFY(rep.isValid());
    const QString chemin = rep.filePath(QStringLiteral("court.mid"));
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QCOMPARE(fichier.write(PieceCourte), PieceCourte.size());
    fichier.close();

    // One play to its end. What the control itself leaves is seen when it
    // tells of the end, before the stop reaction tied to the end runs.
    FenetreSimulee f(chemin);
    QSignalSpy finis(&f.lecteur, &LecteurMidi::fini);
    bool enLectureALaFin = true;
    bool ouvertALaFin = false;
    bool boutonsALaFin = false;
    QObject::connect(&f.lecteur, &LecteurMidi::fini, &f.lecteur, [&] {
        enLectureALaFin = f.lecteur.enLecture();
        ouvertALaFin = f.lecteur.estOuvert();
        boutonsALaFin = !f.lecteur.playDisponible() && f.lecteur.stopDisponible();
    });
    f.ReagirALaFin();
    f.CliquerPlay();
    QVERIFY(f.lecteur.enLecture());
    QTRY_COMPARE_WITH_TIMEOUT(finis.count(), 1, 10000);

    // The control stops playing but keeps its device and leaves the buttons
    // as the program set them.
    QVERIFY(!enLectureALaFin);
    QVERIFY(ouvertALaFin);
    QVERIFY(boutonsALaFin);
    // The reaction closed it: Play is available at once.
    QVERIFY(!f.lecteur.estOuvert() && !f.lecteur.enLecture());
    QVERIFY(f.lecteur.playDisponible() && !f.lecteur.stopDisponible());
    // The piece is not started again.
    QTest::qWait(300);
    QCOMPARE(finis.count(), 1);
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), 1);

    // Play starts it again from its beginning.
    f.positionApresOuverture = -1;
    f.CliquerPlay();
    QVERIFY(f.lecteur.enLecture());
    QCOMPARE(f.positionApresOuverture, 0);
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), 2);
    QTRY_VERIFY(f.lecteur.positionTicks() > 0);
    f.CliquerStop();
    QVERIFY(!f.lecteur.estOuvert());
}

void TestLecteurMidi::silencieuxSansFichierNiBanque_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("banque");

    const QString africa = QString::fromUtf8(irokan::chemins::AfricaMid);
    const QString banque = QStringLiteral(IROKAN_BANQUE_SONS);
    QTest::newRow("fichier absent")
        << "sequencer" << QStringLiteral("/nulle/part/africa.mid") << banque;
    QTest::newRow("fichier vide") << "sequencer" << QString() << banque;
    // A file that is no MIDI file at all: the soundfont itself.
    QTest::newRow("fichier non MIDI") << "sequencer" << banque << banque;
    QTest::newRow("banque de sons absente")
        << "sequencer" << africa << QStringLiteral("/nulle/part/banque.sf2");
    QTest::newRow("autre périphérique") << "waveaudio" << africa << banque;
}

void TestLecteurMidi::silencieuxSansFichierNiBanque()
{
    QFETCH(QString, type);
    QFETCH(QString, fichier);
    QFETCH(QString, banque);

    FenetreSimulee f(fichier);
    f.lecteur.setTypePeripherique(type);
    f.lecteur.setBanqueSons(banque);
    CaptureErreurs erreurs;

    f.CliquerPlay();
    QVERIFY(!f.lecteur.estOuvert());
    QVERIFY(!f.lecteur.enLecture());
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), 0);
    QCOMPARE(f.lecteur.positionTicks(), 0);
    // The program examines no result: the buttons follow its reactions.
    QVERIFY(!f.lecteur.playDisponible() && f.lecteur.stopDisponible());
    f.CliquerStop();
    QVERIFY(!f.lecteur.estOuvert());
    QVERIFY(f.lecteur.playDisponible() && !f.lecteur.stopDisponible());

    QCOMPARE(erreurs.Rendre(), QByteArray());
}

void TestLecteurMidi::sansPeripheriqueAudioNiMessage()
{
    // The real set-up, with an audio driver: on a machine without a sound
    // card the device cannot open and the music stays silent; with one, it
    // plays. Either way nothing is printed and Stop closes it.
    FenetreSimulee f(QString::fromUtf8(irokan::chemins::AfricaMid));
    f.lecteur.setSansSortieAudio(false);
    CaptureErreurs erreurs;

    f.CliquerPlay();
    QCOMPARE(f.lecteur.enLecture(), f.lecteur.estOuvert());
    QCOMPARE(f.lecteur.nombreDepartsDuDebut(), f.lecteur.estOuvert() ? 1 : 0);
    QVERIFY(!f.lecteur.playDisponible() && f.lecteur.stopDisponible());
    f.CliquerStop();
    QVERIFY(!f.lecteur.estOuvert() && !f.lecteur.enLecture());
    QVERIFY(f.lecteur.playDisponible() && !f.lecteur.stopDisponible());

    QCOMPARE(erreurs.Rendre(), QByteArray());
}

void TestLecteurMidi::messagesDesBibliothequesAuJournal()
{
    // The control takes FluidSynth's and ALSA's messages as soon as it
    // exists; they are asked for here as those libraries would report a
    // machine without sound.
    LecteurMidi lecteur;
    using GestionnaireAlsa = void (*)(const char*, int, const char*, int, const char*, ...);
    auto* alsa = static_cast<GestionnaireAlsa*>(dlsym(RTLD_DEFAULT, "snd_lib_error"));
    const auto signaler = [alsa](const char* texte) {
        fluid_log(FLUID_ERR, "%s", texte);
        if (alsa && *alsa) (*alsa)("pcm.c", 12, "snd_pcm_open", -2, "%s %d", texte, 7);
    };

    // Off by default: neither the journal nor the standard error stream.
    {
        QVERIFY(!irokan::platform::JournalMusique().isWarningEnabled());
        CaptureJournal journal("irokan.musique");
        CaptureErreurs erreurs;
        signaler("sans carte");
        QCOMPARE(journal.messages(), QStringList());
        QCOMPARE(erreurs.Rendre(), QByteArray());
    }

    // The rule a user gives in QT_LOGGING_RULES turns them on, and with them
    // the control's own reason for staying closed.
    QLoggingCategory::setFilterRules(QStringLiteral("irokan.musique=true"));
    const auto retablir = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    {
        CaptureJournal journal("irokan.musique");
        signaler("pas de carte son");
        QStringList attendus{"FluidSynth: pas de carte son"};
        if (alsa) attendus << "ALSA: pas de carte son 7 (pcm.c:12 snd_pcm_open, erreur -2)";
        QCOMPARE(journal.messages(), attendus);
    }
    {
        CaptureJournal journal("irokan.musique");
        FenetreSimulee f(QString::fromUtf8(irokan::chemins::AfricaMid));
        f.lecteur.setBanqueSons(QStringLiteral("/nulle/part/banque.sf2"));
        f.CliquerPlay();
        QVERIFY(!f.lecteur.estOuvert());
        QVERIFY2(journal.messages().contains(
                     "pas de banque de sons lisible : « /nulle/part/banque.sf2 »"),
                 qPrintable(journal.messages().join('\n')));
    }
    if (!alsa) QSKIP("no ALSA library in this process: only FluidSynth's messages were seen");
}

QTEST_MAIN(TestLecteurMidi)
#include "test_lecteurmidi.moc"
