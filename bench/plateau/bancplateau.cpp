// irokan-banc-plateau: what the board costs at 3840 x 2160. The time to draw
// the pictures of that size the first time (background and the twelve pits
// of the opening), then the time of one frame of the whole window once they
// are kept, over many frames, and of its background alone. Runs offscreen,
// into an image of the screen's usual format.
#include "ui/alveolevue.h"
#include "ui/form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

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
    const auto* alveole = fenetre.findChild<irokan::ui::AlveoleVue*>(QStringLiteral("Alveole0"));
    while (alveole->image().width() < 300)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 premier = montre.elapsed();

    QImage image(fenetre.size() * fenetre.devicePixelRatio(), QImage::Format_RGB32);
    image.setDevicePixelRatio(fenetre.devicePixelRatio());
    std::vector<double> durees;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter p(&image);
        fenetre.render(&p);
        p.end();
        durees.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(durees.begin(), durees.end());
    std::vector<double> fond;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter p(&image);
        fenetre.centralWidget()->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        p.end();
        fond.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(fond.begin(), fond.end());

    std::printf("Fenêtre 3840x2160 : images dessinées en %lld ms\n", premier);
    std::printf("Image de la fenêtre entière : médiane %.1f ms, pire %.1f ms (%zu images)\n",
                durees[durees.size() / 2], durees.back(), durees.size());
    std::printf("Fond seul : médiane %.1f ms\n", fond[fond.size() / 2]);

    // A step of a move's animation repaints one pit.
    std::vector<double> pas;
    QImage petite(alveole->size() * fenetre.devicePixelRatio(), QImage::Format_RGB32);
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter p(&petite);
        const_cast<irokan::ui::AlveoleVue*>(alveole)->render(&p);
        p.end();
        pas.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(pas.begin(), pas.end());
    std::printf("Une alvéole (un pas de l'animation) : médiane %.2f ms\n", pas[pas.size() / 2]);
    return 0;
}
