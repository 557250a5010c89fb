#include "board/model/NameOrder.h"

#include <algorithm>
#include <vector>

namespace NameOrder {

namespace {

// The Polish alphabet with the Latin letters it lacks in their usual places.
const char16_t Alphabet[] = u"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

// Letters with no canonical decomposition that still belong to a base letter.
char16_t baseOfUndecomposable(char16_t c)
{
    switch (c) {
    case u'đ':
        return u'd';
    case u'ß':
        return u's';
    default:
        return 0;
    }
}

enum Class : quint32 { Blank = 0, Sign = 1, Digit = 2, Letter = 3 };

// The primary weight of one character: its class, then its place.
quint32 primaryWeight(QChar ch)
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
        char16_t base = baseOfUndecomposable(c.unicode());
        if (!base && c.decompositionTag() == QChar::Canonical)
            base = c.decomposition().at(0).toLower().unicode();
        if (base)
            i = place(base);
    }
    // Letters of other alphabets after the Latin ones, by code.
    return Letter << 24 | quint32(i >= 0 ? i : 0x100 + c.unicode());
}

// The weights of the characters a name may hold, worked out once.
const std::vector<quint32> &weightTable()
{
    static const std::vector<quint32> table = [] {
        std::vector<quint32> t(0x300);
        for (char16_t u = 0; u < 0x300; ++u)
            t[u] = primaryWeight(QChar(u));
        return t;
    }();
    return table;
}

// The weights of many names in one buffer, two to a word, the first in the
// high half, so that one comparison of words compares two characters. Each
// weight is one more than the character's: the empty half after an odd last
// character sorts first, as a name sorts before its longer continuations.
struct Keys {
    std::vector<quint64> words;
    std::vector<quint32> starts; // the first word of each name, then the end

    explicit Keys(const QStringList &names)
    {
        size_t total = 0;
        for (const QString &name : names)
            total += (size_t(name.size()) + 1) / 2;
        words.reserve(total);
        starts.reserve(size_t(names.size()) + 1);
        const std::vector<quint32> &table = weightTable();
        const auto weight = [&table](QChar c) {
            return (c.unicode() < table.size() ? table[c.unicode()] : primaryWeight(c)) + 1;
        };
        for (const QString &name : names) {
            starts.push_back(quint32(words.size()));
            const QChar *c = name.constData();
            const qsizetype n = name.size();
            for (qsizetype i = 0; i < n; i += 2)
                words.push_back(quint64(weight(c[i])) << 32 | (i + 1 < n ? weight(c[i + 1]) : 0));
        }
        starts.push_back(quint32(words.size()));
    }
    int primary(size_t a, size_t b) const
    {
        const quint64 *x = words.data() + starts[a], *xEnd = words.data() + starts[a + 1];
        const quint64 *y = words.data() + starts[b], *yEnd = words.data() + starts[b + 1];
        for (; x != xEnd && y != yEnd; ++x, ++y)
            if (*x != *y)
                return *x < *y ? -1 : 1;
        return x == xEnd ? (y == yEnd ? 0 : -1) : 1;
    }
};

// Equal weights: the letters as written, case ignored, so accents decide.
int secondary(const QString &a, const QString &b)
{
    return QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive);
}

} // namespace

QStringList sorted(QStringList names)
{
    // The weights are looked up once per name, not at every comparison.
    const Keys keys(names);
    std::vector<size_t> order(size_t(names.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int r = keys.primary(a, b);
        return r != 0 ? r < 0 : secondary(names.at(qsizetype(a)), names.at(qsizetype(b))) < 0;
    });
    QStringList out;
    out.reserve(names.size());
    for (const size_t i : order)
        out.append(names.at(qsizetype(i)));
    return out;
}

} // namespace NameOrder
