// The computer's search as the window runs it: on a worker thread, its pit
// handed back to the window's thread. One search at a time; stopping sets
// the search's stop flag and waits for the worker (Maître looks at its flag
// within a fraction of a millisecond, the levels' search is short), and a
// pit that a stopped search would still hand back is dropped.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

namespace irokan::ui {

class Reflexion : public QObject
{
public:
    explicit Reflexion(QObject* parent = nullptr);
    ~Reflexion() override;

    using Recherche = std::function<qint16(const std::atomic<bool>* arret)>;

    // Runs `recherche` on the worker, then `fin` with its pit on this
    // object's thread. A search under way is stopped first.
    void lancer(Recherche recherche, std::function<void(qint16)> fin);
    // Stops the search under way and waits for its end; its `fin` is
    // dropped.
    void arreter();
    bool enCours() const { return fin_ != nullptr; }

private:
    std::thread fil_;
    std::atomic<bool> arret_{false};
    std::function<void(qint16)> fin_;
    // Each search its number: a pit that arrives with an older one is
    // dropped.
    quint64 numero_ = 0;
};

} // namespace irokan::ui
