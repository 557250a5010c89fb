#pragma once

#include <QByteArray>
#include <QString>

// Where the program keeps its files. A portable folder holds everything beside
// the program. An installed program has its help document in
// ../share/zentaro relative to its own folder; it reads the files that come
// with it from there and keeps the user's data in the user's own folder.
//
// Folders are found from their names as the system gives them, in bytes. Qt
// names files in UTF-8 whatever the locale, so a name with other bytes (a
// folder named under ISO-8859-2) cannot be given to Qt as it is: such a
// folder is held open and named by its descriptor under /proc/self/fd.
struct ProgramFolders {
    QString data;  // the three data files and the lock; empty when there is none
    QString share; // the files that come with the program: ZTR.HLP, dealer.txt
    bool installed = false;
    // Why the data folder cannot be used, in Polish, naming the folder and the
    // system's reason: none can be found, or it cannot be made. Empty when it can.
    // (Initialised here so that a brace list may leave the last three out.)
    QString dataFault{};
    // The data folder as the system names it.
    QByteArray dataName{};
    // The program's modules, loaded on use (the chart windows' code): beside
    // the program, or in ../lib/<multiarch>/zentaro when it is installed.
    QString modules{};

    // The folders of the program whose file lies in programDir. The data
    // folder of an installed program is the application's name under
    // $XDG_DATA_HOME, or under $HOME/.local/share where that is not set or not
    // an absolute path; without a usable HOME there is none.
    static ProgramFolders forProgramIn(const QByteArray &programDir);
    static ProgramFolders forProgramIn(const QString &programDir);
    // Everything in one folder.
    static ProgramFolders portable(const QString &dir);
    // The folder of the running program's file, in the system's bytes.
    static QByteArray runningProgramDir();
    // A name by which Qt reaches the folder `dir` (the system's bytes): the
    // name itself where it is UTF-8, otherwise the folder held open; the name
    // as Qt reads it, which finds nothing, where it cannot be opened.
    static QString reachableName(const QByteArray &dir);

    // The first start of an installed program: the data folder, with the
    // three data files empty as a new portable folder has them. A data folder
    // already there is left as it is, so the missing-file rules apply in it.
    // Returns what stands in the way (also kept in dataFault), or nothing.
    QString createDataFolder();
};
