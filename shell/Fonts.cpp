#include "shell/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

namespace {

// QFontDatabase::hasFamily asks fontconfig for aliases at every call (a few
// million instructions each); the list of families is read once instead.
bool installed(const QString &family)
{
    static const QSet<QString> families = [] {
        QSet<QString> names;
        for (const QString &f : QFontDatabase::families())
            names.insert(f.toCaseFolded());
        return names;
    }();
    return families.contains(family.toCaseFolded());
}

QString installedFamily(const QString &family)
{
    // A print job lays out its pages on a thread of its own.
    static QMutex guard;
    const QMutexLocker lock(&guard);
    static QHash<QString, QString> chosen;
    const auto it = chosen.constFind(family);
    if (it != chosen.cend())
        return *it;
    // The name, then its substitutes breadth first (a substitute may have its own).
    QStringList candidates{family};
    QString result = family;
    for (int i = 0; i < candidates.size() && i < 16; ++i) {
        if (installed(candidates.at(i))) {
            result = candidates.at(i);
            break;
        }
        for (const QString &s : QFont::substitutes(candidates.at(i)))
            if (!candidates.contains(s, Qt::CaseInsensitive))
                candidates.append(s);
    }
    chosen.insert(family, result);
    return result;
}

} // namespace

QFont layoutFont(const QString &family)
{
    return QFont(installedFamily(family));
}

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont f = layoutFont(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont pointFont(const QString &family, int points, bool bold)
{
    QFont f = layoutFont(family);
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}
