// A probe for the link tests: opens the peer link with the local port given as
// its argument and prints why it failed. The tests run it as an unprivileged
// user to see what a port below 1024 gives without the right to bind it.
#include "net/lienpair.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const quint16 port = args.size() > 1 ? args.at(1).toUShort() : 1001;

    irokan::net::LienPair lien;
    QString erreur;
    QTextStream sortie(stdout);
    if (lien.Ouvrir(QStringLiteral("127.0.0.1"), 1002, port, &erreur)) {
        sortie << "ouvert\n";
        return 0;
    }
    sortie << erreur << '\n';
    return 1;
}
