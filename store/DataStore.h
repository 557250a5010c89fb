#pragma once

#include "store/Records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// The draw results, in the order read and then appended. Lookups by day give
// the first record of that day in list order.
class ResultList {
public:
    explicit ResultList(bool *changed) : m_changed(changed) {}

    int ResultCount() const { return int(m_items.size()); }
    const DrawResult &ResultAt(int index) const { return m_items.at(index); }
    int FindResultByDate(const QDate &day) const;
    int AppendResult(const DrawResult &r);
    void RemoveResultAt(int index);
    int ReplaceResult(int index, const DrawResult &r);
    // Stores the records where a load of the file would put them, for the
    // import: a record takes the place of the stored one of its day, and a new
    // day goes before the first stored record of a later day.
    void StoreInDateOrder(QList<DrawResult> records);

    const QList<DrawResult> &items() const { return m_items; }
    void setLoaded(QList<DrawResult> items);
    // The records as the file holds them: ascending by day, the first record of
    // each day. Days after today stay too: a clock set back must not delete results.
    QList<DrawResult> inFileOrder() const;

private:
    void buildIndex() const;

    bool *m_changed;
    QList<DrawResult> m_items;
    mutable QHash<qint64, int> m_index; // day number -> first index
    mutable bool m_indexValid = false;
};

// The own number sets, in file order and then in the order of adding.
class SetList {
public:
    explicit SetList(bool *changed) : m_changed(changed) {}

    int SetCount() const { return int(m_items.size()); }
    const NumberSet &SetAt(int index) const { return m_items.at(index); }
    // Names are compared on their first 20 characters, ASCII letters without regard to case.
    int FindSetByName(const QString &name) const;
    int StoreSet(const QString &name, const QByteArray &numbers);
    void RenameSet(int index, const QString &name);
    void RemoveSetAt(int index);

    const QList<NumberSet> &items() const { return m_items; }
    void setLoaded(QList<NumberSet> items) { m_items = std::move(items); }

    static bool SameName(const QString &a, const QString &b);

private:
    bool *m_changed;
    QList<NumberSet> m_items;
};

// Single days on which no draw took place, in file order and then in the order voided.
class NoDrawDates {
public:
    int NoDrawCount() const { return int(m_items.size()); }
    QDate NoDrawAt(int index) const { return m_items.at(index); }
    bool IsNoDrawDate(const QDate &day) const { return m_days.contains(DayNumber(day)); }
    void append(const QDate &day);
    const QList<QDate> &items() const { return m_items; }
    void setLoaded(QList<QDate> items);

private:
    QList<QDate> m_items;
    QSet<qint64> m_days;
};

// The three lists and their files in the program's directory. Every write
// replaces a file whole or not at all; a file that did not load whole is kept
// under a dated name before it is first written over.
class DataStore {
public:
    explicit DataStore(const QString &dir = QString());

    static constexpr const char *ResultsFile = "wyniki.lsz";
    static constexpr const char *SetsFile = "typy.lsz";
    static constexpr const char *NoDrawFile = "WYJATKI.DAT";

    QString dir() const { return m_dir; }
    void setDir(const QString &dir) { m_dir = dir; }
    QString path(const QString &fileName) const;

    bool DataChanged = false;
    ResultList Results{&DataChanged};
    SetList NumberSets{&DataChanged};
    NoDrawDates NoDraw;

    // Each load answers false for a missing, unreadable, truncated or damaged
    // file; the well-formed records before the failure are in the list.
    bool LoadNoDrawDates();
    bool LoadResults();
    bool LoadSets();
    // The sets file was not read at all: keep it safe like a damaged one.
    void SetsNotRead() { m_setsNeedBackup = true; }

    // Each save answers false when the file could not be written; it is then
    // as it was before.
    bool SaveResults();
    bool SaveSets();
    // The day is voided in memory in any case; false when the file could not be written.
    bool AddNoDrawDate(const QDate &day);

    // Where the last backup of a damaged file went (for the tests and the user).
    QString lastBackup() const { return m_lastBackup; }

    // A fault point for the tests: the device under the program folder. Asked
    // with the name of each file about to be written (a backup too), it answers
    // how many bytes the device takes before it fails (a full disk), 0 when no
    // file can be created there (a read-only folder), nothing when all is well.
    std::function<std::optional<qint64>(const QString &fileName)> deviceLimit;

private:
    bool readFile(const QString &name, QByteArray &bytes) const;
    bool writeFile(const QString &name, const QByteArray &bytes, bool &needsBackup);
    // Replaces the file whole or not at all.
    bool replaceFile(const QString &target, const QByteArray &bytes);

    QString m_dir;
    bool m_resultsNeedBackup = false;
    bool m_setsNeedBackup = false;
    bool m_noDrawNeedsBackup = false;
    QString m_lastBackup;
};
