// LecteurMidi: the small music player of the main window. It shows its own
// Play and Stop buttons and takes commands the way a media control does
// ("Open", "Close", "Play", "Stop"); the program reacts to its notifications.
// It plays a MIDI file through FluidSynth with a General MIDI soundfont. A
// missing file, soundfont or audio device leaves it silent, with no message;
// FluidSynth's and ALSA's own messages go to the logging category
// "irokan.musique", off unless QT_LOGGING_RULES="irokan.musique=true".
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QWidget>
#include <memory>

class QTimer;
class QToolButton;

namespace irokan::platform {

// Where FluidSynth's and ALSA's messages go, as warnings, information and
// debugging messages: all off by default.
Q_DECLARE_LOGGING_CATEGORY(JournalMusique)

// The synthesizer's gain. The soundfont's voices are soft at FluidSynth's
// default of 0.2; at 0.6 the piece peaks near three quarters of full scale,
// loud enough beside other programs and clear of clipping.
inline constexpr double GainMusique = 0.6;

class LecteurMidi : public QWidget
{
    Q_OBJECT

public:
    explicit LecteurMidi(QWidget* parent = nullptr);
    ~LecteurMidi() override;

    // Only "sequencer" (any case) names a device this control can open.
    void setTypePeripherique(const QString& type);
    QString typePeripherique() const { return typePeripherique_; }
    void setFichier(const QString& chemin);
    QString fichier() const { return fichier_; }
    // The General MIDI soundfont; the system's one unless changed.
    void setBanqueSons(const QString& chemin);
    QString banqueSons() const { return banqueSons_; }

    // Wishes for the next command only, as a media control takes them. Every
    // command of this control is carried out before setCommande returns and
    // reports no completion of its own, so both wishes are always met; they
    // are recorded, and cleared by the next command.
    void setNotifier(bool notifier) { notifier_ = notifier; }
    bool notifier() const { return notifier_; }
    void setAttendre(bool attendre) { attendre_ = attendre; }
    bool attendre() const { return attendre_; }

    // "Open": opens the device with the file, at the beginning of the piece.
    // "Close": stops and releases the device; harmless when it is closed.
    // "Play": plays from the current position. "Stop": stops, keeping the
    // position. Other texts are ignored.
    void setCommande(const QString& commande);

    void setPlayDisponible(bool disponible);
    bool playDisponible() const;
    void setStopDisponible(bool disponible);
    bool stopDisponible() const;

    bool estOuvert() const;
    bool enLecture() const { return enLecture_; }
    // How many times playing started at the very beginning of the piece.
    int nombreDepartsDuDebut() const { return departsDuDebut_; }
    // The position in the piece, in MIDI ticks (0 when closed).
    int positionTicks() const;

    // For tests on machines without sound: the device then renders into the
    // null device, at the pace of real time, instead of a sound card, so that
    // playing, stopping, the position and the end can be observed. The
    // program never sets it.
    void setSansSortieAudio(bool sansSortie) { sansSortieAudio_ = sansSortie; }

    QSize sizeHint() const override { return {54, 22}; }

signals:
    // The user pressed Play; once the handlers return, the control plays.
    void clicPlay();
    // The user pressed Stop; the control has already stopped.
    void clicStop();
    // The piece came to its end by itself.
    void fini();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Moteur;

    // The buttons' names, in the language installed.
    void retraduire();

    void ouvrir();
    void fermer();
    void jouer();
    void arreter();
    void surveiller();

    QToolButton* boutonPlay_;
    QToolButton* boutonStop_;
    QTimer* surveillance_;
    bool iconesAgrandies_ = false;
    std::unique_ptr<Moteur> moteur_;
    QString typePeripherique_;
    QString fichier_;
    QString banqueSons_;
    bool notifier_ = false;
    bool attendre_ = false;
    bool enLecture_ = false;
    bool sansSortieAudio_ = false;
    int departsDuDebut_ = 0;
};

} // namespace irokan::platform
