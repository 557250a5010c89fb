#pragma once

// Shared fixtures: a program folder in a temporary directory, data files
// written byte by byte, and a scripted shell with a fixed clock.

#include "ScriptedDialogs.h"
#include "shell/Shell.h"
#include "shell/WidgetDialogs.h"
#include "store/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ts {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// A regular file with a size that opens but fails when it is read (a network
// link without a speed); empty where the system has none.
inline QString fileThatFailsToRead()
{
    const QString path = QStringLiteral("/sys/class/net/lo/speed");
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly) && probe.size() > 0 && probe.read(16).isEmpty()
                   && probe.error() != QFileDevice::NoError
               ? path
               : QString();
}

// A FIFO in a file's place. A reader that opens it as a file would wait for
// a writer forever; after `patience` one comes and goes at once, so that such
// a reader ends (with an empty file) and rescued() tells that it waited.
class Fifo {
public:
    explicit Fifo(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path))
    {
        if (::mkfifo(m_path.constData(), 0644) != 0)
            qFatal("cannot make the FIFO %s", m_path.constData());
        m_guard = std::thread([this, patience] {
            const auto until = std::chrono::steady_clock::now() + patience;
            while (!m_done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!m_done) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) { // someone is waiting to read
                    m_rescued = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~Fifo()
    {
        m_done = true;
        m_guard.join();
    }
    bool rescued() const { return m_rescued; }

private:
    QByteArray m_path;
    std::thread m_guard;
    std::atomic<bool> m_done{false}, m_rescued{false};
};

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

inline DrawResult result(const QDate &day, QList<int> numbers)
{
    return DrawResult{day, NumbersText::fromNumbers(numbers)};
}

// 20 numbers starting at `first`, in steps of `step` (wrapping within 1..80).
inline QList<int> twenty(int first = 1, int step = 1)
{
    QList<int> n;
    for (int i = 0; i < 20; ++i)
        n.append((first - 1 + i * step) % 80 + 1);
    return n;
}

// A program folder with an empty WYJATKI.DAT, wyniki.lsz and typy.lsz.
struct ProgramFolder {
    QTemporaryDir tmp;
    ProgramFolder(bool withFiles = true)
    {
        if (withFiles)
            for (const char *f : {"WYJATKI.DAT", "wyniki.lsz", "typy.lsz"})
                writeBytes(path(f), {});
    }
    QString dir() const { return tmp.path(); }
    QString path(const QString &name) const { return QDir(tmp.path()).filePath(name); }
    void writeResults(const QList<DrawResult> &rs) { writeBytes(path("wyniki.lsz"), DataFiles::encodeResults(rs)); }
    void writeSets(const QList<NumberSet> &ss) { writeBytes(path("typy.lsz"), DataFiles::encodeSets(ss)); }
    void writeNoDraw(const QList<QDate> &ds) { writeBytes(path("WYJATKI.DAT"), DataFiles::encodeNoDrawDates(ds)); }
};

// The shell with scripted dialogs; what they recorded and the answers they
// give are at hand as the shell's own members.
class ScriptedShell : public Shell {
public:
    explicit ScriptedShell(const QString &dir) : Shell(dir), script(new ScriptedDialogs)
    {
        setDialogs(std::unique_ptr<Dialogs>(script));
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
    std::unique_ptr<MainWindow> form;

    explicit MainFixture(const QDateTime &now, bool withHelp = true)
    {
        if (withHelp)
            writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        shell = scriptedShell(pf.dir(), now);
    }
    bool start()
    {
        form = std::make_unique<MainWindow>(*shell);
        return form->startUp();
    }
    template <typename T = QWidget> T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
};

} // namespace ts
