// The program's own start-up, as app/main.cpp runs it, on the program folder
// given as the argument; it ends right after the first paint of the main
// window and prints the window's size (the bare window takes the same).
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
    PrepareApplication(app);
    app.setWindowIcon(ProgramIcon());
    TerminationSignals termination;
    Shell shell(QDir::cleanPath(QString::fromLocal8Bit(argv[1])));
    Program program(shell);
    if (!program.Start())
        return 1;
    termination.setMainWindow(program.mainWindow.get());
    QuitAfterFirstPaint(program.mainWindow.get());
    program.mainWindow->show();
    const int rc = app.exec();
    std::printf("%dx%d\n", program.mainWindow->width(), program.mainWindow->height());
    ReportPeakMemory();
    return rc;
}
