// wyniki.lsz: the decoder and the store's load and save of the results file.
#include "FuzzSupport.h"

#include "store/DataFiles.h"

#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QList<DrawResult> read;
    const bool ok = DataFiles::decodeResults(bytes, read);

    // Only whole, well-formed records come out, and a file reads whole or not at all.
    FUZZ_CHECK(read.size() <= bytes.size() / DataFiles::ResultRecordSize);
    FUZZ_CHECK(!ok || read.size() * DataFiles::ResultRecordSize == bytes.size());
    for (const DrawResult &r : read) {
        FUZZ_CHECK(r.date.isValid()); // days before the first draw too: dropped at a write
        FUZZ_CHECK(NumbersText::isValid(r.numbers, 20, 20));
    }
    // The records kept encode back to the very bytes they came from.
    FUZZ_CHECK(DataFiles::encodeResults(read) == bytes.left(read.size() * DataFiles::ResultRecordSize));

    // A day twice with other numbers: the list keeps the first, so the file
    // did not load whole.
    bool whole = ok;
    QHash<qint64, int> seen; // day -> its first record
    for (const DrawResult &r : read) {
        const auto it = seen.constFind(dayNumber(r.date));
        if (it == seen.cend())
            seen.insert(dayNumber(r.date), int(&r - read.constData()));
        else if (!(read[*it].numbers == r.numbers))
            whole = false;
    }

    // The store reads the same from the file; what it saves reads back whole.
    fuzz::put(DataStore::ResultsFile, bytes);
    DataStore store(fuzz::folder());
    FUZZ_CHECK(store.loadResults() == whole);
    FUZZ_CHECK(store.results.count() == read.size());
    if (!whole) {
        // The first write keeps the file as it was, byte for byte.
        FUZZ_CHECK(store.saveResults());
        FUZZ_CHECK(!store.lastBackup().isEmpty());
        QFile kept(store.lastBackup());
        FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes);
        kept.remove();
    } else {
        const QList<DrawResult> expected = store.results.inFileOrder();
        FUZZ_CHECK(store.saveResults());
        DataStore again(fuzz::folder());
        FUZZ_CHECK(again.loadResults());
        FUZZ_CHECK(again.results.count() == expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            FUZZ_CHECK(again.results.at(i).date == expected[i].date);
            FUZZ_CHECK(again.results.at(i).numbers == expected[i].numbers);
        }
    }
    return 0;
}
