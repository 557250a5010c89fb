#pragma once

#include "store/Records.h"
#include "store/SafeFile.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <utility>
#include <optional>

// What a change to one list marks: the program's changed flag, the list's
// own flag of changes not yet written, and whoever writes them.
class ChangeMark {
public:
    ChangeMark(bool *dataChanged, const std::function<void()> *listener)
        : m_dataChanged(dataChanged), m_listener(listener)
    {}
    void mark()
    {
        *m_dataChanged = true;
        unwritten = true;
        if (*m_listener)
            (*m_listener)();
    }
    bool unwritten = false;

private:
    bool *m_dataChanged;
    const std::function<void()> *m_listener;
};

// The draw results, in the order read and then appended. Lookups by day give
// the first record of that day in list order.
class ResultList {
public:
    explicit ResultList(ChangeMark *changed) : m_changed(changed) {}

    int count() const { return int(m_items.size()); }
    const DrawResult &at(int index) const { return m_items.at(index); }
    int findByDate(const QDate &day) const;
    int append(const DrawResult &r);
    void removeAt(int index);
    int replace(int index, const DrawResult &r);
    // Stores the records where a load of the file would put them, for the
    // import: a record takes the place of the stored one of its day, and a new
    // day goes before the first stored record of a later day.
    void storeInDateOrder(QList<DrawResult> records);

    const QList<DrawResult> &items() const { return m_items; }
    void setLoaded(QList<DrawResult> items);
    // The first day stored twice with other numbers, or an invalid date when
    // there is none: the list keeps the first record of a day, so a write
    // would drop the other.
    QDate dayStoredTwiceDifferently() const;
    // Whether the records ascend by day (days repeated side by side allowed).
    bool inDateOrder() const { return m_inDateOrder; }
    // The records as the file holds them: ascending by day, the first record of
    // each day. Days after today stay too: a clock set back must not delete
    // results. Days before the first draw are left out; `dropped` gets them.
    QList<DrawResult> inFileOrder(QList<QDate> *dropped = nullptr) const;

private:
    void buildIndex() const;

    ChangeMark *m_changed;
    QList<DrawResult> m_items;
    mutable QDate m_storedTwiceDifferently;
    mutable QHash<qint64, int> m_index; // day number -> first index
    mutable bool m_indexValid = false;
    // The records ascend by day, as a load gives them: the lookups search the
    // list itself and the index is built only once the order is lost.
    bool m_inDateOrder = true;
};

// The own number sets, in file order and then in the order of adding.
class SetList {
public:
    explicit SetList(ChangeMark *changed) : m_changed(changed) {}

    int count() const { return int(m_items.size()); }
    const NumberSet &at(int index) const { return m_items.at(index); }
    // Names are compared on their first 20 characters, ASCII letters without regard to case.
    int findByName(const QString &name) const;
    int store(const QString &name, const QByteArray &numbers);
    void rename(int index, const QString &name);
    void removeAt(int index);

    const QList<NumberSet> &items() const { return m_items; }
    void setLoaded(QList<NumberSet> items)
    {
        m_items = std::move(items);
        m_indexValid = false;
    }

    static bool sameName(const QString &a, const QString &b);
    // The form of a name that sameName compares: its first 20 characters,
    // ASCII letters in upper case.
    static QString nameKey(const QString &name);
    // Removes, for each name key, that many of the first sets of that name, in one pass.
    void removeFirstSetsOfNames(QHash<QString, int> counts);

private:
    void buildIndex() const;

    ChangeMark *m_changed;
    QList<NumberSet> m_items;
    mutable QHash<QString, int> m_index; // name key -> first index
    mutable bool m_indexValid = false;
};

// Single days on which no draw took place, in file order and then in the order voided.
class NoDrawDates {
public:
    int count() const { return int(m_items.size()); }
    QDate at(int index) const { return m_items.at(index); }
    bool contains(const QDate &day) const { return m_days.contains(dayNumber(day)); }
    void append(const QDate &day);
    const QList<QDate> &items() const { return m_items; }
    void setLoaded(QList<QDate> items);

private:
    QList<QDate> m_items;
    QSet<qint64> m_days;
};

// The three lists and their files in the program's directory. Every write
// replaces a file whole or not at all. A file that did not load whole is
// copied whole under a dated name before it is first written over; one that
// cannot be copied whole is not written in this run. A file another program
// replaced or changed since it was read is kept the same way before the
// program's version takes its place.
class DataStore {
public:
    explicit DataStore(const QString &dir = QString());
    // The lists point into the store.
    DataStore(const DataStore &) = delete;
    DataStore &operator=(const DataStore &) = delete;

    static constexpr const char *ResultsFile = "wyniki.lsz";
    static constexpr const char *SetsFile = "typy.lsz";
    static constexpr const char *NoDrawFile = "WYJATKI.DAT";

    QString dir() const { return m_dir; }
    void setDir(const QString &dir) { m_dir = dir; }
    QString path(const QString &fileName) const;

    bool dataChanged = false;
    // Called at every change of the results or the sets.
    std::function<void()> onChange;

private:
    ChangeMark m_resultsMark{&dataChanged, &onChange};
    ChangeMark m_setsMark{&dataChanged, &onChange};

public:
    ResultList results{&m_resultsMark};
    SetList numberSets{&m_setsMark};
    NoDrawDates noDraw;

    // Each load answers false for a missing, unreadable, truncated or damaged
    // file, or one that is not a regular file; the well-formed records read
    // before the failure are in the list. A read that stops short of the
    // file's size failed. A results file that holds one day twice with other
    // numbers did not load whole either: only the first is kept.
    bool loadNoDrawDates();
    bool loadResults();
    bool loadSets();
    // False for a file whose last load did not take all of it, until the
    // program has written it whole.
    bool loadedWhole(const QString &fileName) const { return m_files.value(fileName).loadedWhole; }
    // Why the file did not load, when a read failed: the system's reason.
    // Empty for a file that loaded, was missing, or held damaged records.
    QString readFailure(const QString &fileName) const;

    // Changes to the list not yet written to its file.
    bool resultsUnwritten() const { return m_resultsMark.unwritten; }
    bool setsUnwritten() const { return m_setsMark.unwritten; }
    // A voided day whose file write failed.
    bool noDrawUnwritten() const { return m_noDrawUnwritten; }

    // Each save answers false when the file could not be written; it is then
    // as it was before, and writeFailure() tells why.
    bool saveResults();
    bool saveSets();
    // The day is voided in memory in any case; false when the file could not be written.
    bool addNoDrawDate(const QDate &day);
    bool saveNoDrawDates();
    // Why the last write of the file failed, naming what it concerns; empty
    // after a write that succeeded.
    QString writeFailure(const QString &fileName) const;

    // The unwritten lists written, as their files, into another folder, for a
    // user whose own folder takes no file; false with the reason when not.
    // `written` gets the names of the files written there.
    bool saveUnwrittenInto(const QString &folder, QString *reason, QStringList *written = nullptr);

    // The moment a backup's name is stamped with; the shell sets its clock, so
    // that a fixed clock gives fixed names. Unset: the system clock.
    std::function<QDateTime()> clock;

    // Where the last backup went (for the tests and the user).
    QString lastBackup() const { return m_lastBackup; }
    // The backups made since the last call, to tell the user where they are.
    struct Backup {
        QString fileName;                            // the data file
        QString path;                                // where its earlier content was kept
        enum Kind { Unread, Foreign } kind = Unread; // a file not loaded whole, or changed by another program
    };
    QList<Backup> takeNewBackups() { return std::exchange(m_newBackups, {}); }

    // Removes what writes killed midway left in the folder; a new start does
    // it while it holds the folder's lock.
    void removeUnfinishedWrites();

    // A fault point for the tests: the device under the program folder, asked
    // with the name of each file about to be written (a backup too).
    SafeFile::FaultPoint deviceFault;

private:
    // What the store knows of each data file beyond its list.
    struct FileState {
        bool known = false; // loaded or written by this store: what is on the disk is known
        bool loadedWhole = true;
        bool needsBackup = false; // not loaded whole, and its original not kept yet
        QString readFailure;
        QString refusal;                          // set when the file is never written in this run
        std::optional<SafeFile::Identity> onDisk; // as read or last written; nothing: no file
        QString writeFailure;
    };
    FileState &state(const QString &fileName);
    void loaded(const QString &fileName, bool whole, const SafeFile::ReadOutcome &read);
    // Reads and decodes a file that is read whole before it is decoded; true
    // only when both took all of it.
    template<typename Item>
    bool loadWhole(const char *fileName, bool (*decode)(const QByteArray &, QList<Item> &),
                   QList<Item> &items);
    bool writeFile(const QString &name, const QByteArray &bytes);
    bool keepCopy(const QString &name, FileState &st, Backup::Kind kind);

    QString m_dir;
    bool m_noDrawUnwritten = false;
    QSet<qint64> m_droppedLogged; // days before the first draw already logged as left out
    QHash<QString, FileState> m_files;
    QString m_lastBackup;
    QList<Backup> m_newBackups;
};
