#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>

#include <sys/types.h>

// The lock that keeps a second copy of the program off a data folder: a
// QLockFile that no age makes stale, and a judgement of a lock file found in
// its place. A lock proven live is never taken, one of a process of this
// machine that is gone is taken at once; what cannot be proven either way (a
// lock written on another machine, an empty or unreadable one) is left to the
// user to take over.
class FolderLock {
public:
    // Whose the lock file found in the way is.
    enum class Owner {
        Live,           // a process of this machine that runs, or a copy starting now
        DeadHere,       // a process of this machine that is gone
        AnotherMachine, // written on another machine: whether it runs cannot be told here
        Damaged,        // empty or unreadable: a start cut off in its first moments
    };
    enum class Result {
        Locked,      // the folder is this copy's until the lock is destroyed
        Held,        // another copy works on the folder
        Doubtful,    // a lock of another machine or a damaged one: takeOver() takes it
        Unavailable, // no lock file can be made here (failure() says why)
    };

    explicit FolderLock(const QString &path);

    // Locks the folder. A damaged lock file is judged only once it is a
    // second old, or after a second's wait: until then it may be a copy's
    // that has made its lock file and is writing it.
    Result lock();
    // The user's leave to take over the lock judged Doubtful: removes that
    // file, if it is still the same file with the same bytes and nobody holds
    // it, and locks. Held when another copy took the folder meanwhile.
    Result takeOver();

    QString path() const { return m_lock.fileName(); }
    // The judgement of the last lock file found.
    Owner owner() const { return m_owner; }
    // Unavailable: the system's reason.
    QString failure() const { return m_failure; }

    // How long an unreadable lock file may be a starting copy's.
    static constexpr int StartingMs = 1000;

private:
    // A lock file as inspected: the file itself and its bytes, so that only
    // that file is ever removed.
    struct Found {
        enum State { Judged, Gone, Changing, NotAFile } state = Gone;
        Owner owner = Owner::Live;
        bool held = false; // another open of the file has it locked (flock)
        qint64 ageMs = 0;  // by the system's time, as the file system stamps the file
        QByteArray bytes;
        std::shared_ptr<const int> file; // the file, open
    };
    enum class Removal { Removed, Changed, Failed };

    Found inspect() const;
    // Removes the file found, if it is still the same, and locks in its place.
    Removal replace(const Found &found);
    // The reason no lock file can be made; empty when one can be, after all.
    QString creationFailure() const;

    QLockFile m_lock;
    Owner m_owner = Owner::Live;
    Found m_doubtful;
    QString m_failure;
};
