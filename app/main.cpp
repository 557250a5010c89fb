#include "app/Program.h"
#include "shell/ProgramIcon.h"
#include "shell/Shell.h"
#include "app/MainWindow.h"

#include <QDir>

int main(int argc, char **argv)
{
    ZentaroApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    PrepareApplication(app);
    app.setWindowIcon(ProgramIcon());
    TerminationSignals termination;
    Shell shell(QDir::cleanPath(QCoreApplication::applicationDirPath()));
    Program program(shell);
    if (!program.Start())
        return 0;
    termination.setMainWindow(program.mainWindow.get());
    program.mainWindow->show();
    return app.exec();
}
