// irokan-banc-plateau: what the board costs at 3840 x 2160. The time to draw
// the pictures of that size the first time (background and the twelve pits
// of the opening), then, once they are kept, the time of one frame: the whole
// window painted into its backing store as a repaint paints it, every control
// included, and the time of the background alone and of one pit alone. Runs
// offscreen (software rendering, a backing store of the screen's format).
#include "ui/alveolevue.h"
#include "ui/form1.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Counts the widgets that received a paint event, to show that a frame
// painted the whole window.
class CompteurPeintures : public QObject
{
public:
    QSet<QObject*> peints;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) peints.insert(objet);
        return false;
    }
};

struct Mesure
{
    double mediane, meilleure, pire;
    // The processor time of the whole process (every thread: Qt shares
    // large fills among its own), median: on a loaded machine the wall time
    // counts the time waited for a processor too.
    double processeur;
};

double TempsProcesseurMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs `f` `fois` times; the median, best and worst in milliseconds.
Mesure Mesurer(int fois, const std::function<void()>& f)
{
    std::vector<double> durees, processeur;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer t;
        const double debut = TempsProcesseurMs();
        t.start();
        f();
        durees.push_back(t.nsecsElapsed() / 1e6);
        processeur.push_back(TempsProcesseurMs() - debut);
    }
    std::sort(durees.begin(), durees.end());
    std::sort(processeur.begin(), processeur.end());
    return {durees[durees.size() / 2], durees.front(), durees.back(),
            processeur[processeur.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QDir::setCurrent(QDir::tempPath());
    irokan::ui::Form1::setDureeUnite(0);

    irokan::ui::Form1 fenetre;
    fenetre.show();
    QElapsedTimer montre;
    montre.start();
    fenetre.resize(3840, 2160);
    // The pictures come once the size has stayed still.
    auto* alveole = fenetre.findChild<irokan::ui::AlveoleVue*>(QStringLiteral("Alveole0"));
    while (alveole->image().width() < 300)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 premier = montre.elapsed();
    // Whatever was waiting to be painted is painted before the frames are
    // timed.
    QApplication::processEvents();

    // The frames are painted into an image of the backing store's own
    // format, made once, as the window paints into its backing store when
    // it is shown or resized: the top level and every visible control, each
    // clipped to what the opaque ones above it leave.
    QBackingStore* magasin = fenetre.backingStore();
    magasin->beginPaint(QRegion());
    const QImage::Format format = dynamic_cast<QImage*>(magasin->paintDevice())
                                      ? static_cast<QImage*>(magasin->paintDevice())->format()
                                      : QImage::Format_RGB32;
    magasin->endPaint();
    QImage image(fenetre.size() * fenetre.devicePixelRatio(), format);
    image.setDevicePixelRatio(fenetre.devicePixelRatio());

    CompteurPeintures compteur;
    const QList<QWidget*> controles = fenetre.findChildren<QWidget*>();
    int visibles = 1;
    fenetre.installEventFilter(&compteur);
    for (QWidget* w : controles) {
        w->installEventFilter(&compteur);
        if (w->isVisible()) ++visibles;
    }
    constexpr int Images = 100;
    const Mesure fenetreEntiere = Mesurer(Images, [&] {
        QPainter p(&image);
        fenetre.render(&p);
    });
    const int peints = int(compteur.peints.size());
    for (QWidget* w : controles)
        w->removeEventFilter(&compteur);
    fenetre.removeEventFilter(&compteur);

    // The background alone: the board's picture and the table round it,
    // without the controls.
    const Mesure fond = Mesurer(Images, [&] {
        QPainter p(&image);
        fenetre.centralWidget()->render(&p, QPoint(), QRegion(), {});
    });

    // A step of a move's animation repaints one pit.
    const Mesure pas = Mesurer(Images, [&] { alveole->repaint(); });

    std::printf("Fenêtre 3840x2160 : images dessinées en %lld ms\n", premier);
    std::printf("Image de la fenêtre entière (%d contrôles peints sur %d visibles, format %d) : "
                "médiane %.1f ms, meilleure %.1f ms, pire %.1f ms, processeur %.1f ms (%d "
                "images)\n",
                peints, visibles, int(format), fenetreEntiere.mediane, fenetreEntiere.meilleure,
                fenetreEntiere.pire, fenetreEntiere.processeur, Images);
    std::printf("Fond seul : médiane %.1f ms, meilleure %.1f ms, processeur %.1f ms\n",
                fond.mediane, fond.meilleure, fond.processeur);
    std::printf("Une alvéole (un pas de l'animation) : médiane %.2f ms\n", pas.mediane);
    return 0;
}
