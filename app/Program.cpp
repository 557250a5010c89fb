#include "app/Program.h"

#include "shell/FailureReport.h"
#include "shell/model/FolderLock.h"
#include "shell/Shell.h"
#include "shell/ProgramIcon.h"
#include "shell/model/ProgramFolders.h"
#include "shell/HelpViewer.h"
#include "shell/ListLook.h"
#include "app/DealerList.h"
#include "app/AboutBox.h"
#include "app/MainWindow.h"
#include "app/AuthorsNote.h"
#include "calendar/MissingResults.h"
#include "stats/AnalysisPanel.h"
#include "stats/FrequencyChart.h"
#include "stats/StatisticsTable.h"
#include "generator/DrawnNumbers.h"
#include "generator/DrawParameters.h"

#include <QFont>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>
#include <QTranslator>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

ZentaroApp::ZentaroApp(int &argc, char **argv) : QApplication(argc, argv)
{}

bool ZentaroApp::notify(QObject *receiver, QEvent *event)
{
    // The event's handling ends here; the program goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        FailureReport::show(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        FailureReport::show(QStringLiteral("Nieoczekiwany błąd programu."));
    }
    return false;
}

void prepareApplication(QApplication &app)
{
    // The name of the data folder of an installed program; the desktop entry
    // the window system matches the windows with.
    QCoreApplication::setApplicationName(QStringLiteral("Zentaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zentaro"));
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    QFont::insertSubstitutions(QStringLiteral("Arial CE"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman CE"),
                               {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New CE"),
                               {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Courier CE"),
                               {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
}

Program::Program(Shell &s) : shell(s)
{}

Program::~Program() = default;

bool Program::start()
{
    // No data folder: nothing to lock and nothing to read, only the reason to give.
    if (shell.dataDir.isEmpty()) {
        shell.dialogs().showError(shell.dataFault);
        return false;
    }
    if (!lockDataFolder())
        return false;

    mainWindow = std::make_unique<MainWindow>(shell);
    if (!mainWindow->startUp())
        return false;
    installHelpViewer(shell);
    AnalysisPanel *analysis = mainWindow->analysisPanel();

    frequencyChart.setMaker([this] {
        std::unique_ptr<FrequencyChart> chart = FrequencyChart::make(shell);
        const AnalysisState *counts = mainWindow->analysisPanel()->tableCounts();
        if (chart && counts)
            chart->setCounts(*counts);
        return chart;
    });
    statisticsTable.setMaker([this] {
        auto table = std::make_unique<StatisticsTable>(shell);
        table->followChartCommand(mainWindow->analysisPanel()->chartAction());
        return table;
    });
    analysis->setTableWindow(&statisticsTable);
    analysis->setChartWindow(&frequencyChart);

    drawnNumbers.setMaker([this] {
        auto numbers = std::make_unique<DrawnNumbers>(shell);
        connectWindow(*numbers);
        return numbers;
    });
    drawParameters.setMaker([this] {
        auto params = std::make_unique<DrawParameters>(shell);
        connectWindow(*params);
        return params;
    });
    mainWindow->setDrawWindows(&drawParameters, &drawnNumbers);

    // Read now, as the start always did: a dealer.txt that cannot be read is
    // reported at the start, not when the list is first shown. Before the
    // missing results show: a window shown while they are up means the user
    // has gone on, and the start's own box is no command of the user's.
    m_dealerLines = DealerList::readDealerFile(shell);
    // The main window is mapped and painted first; the list, shown right
    // after it, still comes up on top of it with the focus.
    mainWindow->show();
    missingResults = std::make_unique<MissingResults>(shell);
    dealerList.setMaker([this] { return std::make_unique<DealerList>(m_dealerLines); });
    authorsNote.setMaker([] { return std::make_unique<AuthorsNote>(); });
    aboutBox.setMaker([this] {
        auto about = std::make_unique<AboutBox>();
        connectWindow(*about);
        return about;
    });
    connectWindows();
    return true;
}

void Program::connectWindows()
{
    MainWindow *main = mainWindow.get();
    AnalysisPanel *analysis = main->analysisPanel();
    // The analysis panel leads to the draw parameters: shown with the count
    // of draws analysed, shown as they are, or recomputed while on screen.
    QObject::connect(analysis, &AnalysisPanel::drawParamsRequested, main, [this](int draws) {
        DrawParameters &params = *drawParameters;
        params.setAnalysedDraws(draws);
        params.show();
        params.raise();
    });
    QObject::connect(analysis, &AnalysisPanel::drawParamsWindowRequested, main, [this] {
        drawParameters->show();
        drawParameters->raise();
    });
    QObject::connect(analysis, &AnalysisPanel::drawParamsRecomputeRequested, main, [this] {
        if (drawParameters.shown())
            drawParameters->recomputeClasses();
    });
    QObject::connect(main, &MainWindow::aboutRequested, main, [this] { aboutBox->showAbout(); });
}

// The windows made on first use are connected as they are made.
// The draw parameters draw the numbers and their window shows them; a draw
// from the classes first takes the earlier draw's numbers off the screen.
void Program::connectWindow(DrawParameters &params)
{
    QObject::connect(&params, &DrawParameters::drawStarted, &params, [this] {
        if (drawnNumbers.shown())
            drawnNumbers.created()->hide();
    });
    QObject::connect(&params, &DrawParameters::numbersDrawn, &params,
                     [this](const QList<int> &numbers) { drawnNumbers->showDraw(numbers); });
}

void Program::connectWindow(DrawnNumbers &numbers)
{
    QObject::connect(&numbers, &DrawnNumbers::drawnSetSearchRequested, mainWindow.get(),
                     &MainWindow::searchDrawnSet);
}

void Program::connectWindow(AboutBox &about)
{
    QObject::connect(&about, &AboutBox::dealerListRequested, &about,
                     [this] { showInFront(dealerList.get()); });
    QObject::connect(&about, &AboutBox::authorNotesRequested, &about,
                     [this] { showInFront(authorsNote.get()); });
}

bool Program::lockDataFolder()
{
    // Two copies on one folder would each write their lists over the
    // other's. The lock of a copy that was killed is taken over: its process
    // is gone. No age makes a lock stale, however long a copy runs.
    m_lock = std::make_unique<FolderLock>(QDir(shell.dataDir).filePath(QString::fromLatin1(LockFile)));
    FolderLock::Result locked = m_lock->lock();
    if (locked == FolderLock::Result::Doubtful) {
        // Whether its copy still runs cannot be told from here: the user knows.
        if (!shell.dialogs().askConfirm(
                QStringLiteral(
                    "Plik blokady %1 pochodzi z innego komputera lub jest uszkodzony. Jeśli program "
                    "nie działa nigdzie indziej, można go przejąć. Przejąć?")
                    .arg(QDir::toNativeSeparators(m_lock->path()))))
            return false;
        locked = m_lock->takeOver();
    }
    switch (locked) {
    case FolderLock::Result::Locked:
        return true;
    case FolderLock::Result::Unavailable:
        // A folder that takes no lock file may still be read: the program
        // runs, and the writes report their own failures.
        shell.dialogs().showInfo(
            QStringLiteral("Nie można utworzyć pliku blokady %1: %2. Drugi egzemplarz "
                           "programu uruchomiony na tym katalogu nie zostanie zatrzymany.")
                .arg(QDir::toNativeSeparators(m_lock->path()), m_lock->failure()));
        return true;
    case FolderLock::Result::Held:
    case FolderLock::Result::Doubtful:
        break;
    }
    shell.dialogs().showError(QStringLiteral("Program jest już uruchomiony z tego katalogu."));
    return false;
}

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    m_steps.setInterval(20);
    connect(&m_steps, &QTimer::timeout, this, &TerminationSignals::step);
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &c, 1);
        m_requested = true;
        step();
        m_steps.start();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}

void TerminationSignals::setMainWindow(MainWindow *window)
{
    m_window = window;
    // The desktop session ending: write what changed before the program goes.
    connect(qApp, &QGuiApplication::commitDataRequest, window, [window] { window->shutDown(); });
    connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { window->shutDown(); });
}

void TerminationSignals::step()
{
    // Repeated until the program ends: a command may open one box after another.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // The loop of a box just answered is still unwinding; its command has not finished.
    if (QThread::currentThread()->loopLevel() > 1)
        return;
    if (m_window && !m_window->closed()) {
        m_steps.stop();
        m_window->close();
    }
}

int runProgram(int &argc, char **argv, const std::function<void(Shell &)> &prepareShell)
{
    ZentaroApp app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    prepareApplication(app);
    app.setWindowIcon(programIcon());
    TerminationSignals termination;
    ProgramFolders folders = ProgramFolders::forProgramIn(ProgramFolders::runningProgramDir());
    folders.createDataFolder();
    Shell shell(folders);
    if (prepareShell)
        prepareShell(shell);
    Program program(shell);
    if (!program.start())
        return 0;
    termination.setMainWindow(program.mainWindow.get());
    const int code = app.exec();
    // Changes that could be kept nowhere end the run with a failure.
    return code != 0 ? code : program.mainWindow->dataLostAtClose() ? 1 : 0;
}
