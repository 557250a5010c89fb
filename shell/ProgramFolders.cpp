#include "shell/ProgramFolders.h"

#include "store/DataStore.h"
#include "store/Log.h"
#include "store/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

ProgramFolders ProgramFolders::forProgramIn(const QString &programDir)
{
    const QString share = QDir::cleanPath(programDir + QStringLiteral("/../share/zentaro"));
    if (!QFileInfo(QDir(share).filePath(QStringLiteral("ZTR.HLP"))).isFile())
        return portable(programDir);
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), share, true};
}

ProgramFolders ProgramFolders::portable(const QString &dir)
{
    return {dir, dir, false};
}

void ProgramFolders::createDataFolder() const
{
    if (!installed || QFileInfo::exists(data))
        return;
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(data).toStdString(), failure);
    if (failure) {
        qCWarning(lcFiles, "cannot create the data folder %s: %s", qUtf8Printable(data),
                  failure.message().c_str());
        return;
    }
    // Each write logs its own failure.
    for (const char *name : {DataStore::NoDrawFile, DataStore::ResultsFile, DataStore::SetsFile})
        SafeFile::replaceWhole(QDir(data).filePath(QString::fromLatin1(name)), {});
}
