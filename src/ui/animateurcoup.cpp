#include "ui/animateurcoup.h"

#include "game/vuejeu.h"

namespace irokan::ui {

namespace {

// About 0.2 ms a unit: a seed every 100 ms, a capture shown for 200 ms.
int dureeUniteUs = 200;

} // namespace

void AnimateurCoup::setDureeUnite(int microsecondes)
{
    dureeUniteUs = qMax(0, microsecondes);
}

int AnimateurCoup::dureeUnite()
{
    return dureeUniteUs;
}

AnimateurCoup::AnimateurCoup(game::VueJeu& vue, QObject* parent) : QObject(parent), vue_(vue)
{
    minuterie_.setSingleShot(true);
    // A seed every 100 ms must not come every 95 or 105.
    minuterie_.setTimerType(Qt::PreciseTimer);
    connect(&minuterie_, &QTimer::timeout, this, [this] { avancer(); });
}

void AnimateurCoup::jouer(game::Animation animation, std::function<void()> fin)
{
    arreter();
    etapes_ = std::move(animation);
    suivante_ = 0;
    fin_ = std::move(fin);
    enCours_ = true;
    avancer();
}

void AnimateurCoup::arreter()
{
    minuterie_.stop();
    enCours_ = false;
    etapes_.clear();
    // Dropped outside the member: what it holds may start another animation
    // as it goes.
    const std::function<void()> abandonnee = std::move(fin_);
    fin_ = nullptr;
}

void AnimateurCoup::avancer()
{
    while (suivante_ < etapes_.size()) {
        const game::EtapeAnimation& e = etapes_[suivante_++];
        if (e.genre != game::EtapeAnimation::Genre::Pause) {
            game::MontrerEtape(vue_, e);
            continue;
        }
        const qint64 us = qint64(e.unites) * dureeUniteUs;
        if (us <= 0) continue;
        // Rounded to the millisecond the timer counts in.
        minuterie_.start(int((us + 500) / 1000));
        return;
    }
    enCours_ = false;
    etapes_.clear();
    // Taken out first: it may start the next animation at once.
    const std::function<void()> fin = std::move(fin_);
    fin_ = nullptr;
    if (fin) fin();
}

} // namespace irokan::ui
