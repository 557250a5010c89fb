#include "store/DataStore.h"

#include "store/DataFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

// ---- ResultList ----

void ResultList::buildIndex() const
{
    m_index.clear();
    m_index.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_index.contains(DayNumber(m_items[i].Date))) // the first of a day wins
            m_index.insert(DayNumber(m_items[i].Date), i);
    m_indexValid = true;
}

int ResultList::FindResultByDate(const QDate &day) const
{
    if (!m_indexValid)
        buildIndex();
    return m_index.value(DayNumber(day), -1);
}

int ResultList::AppendResult(const DrawResult &r)
{
    m_items.append(r);
    const int index = int(m_items.size()) - 1;
    if (m_indexValid && !m_index.contains(DayNumber(r.Date)))
        m_index.insert(DayNumber(r.Date), index);
    *m_changed = true;
    return index;
}

void ResultList::RemoveResultAt(int index)
{
    m_items.removeAt(index);
    m_indexValid = false;
    *m_changed = true;
}

int ResultList::ReplaceResult(int index, const DrawResult &r)
{
    RemoveResultAt(index);
    return AppendResult(r);
}

void ResultList::StoreInDateOrder(QList<DrawResult> records)
{
    if (records.isEmpty())
        return;
    std::stable_sort(records.begin(), records.end(),
                     [](const DrawResult &a, const DrawResult &b) { return a.Date < b.Date; });
    QList<DrawResult> fresh;
    for (const DrawResult &r : std::as_const(records)) {
        const int at = FindResultByDate(r.Date);
        if (at >= 0)
            m_items[at] = r; // the same day: the index still holds
        else
            fresh.append(r);
    }
    if (!fresh.isEmpty()) {
        // One merge, however many days come in.
        QList<DrawResult> merged;
        merged.reserve(m_items.size() + fresh.size());
        auto next = fresh.cbegin();
        for (const DrawResult &stored : std::as_const(m_items)) {
            while (next != fresh.cend() && next->Date < stored.Date)
                merged.append(*next++);
            merged.append(stored);
        }
        while (next != fresh.cend())
            merged.append(*next++);
        m_items = std::move(merged);
        m_indexValid = false;
    }
    *m_changed = true;
}

void ResultList::setLoaded(QList<DrawResult> items)
{
    m_items = std::move(items);
    m_indexValid = false;
}

QList<DrawResult> ResultList::inFileOrder() const
{
    if (!m_indexValid)
        buildIndex();
    QList<qint64> days = m_index.keys();
    std::sort(days.begin(), days.end());
    QList<DrawResult> out;
    out.reserve(days.size());
    const qint64 first = DayNumber(FirstDrawDay());
    for (qint64 d : days)
        if (d >= first)
            out.append(m_items[m_index.value(d)]);
    return out;
}

// ---- SetList ----

bool SetList::SameName(const QString &a, const QString &b)
{
    const QString x = a.left(20), y = b.left(20);
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i) {
        QChar c = x[i], d = y[i];
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
        if (d.unicode() >= 'a' && d.unicode() <= 'z')
            d = QChar(d.unicode() - 32);
        if (c != d)
            return false;
    }
    return true;
}

int SetList::FindSetByName(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (SameName(m_items[i].Name, name))
            return i;
    return -1;
}

int SetList::StoreSet(const QString &name, const QByteArray &numbers)
{
    *m_changed = true;
    const int found = FindSetByName(name);
    NumberSet s{name.left(20), numbers.left(10)};
    if (found >= 0) {
        m_items[found] = s;
        return found;
    }
    m_items.append(s);
    return int(m_items.size()) - 1;
}

void SetList::RenameSet(int index, const QString &name)
{
    m_items[index].Name = name.left(20);
    *m_changed = true;
}

void SetList::RemoveSetAt(int index)
{
    m_items.removeAt(index);
    *m_changed = true;
}

// ---- NoDrawDates ----

void NoDrawDates::append(const QDate &day)
{
    m_items.append(day);
    m_days.insert(DayNumber(day));
}

void NoDrawDates::setLoaded(QList<QDate> items)
{
    m_items = std::move(items);
    m_days.clear();
    m_days.reserve(m_items.size()); // one table, not a rehash at each doubling
    for (const QDate &d : m_items)
        m_days.insert(DayNumber(d));
}

// ---- DataStore ----

DataStore::DataStore(const QString &dir) : m_dir(dir) {}

QString DataStore::path(const QString &fileName) const
{
    return QDir(m_dir).filePath(fileName);
}

bool DataStore::readFile(const QString &name, QByteArray &bytes) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool DataStore::LoadNoDrawDates()
{
    QByteArray bytes;
    QList<QDate> days;
    const bool ok = readFile(NoDrawFile, bytes) && DataFiles::decodeNoDrawDates(bytes, days);
    NoDraw.setLoaded(days);
    m_noDrawNeedsBackup = !ok;
    return ok;
}

bool DataStore::LoadResults()
{
    QList<DrawResult> items;
    QFile f(path(ResultsFile));
    // A read error leaves no records (decodeResults), as a file that cannot be read.
    const bool ok = f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && DataFiles::decodeResults(f, items)
                    && f.error() == QFileDevice::NoError;
    Results.setLoaded(items);
    m_resultsNeedBackup = !ok;
    return ok;
}

bool DataStore::LoadSets()
{
    QByteArray bytes;
    QList<NumberSet> items;
    const bool ok = readFile(SetsFile, bytes) && DataFiles::decodeSets(bytes, items);
    NumberSets.setLoaded(items);
    m_setsNeedBackup = !ok;
    return ok;
}

bool DataStore::replaceFile(const QString &target, const QByteArray &bytes)
{
    const std::optional<qint64> limit =
        deviceLimit ? deviceLimit(QFileInfo(target).fileName()) : std::nullopt;
    if (limit && *limit <= 0)
        return false;
    // The bytes go to a new file beside the target, which takes its name only
    // when they are all on the disk: a failure or a kill at any moment leaves
    // the old file as it was.
    QSaveFile f(target);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray accepted = limit ? bytes.left(*limit) : bytes;
    if (f.write(accepted) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

bool DataStore::writeFile(const QString &name, const QByteArray &bytes, bool &needsBackup)
{
    const QString target = path(name);
    const QFileInfo info(target);
    // A file the user marked read-only stays as it is, whoever runs the program.
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        return false;
    if (needsBackup && info.exists()) {
        const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        QString backup = target + "." + stamp + ".kopia";
        for (int n = 2; QFileInfo::exists(backup); ++n)
            backup = target + "." + stamp + "-" + QString::number(n) + ".kopia";
        // The backup is written like a data file, so that it is never half a copy.
        QByteArray original;
        if (!readFile(name, original) || !replaceFile(backup, original))
            return false;
        m_lastBackup = backup;
    }
    needsBackup = false;
    return replaceFile(target, bytes);
}

bool DataStore::SaveResults()
{
    return writeFile(ResultsFile, DataFiles::encodeResults(Results.inFileOrder()),
                     m_resultsNeedBackup);
}

bool DataStore::SaveSets()
{
    return writeFile(SetsFile, DataFiles::encodeSets(NumberSets.items()), m_setsNeedBackup);
}

bool DataStore::AddNoDrawDate(const QDate &day)
{
    NoDraw.append(day);
    return writeFile(NoDrawFile, DataFiles::encodeNoDrawDates(NoDraw.items()),
                     m_noDrawNeedsBackup);
}
