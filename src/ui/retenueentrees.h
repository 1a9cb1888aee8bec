// Holds back the user's input to one window while the match plays a move,
// and hands it back in order once the move has ended, each click, key,
// shortcut or close then handled as if it had just come. Other windows (the
// help, the list of moves, a message box) go on taking their input meanwhile.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace irokan::ui {

class RetenueEntrees : public QObject
{
public:
    explicit RetenueEntrees(QWidget* fenetre);
    ~RetenueEntrees() override;

    // Starts holding (true), or stops and hands back what was held (false).
    void retenir(bool tenir);
    bool retient() const { return actif_; }
    std::size_t nombreRetenus() const { return retenus_.size(); }

protected:
    bool eventFilter(QObject* cible, QEvent* e) override;

private:
    bool concerne(QObject* cible) const;

    struct Retenu
    {
        QPointer<QObject> cible;
        std::unique_ptr<QEvent> evenement;
    };
    QWidget* fenetre_;
    bool actif_ = false;
    std::vector<Retenu> retenus_;
};

} // namespace irokan::ui
