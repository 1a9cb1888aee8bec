// Runs the tests of the dialogs and of the list of moves in one process: one
// QApplication serves them.

#include <QApplication>

int executerTestsFormP(int argc, char** argv);
int executerTestsFormS(int argc, char** argv);
int executerTestsFenetreHistorique(int argc, char** argv);
int executerTestsDialogueAmi(int argc, char** argv);
int executerTestsPartieAmi(int argc, char** argv);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int echecs = executerTestsFormP(argc, argv);
    echecs += executerTestsFormS(argc, argv);
    echecs += executerTestsFenetreHistorique(argc, argv);
    echecs += executerTestsDialogueAmi(argc, argv);
    echecs += executerTestsPartieAmi(argc, argv);
    return echecs;
}
