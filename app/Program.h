#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QLockFile;
class Shell;
class TForm1;
class TAboutBox;
class TAboutBox1;
class TForm20;
class TForm3;
class TForm4;
class TForm6;
class TForm8;

// The application object: the general error report for failures that escape
// an event handler.
class ZentaroApp : public QApplication {
    Q_OBJECT
public:
    ZentaroApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Shows a failure that escaped an event handler: a message box with its text.
    static void ReportFailure(const QString &text);
    // Where the report goes instead, in tests.
    static std::function<void(const QString &)> failureSink;
};

// Settings every run needs before the first window: Polish standard buttons,
// the font names of the layouts.
void PrepareApplication(QApplication &app);

// The windows of the program, created in their order; the main window first.
class Program {
public:
    explicit Program(Shell &shell);
    ~Program();
    // Creates the windows; false when the start-up ended the program. Another
    // copy running on the same folder ends it first, before anything is read.
    bool Start();

    // The lock on the data folder, held from the start to the end of the run.
    static constexpr const char *LockFile = "zentaro.lock";

    Shell &shell;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm8> Form8;
    std::unique_ptr<TForm20> Form20;
    std::unique_ptr<TAboutBox1> AboutBox1;
    std::unique_ptr<TAboutBox> AboutBox;

private:
    std::unique_ptr<QLockFile> m_lock;
};

// Ending the program through the desktop or a signal (SIGTERM, SIGHUP,
// SIGINT): an open box or prompt takes its cancel (or only) answer, the
// command that opened it finishes, and then the main window closes the
// normal way, so changed data is written. Installed before the start-up, so
// that a box shown there ends too.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    // The window to close once the event loop runs.
    void setMainWindow(TForm1 *form);
    bool requested() const { return m_requested; }

private:
    void step();

    QPointer<TForm1> m_form;
    QTimer m_steps;
    bool m_requested = false;
};
