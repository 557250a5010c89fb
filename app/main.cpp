#include "app/Program.h"
#include "app/ProgramIcon.h"
#include "app/Shell.h"
#include "app/Toto1.h"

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
    termination.setMainWindow(program.Form1.get());
    program.Form1->show();
    return app.exec();
}
