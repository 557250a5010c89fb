#pragma once

#include "shell/OnDemand.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class FolderLock;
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
void prepareApplication(QApplication &app);

// The windows of the program: the main window first, then the missing results
// window, which shows at once. The others stay hidden until a command shows
// them, and are made then, on first use: a window never shown is not seen, and
// the start is quicker without them.
class Program {
public:
    explicit Program(Shell &shell);
    ~Program();
    // Creates the first two windows and readies the others; false when the
    // start-up ended the program. Another copy running on the same folder
    // ends it first, before anything is read; so does a lock written on
    // another machine, or a damaged one, that the user would not take over.
    bool start();

    // The lock on the data folder, held from the start to the end of the run.
    static constexpr const char *LockFile = "zentaro.lock";

    Shell &shell;
    std::unique_ptr<MainWindow> mainWindow;
    OnDemand<StatisticsTable> statisticsTable;
    OnDemand<FrequencyChart> frequencyChart;
    OnDemand<DrawParameters> drawParameters;
    OnDemand<DrawnNumbers> drawnNumbers;
    std::unique_ptr<MissingResults> missingResults;
    OnDemand<DealerList> dealerList;
    OnDemand<AuthorsNote> authorsNote;
    OnDemand<AboutBox> aboutBox;

private:
    // False when another copy runs on the data folder, or the user would not
    // take over a lock that may be another copy's.
    bool lockDataFolder();
    // How the program's windows reach the main window and each other.
    void connectWindows();
    void connectWindow(DrawParameters &params);
    void connectWindow(DrawnNumbers &numbers);
    void connectWindow(AboutBox &about);

    // dealer.txt as read at the start, for the dealer list when it is made.
    QStringList m_dealerLines;
    std::unique_ptr<FolderLock> m_lock;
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
    void setMainWindow(MainWindow *window);
    bool requested() const { return m_requested; }

private:
    void step();

    QPointer<MainWindow> m_window;
    QTimer m_steps;
    bool m_requested = false;
};

// The whole run of the program from its folder: the application, the start,
// the event loop, and the exit code (1 when changes could be kept nowhere).
// `prepareShell`, when given, adjusts the shell before the start (the bench's
// build of the program sends its printouts to a file with it).
int runProgram(int &argc, char **argv, const std::function<void(Shell &)> &prepareShell = {});
