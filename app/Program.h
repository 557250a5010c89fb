#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QLockFile;
class Shell;
class MainWindow;
class AboutBox;
class AuthorsNote;
class DealerList;
class StatisticsTable;
class FrequencyChart;
class DrawParameters;
class DrawnNumbers;
class MissingResults;

// The application object: the general error report for failures that escape
// an event handler.
class ZentaroApp : public QApplication {
    Q_OBJECT
public:
    ZentaroApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Settings every run needs before the first window: the application's name,
// Polish standard buttons, the font names of the layouts.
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
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<StatisticsTable> statisticsTable;
    std::unique_ptr<FrequencyChart> frequencyChart;
    std::unique_ptr<DrawParameters> drawParameters;
    std::unique_ptr<DrawnNumbers> drawnNumbers;
    std::unique_ptr<MissingResults> missingResults;
    std::unique_ptr<DealerList> dealerList;
    std::unique_ptr<AuthorsNote> authorsNote;
    std::unique_ptr<AboutBox> aboutBox;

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
    void setMainWindow(MainWindow *form);
    bool requested() const { return m_requested; }

private:
    void step();

    QPointer<MainWindow> m_form;
    QTimer m_steps;
    bool m_requested = false;
};
