#include "shell/ChartModule.h"

#include "shell/Dialogs.h"
#include "shell/Shell.h"

#include <QDir>
#include <QLibrary>

QFunctionPointer ChartModule::function(Shell &shell, const char *name)
{
    const QString path = QDir(shell.moduleDir).filePath(QString::fromLatin1(FileName));
    // Every symbol bound at the load: a module that does not fit this program
    // fails here, with a message, not at some later call. The library stays
    // loaded for the run: its windows live as long as the program.
    QLibrary module(path);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (QFunctionPointer f = module.resolve(name))
        return f;
    qWarning("%s", qUtf8Printable(module.errorString()));
    shell.dialogs().showError(QStringLiteral("Nie można otworzyć wykresu: nie można wczytać modułu %1.")
                                  .arg(QDir::toNativeSeparators(path)));
    return nullptr;
}
