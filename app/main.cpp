#include "app/Program.h"
#include "shell/ProgramFolders.h"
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
    const ProgramFolders folders =
        ProgramFolders::forProgramIn(QDir::cleanPath(QCoreApplication::applicationDirPath()));
    folders.createDataFolder();
    Shell shell(folders);
    Program program(shell);
    if (!program.Start())
        return 0;
    termination.setMainWindow(program.mainWindow.get());
    program.mainWindow->show();
    const int code = app.exec();
    // Changes that could be kept nowhere end the run with a failure.
    return code != 0 ? code : program.mainWindow->dataLostAtClose() ? 1 : 0;
}
