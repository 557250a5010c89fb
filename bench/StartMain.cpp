// The program's own start-up, as runProgram runs it, on the program folder
// given as the argument; it ends right after the first paint of the main
// window and prints the window's size (the bare window takes the same). A
// second argument, yyyy-MM-dd, sets the clock to that day's evening, for data
// that reaches far ahead.
#include "app/Program.h"
#include "shell/ProgramIcon.h"
#include "shell/Shell.h"
#include "app/MainWindow.h"

#include "bench/FirstPaint.h"

#include <QDir>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    ZentaroApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    prepareApplication(app);
    app.setWindowIcon(programIcon());
    TerminationSignals termination;
    Shell shell(QDir::cleanPath(QString::fromLocal8Bit(argv[1])));
    if (argc > 2)
        shell.clock.setFixed(
            QDateTime(QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate), QTime(20, 0)));
    Program program(shell);
    if (!program.start())
        return 1;
    termination.setMainWindow(program.mainWindow.get());
    quitAfterFirstPaint(program.mainWindow.get());
    const int rc = app.exec();
    std::printf("%dx%d\n", program.mainWindow->width(), program.mainWindow->height());
    reportPeakMemory();
    return rc;
}
