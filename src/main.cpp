// Irokan: awalé against the computer.
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Irokan"));
    irokan::ui::Form1 fenetre;
    fenetre.show();
    return app.exec();
}
