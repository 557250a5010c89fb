// WYJATKI.DAT: the decoder and the store's load and append of the no-draw dates.
#include "FuzzSupport.h"

#include "store/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QList<QDate> read;
    const bool ok = DataFiles::decodeNoDrawDates(bytes, read);

    FUZZ_CHECK(read.size() <= bytes.size() / DataFiles::NoDrawRecordSize);
    FUZZ_CHECK(!ok || read.size() * DataFiles::NoDrawRecordSize == bytes.size());
    for (const QDate &d : read)
        FUZZ_CHECK(d.isValid());
    QList<QDate> back;
    FUZZ_CHECK(DataFiles::decodeNoDrawDates(DataFiles::encodeNoDrawDates(read), back));
    FUZZ_CHECK(back == read);

    fuzz::put(DataStore::NoDrawFile, bytes);
    DataStore store(fuzz::folder());
    FUZZ_CHECK(store.loadNoDrawDates() == ok);
    FUZZ_CHECK(store.noDraw.items() == read);
    for (const QDate &d : read)
        FUZZ_CHECK(store.noDraw.contains(d));
    if (ok) {
        const QDate extra(2001, 2, 3);
        FUZZ_CHECK(store.addNoDrawDate(extra));
        DataStore again(fuzz::folder());
        FUZZ_CHECK(again.loadNoDrawDates());
        FUZZ_CHECK(again.noDraw.items() == read + QList<QDate>{extra});
    }
    return 0;
}
