#pragma once

#include "store/Records.h"

#include <QByteArray>
#include <QList>

class QIODevice;

// The byte formats of the three data files. Decoders check every record and
// stop at the first one that is not well formed; the records before it are kept
// and the answer is false, as for a truncated file.
namespace DataFiles {

constexpr int ResultRecordSize = 29;
constexpr int SetRecordSize = 32;
constexpr int NoDrawRecordSize = 8;
constexpr int MaxNameLength = 20;

// wyniki.lsz: records in the given order, each scrambled with its position.
QByteArray encodeResults(const QList<DrawResult> &inFileOrder);
bool decodeResults(const QByteArray &bytes, QList<DrawResult> &out);
// The same, read from `in` a piece at a time: a copy of the whole file would
// double the memory a load touches. A read that fails or ends before `limit`
// bytes (the file's size when it was opened) is a failure, with the records
// read before it kept; no more than `limit` bytes are read, so a file that
// keeps growing ends too.
bool decodeResults(QIODevice &in, QList<DrawResult> &out, qint64 limit);

// typy.lsz: names in Windows-1250, nothing scrambled.
QByteArray encodeSets(const QList<NumberSet> &sets);
bool decodeSets(const QByteArray &bytes, QList<NumberSet> &out);

// WYJATKI.DAT: one little-endian double day number per record.
QByteArray encodeNoDrawDates(const QList<QDate> &days);
bool decodeNoDrawDates(const QByteArray &bytes, QList<QDate> &out);

// Windows-1250 texts of the sets file.
QByteArray toWindows1250(const QString &text);
QString fromWindows1250(const QByteArray &bytes);
QString fromWindows1250(const char *bytes, int size);
bool fitsWindows1250(const QString &text);

// The keystream value of record position k (from 1) for the given date, i (0..19).
QList<int> keystream(const QDate &date, int position);

} // namespace DataFiles
