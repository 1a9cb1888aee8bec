// Long work kept off the window's thread: the window keeps drawing, its
// timers keep running and its input can be held, while a search or a build
// of tables runs beside it.
#pragma once

#include <functional>

namespace irokan::ui {

// Runs `travail` on a thread of its own and, until it ends, handles this
// thread's events (the sockets' aside, so that the peer's moves wait),
// calling `entreTours` (when given) every `pauseMs` milliseconds.
void AttendreTravail(const std::function<void()>& travail, int pauseMs,
                     const std::function<void()>& entreTours = {});

} // namespace irokan::ui
