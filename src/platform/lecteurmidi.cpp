#include "platform/lecteurmidi.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QIconEngine>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <mutex>
#include <utility>
#include <vector>

#ifndef IROKAN_BANQUE_SONS
#error "IROKAN_BANQUE_SONS must name the General MIDI soundfont"
#endif

namespace irokan::platform {

Q_LOGGING_CATEGORY(JournalMusique, "irokan.musique", QtCriticalMsg)

namespace {

// How often the control looks whether the piece has ended by itself: cheap,
// and quick enough for the buttons to follow.
constexpr int IntervalleSurveillanceMs = 100;

// FluidSynth reports every failure (no sound card, no soundfont) on the
// standard error stream, and so does the ALSA library under it when it finds
// no card. The music fails in silence, but a user without sound must be able
// to learn why: their messages go to the logging category of the music, which
// is off unless QT_LOGGING_RULES turns it on.
void JournaliserFluidSynth(int niveau, const char* message, void*)
{
    switch (niveau) {
    case FLUID_PANIC:
    case FLUID_ERR:
    case FLUID_WARN:
        qCWarning(JournalMusique, "FluidSynth: %s", message);
        break;
    case FLUID_INFO:
        qCInfo(JournalMusique, "FluidSynth: %s", message);
        break;
    default:
        qCDebug(JournalMusique, "FluidSynth: %s", message);
        break;
    }
}

void JournaliserAlsa(const char* fichier, int ligne, const char* fonction, int erreur,
                     const char* format, ...)
{
    if (!JournalMusique().isWarningEnabled() || !format) return;
    char texte[512];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(texte, sizeof texte, format, arguments);
    va_end(arguments);
    qCWarning(JournalMusique, "ALSA: %s (%s:%d %s, erreur %d)", texte, fichier ? fichier : "?",
              ligne, fonction ? fonction : "?", erreur);
}

void DetournerMessages()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(niveau, JournaliserFluidSynth, nullptr);
        // ALSA comes in with FluidSynth's ALSA driver; it is looked up rather
        // than linked, as a FluidSynth built without it leaves nothing to do.
        using GestionnaireAlsa = void (*)(const char*, int, const char*, int, const char*, ...);
        using ReglerGestionnaire = int (*)(GestionnaireAlsa);
        if (void* symbole = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
            reinterpret_cast<ReglerGestionnaire>(symbole)(JournaliserAlsa);
    });
}

// The buttons' height and their pictures' side at the control's designed
// size, in logical pixels.
constexpr int HauteurDessinee = 22;
constexpr int CoteIconeDessinee = 12;

// The buttons' pictures, in a square of 16 units: a triangle for Play, a
// square for Stop.
void PeindreIcone(QPainter& peintre, bool triangle)
{
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(20, 20, 20));
    if (triangle) {
        QPainterPath chemin;
        chemin.moveTo(4, 2);
        chemin.lineTo(13, 8);
        chemin.lineTo(4, 14);
        chemin.closeSubpath();
        peintre.drawPath(chemin);
    } else {
        peintre.drawRect(4, 4, 9, 9);
    }
}

// The buttons' pictures are drawn rather than taken from a font, so that
// they show on every system; the disabled look is derived by QIcon. At the
// control's designed size they are the 16-pixel pictures it always showed.
QIcon Icone(bool triangle)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    PeindreIcone(peintre, triangle);
    return QIcon(image);
}

// The same pictures for a control grown with the window: drawn for the
// exact device pixels asked, so that their edges stay sharp at any size and
// pixel ratio, with the disabled look the style derives.
class IconeDessinee : public QIconEngine
{
public:
    explicit IconeDessinee(bool triangle) : triangle_(triangle) {}

    QIconEngine* clone() const override { return new IconeDessinee(triangle_); }

    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State) override
    {
        // Each paint of the button asks for its picture: it is drawn once
        // for a size and kept, the pictures of the size before let go.
        if (taille != tailleGardee_) {
            gardees_.clear();
            tailleGardee_ = taille;
        }
        for (const auto& [modeGarde, image] : gardees_)
            if (modeGarde == mode) return image;
        QPixmap image(taille);
        image.fill(Qt::transparent);
        {
            QPainter peintre(&image);
            peintre.scale(taille.width() / 16.0, taille.height() / 16.0);
            PeindreIcone(peintre, triangle_);
        }
        if (mode != QIcon::Normal && mode != QIcon::Active) {
            QStyleOption option;
            image = QApplication::style()->generatedIconPixmap(mode, image, &option);
        }
        gardees_.emplace_back(mode, image);
        return image;
    }

    void paint(QPainter* peintre, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override
    {
        const qreal ratio = peintre->device() ? peintre->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, etat);
        image.setDevicePixelRatio(ratio);
        peintre->drawPixmap(rect, image);
    }

private:
    bool triangle_;
    QSize tailleGardee_;
    std::vector<std::pair<QIcon::Mode, QPixmap>> gardees_;
};

QToolButton* Bouton(QWidget* parent, const char* nom, bool triangle)
{
    auto* bouton = new QToolButton(parent);
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setIcon(Icone(triangle));
    bouton->setIconSize(QSize(CoteIconeDessinee, CoteIconeDessinee));
    // Reached by Tab, not taken by a click: the mouse leaves the focus where it was.
    bouton->setFocusPolicy(Qt::TabFocus);
    bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bouton->setMinimumSize(1, 1);
    return bouton;
}

} // namespace

// Everything FluidSynth holds for one opened device. The members are
// released in the reverse order of their creation: the audio driver first,
// since its thread drives the player and renders the synthesizer.
struct LecteurMidi::Moteur
{
    fluid_settings_t* reglages = nullptr;
    fluid_synth_t* synthe = nullptr;
    fluid_player_t* lecteur = nullptr;
    fluid_audio_driver_t* pilote = nullptr;

    ~Moteur()
    {
        if (lecteur) fluid_player_stop(lecteur);
        if (pilote) delete_fluid_audio_driver(pilote);
        if (lecteur) delete_fluid_player(lecteur);
        if (synthe) delete_fluid_synth(synthe);
        if (reglages) delete_fluid_settings(reglages);
    }
};

LecteurMidi::LecteurMidi(QWidget* parent)
    : QWidget(parent), boutonPlay_(Bouton(this, "boutonPlay", true)),
      boutonStop_(Bouton(this, "boutonStop", false)), surveillance_(new QTimer(this)),
      banqueSons_(QString::fromUtf8(IROKAN_BANQUE_SONS))
{
    DetournerMessages();

    auto* rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    rangee->addWidget(boutonPlay_);
    rangee->addWidget(boutonStop_);
    retraduire();

    // A closed, silent player: only Play makes sense.
    boutonStop_->setEnabled(false);

    connect(boutonPlay_, &QToolButton::clicked, this, [this] {
        // The program's start reaction (close, open at the beginning) runs
        // first, inside the signal; the control then plays what is open.
        emit clicPlay();
        jouer();
    });
    connect(boutonStop_, &QToolButton::clicked, this, [this] {
        arreter();
        emit clicStop();
    });

    surveillance_->setInterval(IntervalleSurveillanceMs);
    connect(surveillance_, &QTimer::timeout, this, &LecteurMidi::surveiller);
}

LecteurMidi::~LecteurMidi() = default;

void LecteurMidi::retraduire()
{
    for (auto [bouton, nom] : {std::pair{boutonPlay_, tr("Lecture")}, {boutonStop_, tr("Arrêt")}}) {
        bouton->setToolTip(nom);
        bouton->setAccessibleName(nom);
    }
}

void LecteurMidi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The pictures grow with the buttons, as the board's controls do; at
    // the designed size and below they stay the pictures drawn for it.
    const bool agrandi = height() > HauteurDessinee;
    const int cote =
        agrandi ? qRound(CoteIconeDessinee * qreal(height()) / HauteurDessinee) : CoteIconeDessinee;
    if (agrandi == iconesAgrandies_ && boutonPlay_->iconSize().width() == cote) return;
    iconesAgrandies_ = agrandi;
    for (auto [bouton, triangle] : {std::pair{boutonPlay_, true}, {boutonStop_, false}}) {
        bouton->setIcon(agrandi ? QIcon(new IconeDessinee(triangle)) : Icone(triangle));
        bouton->setIconSize(QSize(cote, cote));
    }
}

void LecteurMidi::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) retraduire();
}

void LecteurMidi::setTypePeripherique(const QString& type)
{
    typePeripherique_ = type;
}

void LecteurMidi::setFichier(const QString& chemin)
{
    fichier_ = chemin;
}

void LecteurMidi::setBanqueSons(const QString& chemin)
{
    banqueSons_ = chemin;
}

void LecteurMidi::setCommande(const QString& commande)
{
    if (commande.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0)
        ouvrir();
    else if (commande.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
        fermer();
    else if (commande.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0)
        jouer();
    else if (commande.compare(QLatin1String("Stop"), Qt::CaseInsensitive) == 0)
        arreter();
    else
        return;
    notifier_ = false;
    attendre_ = false;
}

void LecteurMidi::setPlayDisponible(bool disponible)
{
    boutonPlay_->setEnabled(disponible);
}

bool LecteurMidi::playDisponible() const
{
    return boutonPlay_->isEnabled();
}

void LecteurMidi::setStopDisponible(bool disponible)
{
    boutonStop_->setEnabled(disponible);
}

bool LecteurMidi::stopDisponible() const
{
    return boutonStop_->isEnabled();
}

bool LecteurMidi::estOuvert() const
{
    return moteur_ != nullptr;
}

int LecteurMidi::positionTicks() const
{
    return moteur_ ? fluid_player_get_current_tick(moteur_->lecteur) : 0;
}

void LecteurMidi::ouvrir()
{
    // Opening an open device starts it afresh, at the beginning.
    fermer();

    if (typePeripherique_.compare(QLatin1String("sequencer"), Qt::CaseInsensitive) != 0) return;
    const QByteArray chemin = QFileInfo(fichier_).absoluteFilePath().toLocal8Bit();
    // fluid_player_add only notes the name and would fail later, on the
    // audio thread; checking here keeps a missing file a closed device.
    // The control's own checks say why it stays closed, in the music's
    // logging category too.
    if (fichier_.isEmpty() || !fluid_is_midifile(chemin.constData())) {
        qCWarning(JournalMusique, "pas de fichier MIDI lisible : « %s »", qUtf8Printable(fichier_));
        return;
    }
    const QByteArray banque = banqueSons_.toLocal8Bit();
    if (banqueSons_.isEmpty() || !fluid_is_soundfont(banque.constData())) {
        qCWarning(JournalMusique, "pas de banque de sons lisible : « %s »",
                  qUtf8Printable(banqueSons_));
        return;
    }

    auto moteur = std::make_unique<Moteur>();
    moteur->reglages = new_fluid_settings();
    if (!moteur->reglages) return;
    fluid_settings_setnum(moteur->reglages, "synth.gain", GainMusique);
    // The player follows the samples the driver renders, which keeps the
    // beat steady whatever the load of the user-interface thread.
    fluid_settings_setstr(moteur->reglages, "player.timing-source", "sample");

    moteur->synthe = new_fluid_synth(moteur->reglages);
    if (!moteur->synthe ||
        fluid_synth_sfload(moteur->synthe, banque.constData(), 1) == FLUID_FAILED)
        return;
    moteur->lecteur = new_fluid_player(moteur->synthe);
    if (!moteur->lecteur || fluid_player_add(moteur->lecteur, chemin.constData()) != FLUID_OK)
        return;

    if (sansSortieAudio_) {
        // FluidSynth's file driver renders at the pace of real time, as a
        // sound card would take the samples, so the piece runs, its notes
        // die away and it ends just as it does when heard.
        fluid_settings_setstr(moteur->reglages, "audio.driver", "file");
        fluid_settings_setstr(moteur->reglages, "audio.file.name", "/dev/null");
        fluid_settings_setstr(moteur->reglages, "audio.file.type", "raw");
        moteur->pilote = new_fluid_audio_driver(moteur->reglages, moteur->synthe);
    } else {
        // The desktop's sound server first, then the sound card directly.
        // JACK is left out: asking for it may start a server on its own.
        for (const char* pilote : {"pulseaudio", "alsa"}) {
            fluid_settings_setstr(moteur->reglages, "audio.driver", pilote);
            moteur->pilote = new_fluid_audio_driver(moteur->reglages, moteur->synthe);
            if (moteur->pilote) break;
        }
    }
    if (!moteur->pilote) return;
    moteur_ = std::move(moteur);
}

void LecteurMidi::fermer()
{
    surveillance_->stop();
    enLecture_ = false;
    moteur_.reset();
}

void LecteurMidi::jouer()
{
    if (!moteur_ || enLecture_) return;
    const bool auDebut = fluid_player_get_current_tick(moteur_->lecteur) == 0;
    if (fluid_player_play(moteur_->lecteur) != FLUID_OK) return;
    if (auDebut) ++departsDuDebut_;
    enLecture_ = true;
    surveillance_->start();
}

void LecteurMidi::arreter()
{
    surveillance_->stop();
    if (!moteur_ || !enLecture_) return;
    enLecture_ = false;
    // The player keeps its position and silences the notes still sounding.
    fluid_player_stop(moteur_->lecteur);
}

void LecteurMidi::surveiller()
{
    if (!moteur_ || !enLecture_) {
        surveillance_->stop();
        return;
    }
    if (fluid_player_get_status(moteur_->lecteur) != FLUID_PLAYER_DONE) return;
    surveillance_->stop();
    enLecture_ = false;
    emit fini();
}

} // namespace irokan::platform
