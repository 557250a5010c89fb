// typy.lsz: the decoder and the store's load and save of the sets file.
#include "FuzzSupport.h"

#include "store/DataFiles.h"

namespace {

bool same(const QList<NumberSet> &a, const QList<NumberSet> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].numbers != b[i].numbers || (DataFiles::fitsWindows1250(a[i].name) && a[i].name != b[i].name))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QList<NumberSet> read;
    const bool ok = DataFiles::decodeSets(bytes, read);

    FUZZ_CHECK(read.size() <= bytes.size() / DataFiles::SetRecordSize);
    FUZZ_CHECK(!ok || read.size() * DataFiles::SetRecordSize == bytes.size());
    for (const NumberSet &s : read)
        FUZZ_CHECK(NumbersText::isValid(s.numbers, 1, 10));

    // What is written reads back: the numbers always, a name whenever the
    // code page can hold it (an undefined byte shows and saves as a stand-in).
    const QByteArray written = DataFiles::encodeSets(read);
    FUZZ_CHECK(written.size() == read.size() * DataFiles::SetRecordSize);
    QList<NumberSet> back;
    FUZZ_CHECK(DataFiles::decodeSets(written, back));
    FUZZ_CHECK(same(read, back));

    fuzz::put(DataStore::SetsFile, bytes);
    DataStore store(fuzz::folder());
    FUZZ_CHECK(store.loadSets() == ok);
    FUZZ_CHECK(store.numberSets.count() == read.size());
    if (ok) {
        // A device that fails at some step of the write leaves the file as it was.
        const auto stage = SafeFile::DeviceFault::Stage(bytes.size() / DataFiles::SetRecordSize % 4);
        store.deviceFault = [stage, &bytes](const QString &) {
            return SafeFile::DeviceFault{stage, qint64(bytes.size() / 2)};
        };
        FUZZ_CHECK(!store.saveSets());
        QFile before(QDir(fuzz::folder()).filePath(QString::fromLatin1(DataStore::SetsFile)));
        FUZZ_CHECK(before.open(QIODevice::ReadOnly) && before.readAll() == bytes);
        store.deviceFault = nullptr;
        FUZZ_CHECK(store.saveSets());
        DataStore again(fuzz::folder());
        FUZZ_CHECK(again.loadSets());
        FUZZ_CHECK(same(read, again.numberSets.items()));
    }
    return 0;
}
