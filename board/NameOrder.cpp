#include "board/NameOrder.h"

#include <algorithm>
#include <vector>

namespace NameOrder {

namespace {

// The Polish alphabet with the Latin letters it lacks in their usual places.
const char16_t Alphabet[] = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

// Letters with no canonical decomposition that still belong to a base letter.
char16_t BaseOfUndecomposable(char16_t c)
{
    switch (c) {
    case u'đ': return u'd';
    case u'ß': return u's';
    default: return 0;
    }
}

enum Class : quint32 { Blank = 0, Sign = 1, Digit = 2, Letter = 3 };

// The primary weight of one character: its class, then its place.
quint32 Primary(QChar ch)
{
    const QChar c = ch.toLower();
    if (c.isSpace())
        return Blank << 24 | c.unicode();
    if (c.isDigit())
        return Digit << 24 | quint32(c.digitValue() < 0 ? c.unicode() : char16_t(c.digitValue()));
    if (!c.isLetter())
        return Sign << 24 | c.unicode();
    const auto place = [](char16_t l) -> int {
        for (int i = 0; Alphabet[i]; ++i)
            if (Alphabet[i] == l)
                return i;
        return -1;
    };
    int i = place(c.unicode());
    if (i < 0) {
        char16_t base = BaseOfUndecomposable(c.unicode());
        if (!base && c.decompositionTag() == QChar::Canonical)
            base = c.decomposition().at(0).toLower().unicode();
        if (base)
            i = place(base);
    }
    // Letters of other alphabets after the Latin ones, by code.
    return Letter << 24 | quint32(i >= 0 ? i : 0x100 + c.unicode());
}

struct Key {
    std::vector<quint32> primary;
    QString secondary; // the letters as written, case ignored: accents decide ties
};

Key MakeKey(const QString &name)
{
    Key k;
    k.primary.reserve(size_t(name.size()));
    for (const QChar c : name)
        k.primary.push_back(Primary(c));
    k.secondary = name.toLower();
    return k;
}

int CompareKeys(const Key &a, const Key &b)
{
    const size_t n = std::min(a.primary.size(), b.primary.size());
    for (size_t i = 0; i < n; ++i)
        if (a.primary[i] != b.primary[i])
            return a.primary[i] < b.primary[i] ? -1 : 1;
    if (a.primary.size() != b.primary.size())
        return a.primary.size() < b.primary.size() ? -1 : 1;
    return QString::compare(a.secondary, b.secondary, Qt::CaseSensitive);
}

} // namespace

int Compare(const QString &a, const QString &b)
{
    const int r = CompareKeys(MakeKey(a), MakeKey(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

QStringList Sorted(QStringList names)
{
    // Each key made once: a thousand names take some ten thousand comparisons.
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keyed.emplace_back(MakeKey(names.at(i)), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &x, const auto &y) { return CompareKeys(x.first, y.first) < 0; });
    QStringList out;
    out.reserve(names.size());
    for (const auto &k : keyed)
        out.append(names.at(k.second));
    return out;
}

} // namespace NameOrder
