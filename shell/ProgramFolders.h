#pragma once

#include <QString>

// Where the program keeps its files. A portable folder holds everything beside
// the program. An installed program has its help document in
// ../share/zentaro relative to its own folder; it reads the files that come
// with it from there and keeps the user's data in the user's own folder.
struct ProgramFolders {
    QString data;  // the three data files and the lock
    QString share; // the files that come with the program: ZTR.HLP, dealer.txt
    bool installed = false;

    // The folders of the program whose file lies in programDir. The data
    // folder of an installed program is the application data location, by
    // the application's name (QStandardPaths::AppDataLocation).
    static ProgramFolders forProgramIn(const QString &programDir);
    // Everything in one folder.
    static ProgramFolders portable(const QString &dir);

    // The first start of an installed program: the data folder, with the
    // three data files empty as a new portable folder has them. A data folder
    // already there is left as it is, so the missing-file rules apply in it.
    // A folder that cannot be made is logged with the system's reason; the
    // start-up then finds no WYJATKI.DAT.
    void createDataFolder() const;
};
