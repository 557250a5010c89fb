#include "shell/Shell.h"

#include "shell/WidgetDialogs.h"

#include <QKeyEvent>
#include <QWidget>
#include <QLocale>
#include <QRegularExpression>

Shell::Shell(const QString &programDir, QObject *parent) : Shell(ProgramFolders::portable(programDir), parent)
{}

Shell::Shell(const ProgramFolders &folders, QObject *parent)
    : QObject(parent), dataDir(folders.data), shareDir(folders.share), moduleDir(folders.modules),
      dataFault(folders.dataFault), store(folders.data), dataChanged(store.dataChanged),
      m_dateFormat(shortDateFormat()), m_days(store.noDraw, [this] { return clock.now(); }),
      m_dialogs(std::make_unique<WidgetDialogs>(mainWindow))
{
    store.clock = [this] { return clock.now(); };
}

Shell::~Shell() = default;

void Shell::setDialogs(std::unique_ptr<Dialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

QDate Shell::pickDate(const QDate &start)
{
    return m_dialogs->pickDate(start, datePicker);
}

void Shell::showHelp(int topic)
{
    if (!helpAvailable)
        return;
    m_dialogs->helpOpened(topic);
    emit helpRequested(topic);
}

bool Shell::hideOrHelpKey(QWidget *window, const QKeyEvent *key, int topic)
{
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        window->hide();
        return true;
    }
    if (key->key() == Qt::Key_F1) {
        showHelp(topic);
        return true;
    }
    return false;
}

QString Shell::shortDateFormat()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A four-digit year, so that a text never reads back into another century.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    const QDate probe(2026, 12, 22);
    const QLocale c = QLocale::c();
    auto usable = [&](const QString &fmt) {
        const QString text = c.toString(probe, fmt);
        return !fmt.contains(QLatin1String("MMM")) && !fmt.contains(QLatin1String("ddd")) && text.size() <= 10
               && c.toDate(text, fmt) == probe
               && c.toDate(c.toString(QDate(1996, 3, 8), fmt), fmt) == QDate(1996, 3, 8);
    };
    if (usable(f))
        return f;
    QString compact = f;
    compact.remove(QLatin1Char(' '));
    if (usable(compact))
        return compact;
    return QStringLiteral("dd.MM.yyyy");
}

QString Shell::dateText(const QDate &day) const
{
    return QLocale::c().toString(day, m_dateFormat);
}

QDate Shell::dateFromText(const QString &text) const
{
    return QLocale::c().toDate(text.trimmed().left(10), m_dateFormat);
}
