// The match's flow goes on after the command that started it: the animation
// is paced by a timer, the computer searches on a worker. What a person sees
// when a move has ended is checked once the match is at rest again.
#pragma once

#include <QTest>

// Waits (at most 20 s) until `f`'s match has ended the move, the answer or
// the search under way.
#define ATTENDRE_REPOS(f)                                                                      \
    QVERIFY2(QTest::qWaitFor([&] { return !(f).partie().Occupee(); }, 20000),                \
             "la partie est restée occupée")

// Waits until Maître, ticked, is ready: its tables are made on a worker.
#define ATTENDRE_MAITRE(f)                                                                     \
    QVERIFY2(QTest::qWaitFor([&] { return (f).partie().Maitre() != nullptr; }, 60000),       \
             "Maître n'est pas prêt")
