/*
 * Runs the work on a second thread while this thread handles its events and polls, every pause,
 * for the work's end.
 */
#include "ui/travailaparte.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace irokan::ui {

void AttendreTravail(const std::function<void()>& travail, int pauseMs,
                     const std::function<void()>& entreTours)
{
    std::atomic<bool> fini{false};
    std::thread t([&] {
        travail();
        fini = true;
    });
    while (!fini) {
        if (entreTours) entreTours();
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        QThread::msleep(static_cast<unsigned long>(pauseMs));
    }
    // The worker holds these locals by reference, so it is joined before they are destroyed.
    t.join();
}

} // namespace irokan::ui
