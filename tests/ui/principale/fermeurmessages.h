// Closes the modal message boxes that the window opens during a test and
// keeps what they said, so that a test can play through them.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace irokan::tests {

class FermeurMessages : public QObject
{
public:
    FermeurMessages()
    {
        connect(&minuteur_, &QTimer::timeout, this, [this] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!boite) return;
            vus << boite->text() + "|" + boite->windowTitle();
            boite->accept();
        });
        minuteur_.start(5);
    }
    QStringList vus;

private:
    QTimer minuteur_;
};

} // namespace irokan::tests
