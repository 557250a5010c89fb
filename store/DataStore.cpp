#include "store/DataStore.h"

#include "store/DataFiles.h"
#include "store/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// ---- ResultList ----

void ResultList::buildIndex() const
{
    m_index.clear();
    m_index.reserve(m_items.size());
    m_storedTwiceDifferently = QDate();
    for (int i = 0; i < m_items.size(); ++i) {
        const auto found = m_index.constFind(DayNumber(m_items[i].Date));
        if (found == m_index.cend())
            m_index.insert(DayNumber(m_items[i].Date), i); // the first of a day wins
        else if (!m_storedTwiceDifferently.isValid() && !(m_items[*found].Numbers == m_items[i].Numbers))
            m_storedTwiceDifferently = m_items[i].Date;
    }
    m_indexValid = true;
}

QDate ResultList::DayStoredTwiceDifferently() const
{
    if (!m_indexValid)
        buildIndex();
    return m_storedTwiceDifferently;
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
    m_changed->mark();
    return index;
}

void ResultList::RemoveResultAt(int index)
{
    m_items.removeAt(index);
    m_indexValid = false;
    m_changed->mark();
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
    m_changed->mark();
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

QString SetList::NameKey(const QString &name)
{
    QString key = name.left(20);
    for (QChar &c : key)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return key;
}

void SetList::buildIndex() const
{
    m_index.clear();
    m_index.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        const QString key = NameKey(m_items[i].Name);
        if (!m_index.contains(key)) // the first set of a name wins
            m_index.insert(key, i);
    }
    m_indexValid = true;
}

int SetList::FindSetByName(const QString &name) const
{
    // Looked up once for every set a search goes through: an index, not a walk.
    if (!m_indexValid)
        buildIndex();
    return m_index.value(NameKey(name), -1);
}

int SetList::StoreSet(const QString &name, const QByteArray &numbers)
{
    m_changed->mark();
    const int found = FindSetByName(name);
    NumberSet s{name.left(20), numbers.left(10)};
    if (found >= 0) {
        m_items[found] = s;
        return found;
    }
    m_items.append(s);
    const int index = int(m_items.size()) - 1;
    if (m_indexValid)
        m_index.insert(NameKey(s.Name), index); // a new name: found was -1
    return index;
}

void SetList::RenameSet(int index, const QString &name)
{
    m_items[index].Name = name.left(20);
    m_indexValid = false;
    m_changed->mark();
}

void SetList::RemoveFirstSetsOfNames(QHash<QString, int> counts)
{
    if (counts.isEmpty())
        return;
    QList<NumberSet> kept;
    kept.reserve(m_items.size());
    for (NumberSet &s : m_items) {
        const auto it = counts.find(NameKey(s.Name));
        if (it != counts.end() && *it > 0)
            --*it;
        else
            kept.append(std::move(s));
    }
    m_items = std::move(kept);
    m_indexValid = false;
    m_changed->mark();
}

void SetList::RemoveSetAt(int index)
{
    m_items.removeAt(index);
    m_indexValid = false;
    m_changed->mark();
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

namespace {

// A load that did not take the whole file: why, and what the list holds instead.
void logLoadFailure(const QString &file, const QString &why, qsizetype kept)
{
    qCWarning(lcFiles, "%s did not load whole: %s; records read: %lld", qUtf8Printable(file),
              qUtf8Printable(why), qlonglong(kept));
}

QString unreadable()
{
    return QStringLiteral("the file could not be read");
}

QString damaged()
{
    return QStringLiteral("a record is damaged or cut short");
}

} // namespace

DataStore::DataStore(const QString &dir) : m_dir(dir)
{}

QString DataStore::path(const QString &fileName) const
{
    return QDir(m_dir).filePath(fileName);
}

bool DataStore::LoadNoDrawDates()
{
    QByteArray bytes;
    QList<QDate> days;
    const QString file = path(QLatin1String(NoDrawFile));
    const bool read = SafeFile::readRegular(file, bytes);
    const bool ok = read && DataFiles::decodeNoDrawDates(bytes, days);
    if (!ok)
        logLoadFailure(file, read ? damaged() : unreadable(), days.size());
    NoDraw.setLoaded(days);
    m_noDrawNeedsBackup = !ok;
    return ok;
}

bool DataStore::LoadResults()
{
    QList<DrawResult> items;
    QFile f;
    qint64 size = 0;
    const QString file = path(QLatin1String(ResultsFile));
    // A read error leaves no records (decodeResults), as a file that cannot be read.
    const bool opened = SafeFile::openRegular(f, file, size) == SafeFile::Opened::Ok;
    bool ok = opened && DataFiles::decodeResults(f, items, size) && f.error() == QFileDevice::NoError;
    if (!ok)
        logLoadFailure(file,
                       !opened                             ? unreadable()
                       : f.error() != QFileDevice::NoError ? QStringLiteral("cannot read: ") + f.errorString()
                                                           : damaged(),
                       items.size());
    const qsizetype count = items.size();
    Results.setLoaded(std::move(items));
    // A day stored twice with other numbers: the next write would drop the
    // second, so the file is kept first. The day index the lookups need finds it.
    if (ok) {
        const QDate twice = Results.DayStoredTwiceDifferently();
        ok = !twice.isValid();
        if (!ok)
            logLoadFailure(file,
                           QStringLiteral("%1 is stored twice with other numbers, the first is kept")
                               .arg(twice.toString(Qt::ISODate)),
                           count);
    }
    m_resultsNeedBackup = !ok;
    return ok;
}

bool DataStore::LoadSets()
{
    QByteArray bytes;
    QList<NumberSet> items;
    const QString file = path(QLatin1String(SetsFile));
    const bool read = SafeFile::readRegular(file, bytes);
    const bool ok = read && DataFiles::decodeSets(bytes, items);
    if (!ok)
        logLoadFailure(file, read ? damaged() : unreadable(), items.size());
    NumberSets.setLoaded(items);
    m_setsNeedBackup = !ok;
    return ok;
}

bool DataStore::writeFile(const QString &name, const QByteArray &bytes, bool &needsBackup)
{
    const QString target = path(name);
    // A file the user marked read-only, or something in a file's place (a
    // FIFO, a link to a device), stays as it is, whoever runs the program.
    if (SafeFile::isProtected(target)) {
        qCWarning(lcFiles, "%s not written: it is read-only or not a regular file", qUtf8Printable(target));
        return false;
    }
    if (needsBackup && QFileInfo::exists(target)) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString backup = target + QLatin1Char('.') + stamp + QStringLiteral(".kopia");
        for (int n = 2; QFileInfo::exists(backup); ++n)
            backup = target + QLatin1Char('.') + stamp + QLatin1Char('-') + QString::number(n)
                     + QStringLiteral(".kopia");
        // The backup is written like a data file, so that it is never half a copy.
        QByteArray original;
        if (!SafeFile::readRegular(target, original)
            || !SafeFile::replaceWhole(backup, original, deviceFault)) {
            qCWarning(lcFiles, "%s not written: its unread original could not be kept",
                      qUtf8Printable(target));
            return false;
        }
        qCInfo(lcFiles, "the unread original of %s is kept as %s", qUtf8Printable(target),
               qUtf8Printable(backup));
        m_lastBackup = backup;
        m_newBackups.append(Backup{name, backup});
    }
    needsBackup = false;
    return SafeFile::replaceWhole(target, bytes, deviceFault);
}

bool DataStore::SaveResults()
{
    const bool ok = writeFile(QLatin1String(ResultsFile), DataFiles::encodeResults(Results.inFileOrder()),
                              m_resultsNeedBackup);
    if (ok)
        m_resultsMark.unwritten = false;
    return ok;
}

bool DataStore::SaveSets()
{
    const bool ok =
        writeFile(QLatin1String(SetsFile), DataFiles::encodeSets(NumberSets.items()), m_setsNeedBackup);
    if (ok)
        m_setsMark.unwritten = false;
    return ok;
}

bool DataStore::AddNoDrawDate(const QDate &day)
{
    NoDraw.append(day);
    return writeFile(QLatin1String(NoDrawFile), DataFiles::encodeNoDrawDates(NoDraw.items()),
                     m_noDrawNeedsBackup);
}
