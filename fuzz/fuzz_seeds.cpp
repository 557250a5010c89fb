// Writes the seed corpus into <dir>/<target>/: small well-formed files.
#include "store/DataFiles.h"
#include "store/ZtrFormat.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool put(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile f(QDir(dir).filePath(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray twenty(int first)
{
    QList<int> n;
    for (int i = 0; i < 20; ++i)
        n.append((first - 1 + i * 3) % 80 + 1);
    return NumbersText::fromNumbers(n);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QList<DrawResult> results{
        {QDate(1996, 3, 18), twenty(1)}, {QDate(1996, 3, 19), twenty(2)}, {QDate(2024, 5, 31), twenty(7)}};
    const QList<NumberSet> sets{{QStringLiteral("Mój zestaw"), NumbersText::fromNumbers({1, 2, 3, 80})},
                                {QStringLiteral("ŻÓŁW 12345678901234"), NumbersText::fromNumbers({40})},
                                {QString(), NumbersText::fromNumbers({5, 6, 7, 8, 9, 10, 11, 12, 13, 14})}};
    const QList<QDate> noDraw{QDate(1996, 12, 24), QDate(2001, 1, 1), QDate(2020, 4, 13)};

    bool ok = put(out + "/results", "three", DataFiles::encodeResults(results))
              && put(out + "/results", "one", DataFiles::encodeResults(results.mid(2)))
              && put(out + "/sets", "three", DataFiles::encodeSets(sets))
              && put(out + "/nodraw", "three", DataFiles::encodeNoDrawDates(noDraw))
              && put(out + "/ztr", "canonical", ZtrFormat::write(results, QDate(2024, 6, 1)));
    // The variants of published archives the reader takes.
    ok = ok
         && put(out + "/ztr", "dotted-crlf",
                "\xEF\xBB\xBFNr;Data;L1;L2\r\n"
                "1;18.03.1996;1;4;7;10;13;16;19;22;25;28;31;34;37;40;43;46;49;52;55;58\r\n"
                "2;19.3.1996.;2,5,8,11,14,17,20,23,26,29,32,35,38,41,44,47,50,53,56,59\r\n")
         && put(out + "/ztr", "spaces-refusals",
                "# comment\n1996 12 1996-03-21 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20\n"
                "2024-06-04;1;2;3\n2024-06-03\t81\t1\t1\n18-03-1996;3;3\n31.02.2000;1\n");
    if (!ok) {
        std::fprintf(stderr, "fuzz_seeds: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
