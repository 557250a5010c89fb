#pragma once

// Shared fixtures of the window tests: the model's (ModelSupport.h), a
// scripted shell with a fixed clock, and the main window on a program folder.

#include "ModelSupport.h"
#include "ScriptedDialogs.h"
#include "shell/Shell.h"
#include "shell/WidgetDialogs.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMultiMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// A user can only use a command that is enabled: the test fails where it is not.
#define TRIGGER(action)                                                                                      \
    do {                                                                                                     \
        QAction *const triggered_ = (action);                                                                \
        QVERIFY2(triggered_->isEnabled(), qPrintable(#action " is disabled"));                               \
        triggered_->trigger();                                                                               \
    } while (0)
#define CLICK(button)                                                                                        \
    do {                                                                                                     \
        QAbstractButton *const clicked_ = (button);                                                          \
        QVERIFY2(clicked_->isEnabled() && clicked_->isVisibleTo(clicked_->window()),                         \
                 qPrintable(#button " cannot be pressed"));                                                  \
        clicked_->click();                                                                                   \
    } while (0)

namespace ts {

// The text of a PDF as pdftotext lays it out (pages end in a form feed, the
// ligatures fi and fl as two letters); a null string when the tool is not installed.
inline QString pdfText(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {"-layout", path, "-"});
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QLatin1String("fi"))
        .replace(QChar(0xFB02), QLatin1String("fl"));
}

// n presses of a mouse button in quick succession, as the window system
// delivers them: every second one comes as a double click.
inline void quickClicks(QWidget *widget, Qt::MouseButton button, int n)
{
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            QTest::mouseClick(widget, button);
        } else {
            QTest::mouseDClick(widget, button);
            QTest::mouseRelease(widget, button);
        }
    }
}

// The longest the event loop went without a turn since this was made, in
// milliseconds: a 5 ms timer notes each turn it gets.
class LongestPause {
public:
    LongestPause()
    {
        m_ticks.setInterval(5);
        QObject::connect(&m_ticks, &QTimer::timeout, &m_ticks, [this] {
            m_longest = std::max(m_longest, m_clock.elapsed() - m_last);
            m_last = m_clock.elapsed();
        });
        m_clock.start();
        m_ticks.start();
    }
    qint64 longest() const { return m_longest; }

private:
    QElapsedTimer m_clock;
    QTimer m_ticks;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The shell with scripted dialogs; what they recorded and the answers they
// give are at hand as the shell's own members.
class ScriptedShell : public Shell {
public:
    explicit ScriptedShell(const QString &dir) : ScriptedShell(ProgramFolders::portable(dir)) {}
    explicit ScriptedShell(const ProgramFolders &folders) : Shell(folders), script(new ScriptedDialogs)
    {
        setDialogs(std::unique_ptr<Dialogs>(script));
        // The chart module as built, not beside a program in a temporary folder.
        moduleDir = QStringLiteral(ZENTARO_MODULE_DIR);
    }
    ScriptedDialogs *const script;
    QStringList &errorsShown = script->errorsShown;
    QStringList &failuresReported = script->failuresReported;
    QStringList &infosShown = script->infosShown;
    QStringList &questionsAsked = script->questionsAsked;
    QList<bool> &confirmAnswers = script->confirmAnswers;
    QList<std::optional<QString>> &promptAnswers = script->promptAnswers;
    QStringList &promptsShown = script->promptsShown;
    QList<QDate> &dateAnswers = script->dateAnswers;
    QStringList &fileAnswers = script->fileAnswers;
    QList<int> &helpShown = script->helpShown;
    QString &printToPdf = printing.printToPdf;
    // The real prompts in place of the scripted answers, for a test that types into one.
    void useRealPrompts(bool real)
    {
        m_real = real ? std::make_unique<WidgetDialogs>(mainWindow) : nullptr;
        script->realPrompts = m_real.get();
    }

private:
    std::unique_ptr<Dialogs> m_real;
};

// The Alt+letter keys that a window answers to while it is on the screen, each
// with the texts that claim it: its menu bar's titles, and the buttons and the
// labels with a buddy that are visible.
inline QMultiMap<QString, QString> visibleAccelerators(QWidget *window)
{
    QMultiMap<QString, QString> keys;
    auto add = [&keys](const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            keys.insert(key.toString(), text);
    };
    if (auto *mw = qobject_cast<QMainWindow *>(window);
        mw && mw->menuWidget() && mw->menuWidget()->isVisible())
        for (QAction *a : mw->menuBar()->actions())
            if (a->isVisible())
                add(a->text());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisible())
            add(b->text());
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisible() && l->buddy())
            add(l->text());
    return keys;
}

// The keys of `keys` claimed more than once, with their texts.
inline QStringList sharedAccelerators(const QMultiMap<QString, QString> &keys)
{
    QStringList shared;
    for (const QString &key : keys.uniqueKeys())
        if (keys.count(key) > 1)
            shared << key + ": " + QStringList(keys.values(key)).join(", ");
    return shared;
}

// The write error box as it names the file and the reason.
inline QString writeError(const QString &file, const QString &reason)
{
    return Dialogs::writeErrorText(file, reason);
}

inline std::unique_ptr<ScriptedShell> scriptedShell(const QString &dir, const QDateTime &now)
{
    auto s = std::make_unique<ScriptedShell>(dir);
    s->clock.setFixed(now);
    s->setDateFormat("dd.MM.yyyy");
    return s;
}

} // namespace ts

#include "app/MainWindow.h"

namespace ts {

// The main window on a temporary program folder, started at a fixed moment.
struct MainFixture {
    ProgramFolder pf;
    std::unique_ptr<ScriptedShell> shell;
    std::unique_ptr<MainWindow> window;

    explicit MainFixture(const QDateTime &now, bool withHelp = true)
    {
        if (withHelp)
            writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        shell = scriptedShell(pf.dir(), now);
    }
    bool start()
    {
        window = std::make_unique<MainWindow>(*shell);
        return window->startUp();
    }
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
};

} // namespace ts
