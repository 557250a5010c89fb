#pragma once

#include <QList>
#include <QMainWindow>

class AnalysisPanel;
class DayView;
class DrawCommands;
class Entry;
class NumberBoard;
class OwnSets;
class WinSearch;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class Shell;

// The main window: hosts every command of the program, runs the start-up,
// the 200 ms refresh tick, the activation steps and the close.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Shell &shell);
    ~MainWindow() override;

    // The start-up sequence; false when the program must end at once.
    bool startUp();
    void runActivationSteps();
    // Writes changed data; runs once, however the program ends. Every list
    // still unwritten is tried again, each file that fails is reported, and
    // the user may save those lists into another folder instead.
    void shutDown();
    // Writes the lists changed since their last write; a file that cannot be
    // written is reported once, until it has been written again. The report
    // waits until no box, prompt or menu is open.
    void writeChanges();
    // Lists that were neither written nor saved elsewhere when the program closed.
    bool dataLostAtClose() const { return m_dataLost; }
    // How long after the last change the changed lists are written.
    static constexpr int WriteDelayMs = 2000;
    void refreshStatusAndCommands();
    void countExportRevealPress(Qt::MouseButton button);
    // Help for the focused element, or the contents.
    void helpForFocus();

    Shell &shell() { return m_shell; }

    // Parts of the main window.
    NumberBoard *board = nullptr;
    DayView *dayView = nullptr;
    Entry *entry = nullptr;
    OwnSets *ownSets = nullptr;
    WinSearch *winSearch = nullptr;
    DrawCommands *drawCommands = nullptr;
    AnalysisPanel *analysis = nullptr;

    // Controls.
    QWidget *topPanel = nullptr;    // top bar
    QWidget *lowerPanel = nullptr;  // lower bar
    QWidget *statusPanel = nullptr; // status bar
    QLabel *hitsLabel = nullptr, *prizeLabel = nullptr, *numberCountLabel = nullptr,
           *exportRevealLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QToolButton *newDataButton = nullptr, *saveResultsButton = nullptr, *saveSetButton = nullptr;
    QToolButton *analysisButton = nullptr, *drawButton = nullptr, *searchWinsButton = nullptr;
    QPushButton *exitButton = nullptr;
    QMenu *boardPopupMenu = nullptr;
    QTimer *refreshTimer = nullptr;
    QTimer *writeTimer = nullptr;
    QAction *importResultsAction = nullptr, *exportResultsAction = nullptr, *printerSetupAction = nullptr,
            *exitAction = nullptr;
    QAction *helpContentsAction = nullptr, *howToUseAction = nullptr, *aboutAction = nullptr;
    QMenu *fileMenu = nullptr, *numbersMenu = nullptr, *statisticsMenu = nullptr;
    QMenu *setsMenu = nullptr, *drawMenu = nullptr, *drawCountMenu = nullptr;
    QMenu *winsMenu = nullptr, *helpMenu = nullptr;

    int exportRevealCounter() const { return m_exportReveal; }
    bool closed() const { return m_closed; }

signals:
    // "&O programie": the program shows the box, which it makes on first use.
    void aboutRequested();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildControls();
    void buildMenus();
    // How the parts of the window reach each other, in one place.
    void connectParts();
    QToolButton *toolButton(const char *name, const QString &hint, const QIcon &icon, int x);
    void updateFileCommands();
    // Saves each unwritten list; the files that failed. At the close every
    // failure is reported, before that only the first of a run of failures.
    QStringList writeUnwritten(bool atClose);
    void tell(const QString &text, bool isError);
    // Where the copies made before the last writes went, for the user.
    void tellNewBackups();
    // Shows the reports held back while a box, prompt or menu was open.
    void showHeldReports(bool now);
    void offerAnotherFolder(const QStringList &failed);

    Shell &m_shell;
    int m_exportReveal = 0;
    bool m_closed = false;
    bool m_closeWhenSearchEnds = false;
    bool m_activatedOnce = false;
    bool m_activateOnReturn = false;
    bool m_resultsFailureShown = false;
    bool m_setsFailureShown = false;
    bool m_dataLost = false;
    struct HeldReport {
        QString text;
        bool isError;
    };
    QList<HeldReport> m_heldReports;
    QTimer *m_heldReportTimer = nullptr;
};
