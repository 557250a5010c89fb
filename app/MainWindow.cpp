#include "app/MainWindow.h"

#include "shell/Contrast.h"
#include "shell/Fonts.h"
#include "shell/Icons.h"
#include "app/ImportExport.h"
#include "app/model/StartUp.h"
#include "shell/Placement.h"
#include "shell/ProgramIcon.h"
#include "shell/Shell.h"
#include "board/Entry.h"
#include "board/NumberBoard.h"
#include "board/OwnSets.h"
#include "calendar/DayView.h"
#include "calendar/DatePicker.h"
#include "generator/DrawCommands.h"
#include "stats/AnalysisPanel.h"
#include "store/DataFiles.h"
#include "store/SafeFile.h"
#include "winnings/HitBar.h"
#include "winnings/WinSearch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {

// The export cell's caption, each byte raised by 7 so that it is not plain in the program file.
constexpr unsigned char ExportRevealCaption[20] = {97,  108, 117, 123, 104, 121, 118, 39, 52, 39,
                                                   126, 108, 121, 122, 113, 104, 39,  56, 53, 55};
constexpr int ExportRevealCaptionOffset = 7;

QString exportRevealCaption()
{
    QByteArray bytes;
    for (unsigned char c : ExportRevealCaption)
        bytes.append(char(c - ExportRevealCaptionOffset));
    return DataFiles::fromWindows1250(bytes);
}

QToolButton *toolButton(QWidget *bar, const char *name, const QString &hint, const QIcon &icon)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint); // the picture alone says nothing to a screen reader
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

constexpr int ClientWidth = 461;
constexpr int ClientHeight = 296;
constexpr int TopBar = 41;

} // namespace

MainWindow::MainWindow(Shell &shell) : QMainWindow(nullptr), m_shell(shell)
{
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Zentaro"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
    setAcceptDrops(true);
    shell.mainWindow = this;
    buildControls();
    buildMenus();
    connectParts();
    // The window keeps its size: no maximising, no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName("Timer2");
    m_refreshTimer->setInterval(200);
    connect(m_refreshTimer, &QTimer::timeout, this, &MainWindow::refreshStatusAndCommands);

    // Changes are written a short while after the last one, not only at the
    // close: a lost display, a crash or a power cut loses seconds, not a session.
    m_writeTimer = new QTimer(this);
    m_writeTimer->setObjectName("writeTimer");
    m_writeTimer->setSingleShot(true);
    m_writeTimer->setInterval(WriteDelayMs);
    connect(m_writeTimer, &QTimer::timeout, this, &MainWindow::writeChanges);
    // A report of the timed write must not take the keys the user types into
    // a prompt, nor close unread with its Enter: it waits for the prompt.
    m_heldReportTimer = new QTimer(this);
    m_heldReportTimer->setSingleShot(true);
    m_heldReportTimer->setInterval(200);
    connect(m_heldReportTimer, &QTimer::timeout, this, [this] { showHeldReports(false); });
    shell.store.onChange = [this] {
        if (!m_closed)
            m_writeTimer->start();
    };

    // Esc asks a running search to stop.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { m_shell.interruptRequested = true; });
}

MainWindow::~MainWindow()
{
    m_shell.store.onChange = nullptr;
}

void MainWindow::setDrawWindows(OnDemand<DrawParameters> *drawParams, OnDemand<DrawnNumbers> *drawnNumbers)
{
    m_drawCommands->setWindows(drawParams, drawnNumbers);
}

void MainWindow::searchDrawnSet(const QList<int> &numbersInDrawOrder)
{
    m_winSearch->searchDrawnSet(numbersInDrawOrder);
}

void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName("ClientArea");
    central->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(central);
    buildTopBar(central);
    buildLowerBars(central);
    // Before the parts below add their own: the analysis panel has names of its own.
    placeAll(central, {
                          {"Panel1", QRect(0, 0, ClientWidth, TopBar)},
                          {"Panel4", QRect(0, 0, 240, 41)},
                          {"SpeedButton7", QRect(242, 8, 24, 25)},
                          {"SpeedButton2", QRect(267, 8, 24, 25)},
                          {"SpeedButton3", QRect(292, 8, 24, 25)},
                          {"SpeedButton4", QRect(317, 8, 24, 25)},
                          {"SpeedButton5", QRect(342, 8, 24, 25)},
                          {"SpeedButton6", QRect(367, 8, 24, 25)},
                          {"BitBtn1", QRect(393, 8, 66, 25)},
                          {"Panel2", QRect(QPoint(0, TopBar), m_board->size())},
                          {"Panel3", QRect(0, 241, ClientWidth, 32)},
                          {"Label7", QRect(334, 0, 125, 32)},
                          {"Panel11", QRect(0, 274, ClientWidth, 22)},
                          {"Label11", QRect(4, 0, 450, 22)},
                      });
    buildParts(central);

    if (m_shell.dialogs().interactive())
        m_shell.datePicker = [this](const QDate &start) { return pickDate(m_shell, start, this); };
    // The pop-up's own shortcuts (Ctrl+W, Ctrl+V) work on the whole window.
    addAction(m_entry->deleteResultsPopupAction());
    addAction(m_entry->pasteResultsAction());

    m_ownSets->listWidget()->setFocus();
    setFocusProxy(m_ownSets->listWidget());
}

// The date area, the number board and the tool bar's buttons.
void MainWindow::buildTopBar(QWidget *central)
{
    auto *topPanel = new QWidget(central);
    topPanel->setObjectName("Panel1");
    m_board = new NumberBoard(central);
    m_dayView = new DayView(m_shell, topPanel);

    m_newDataButton = toolButton(topPanel, "SpeedButton7", QStringLiteral("Nowe dane"), Icons::newData());
    m_saveResultsButton =
        toolButton(topPanel, "SpeedButton2", QStringLiteral("Zapisz wyniki losowania"), Icons::saveResults());
    m_saveSetButton =
        toolButton(topPanel, "SpeedButton3", QStringLiteral("Zapisz typowanie"), Icons::saveSet());
    m_analysisButton =
        toolButton(topPanel, "SpeedButton4", QStringLiteral("Analizy statystyczne"), Icons::statistics());
    m_drawButton = toolButton(topPanel, "SpeedButton5", QStringLiteral("Losuj liczby"), Icons::draw());
    m_searchWinsButton =
        toolButton(topPanel, "SpeedButton6", QStringLiteral("Szukaj wygranych"), Icons::search());
    for (QToolButton *b : {m_saveResultsButton, m_saveSetButton, m_searchWinsButton})
        b->setEnabled(false);
    m_exitButton = new QPushButton(Icons::exit(), QStringLiteral("&Koniec"), topPanel);
    m_exitButton->setObjectName("BitBtn1");
    m_exitButton->setToolTip(QStringLiteral("Wyjście z programu"));
    m_exitButton->setFocusPolicy(Qt::NoFocus);
}

// The lower bar (the hit bar and the export's hidden cell) and the status bar.
void MainWindow::buildLowerBars(QWidget *central)
{
    auto *lowerPanel = new QWidget(central);
    lowerPanel->setObjectName("Panel3");
    m_hitBar = new HitBar(m_shell.prizes, lowerPanel);
    // Wide enough for the caption.
    m_exportRevealLabel = HitBar::barLabel("Label7", lowerPanel);
    m_exportRevealLabel->installEventFilter(this);

    auto *statusPanel = new QWidget(central);
    statusPanel->setObjectName("Panel11");
    m_statusLabel = new QLabel(statusPanel);
    m_statusLabel->setObjectName("Label11");
    m_statusLabel->setTextFormat(Qt::PlainText);
    QFont sf = layoutFont(QStringLiteral("Arial CE"));
    sf.setPixelSize(StatusLine::TextPixels);
    m_statusLabel->setFont(sf);
    // Purple, or as near to it as a dark desktop theme lets it be read.
    m_statusLabel->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(Contrast::readableOn(QColor(128, 0, 128), m_statusLabel->palette().color(QPalette::Window))
                     .name()));
}

// The parts that bring their own controls: entry mode, the own sets, the
// win search, the analysis panel and the draw commands.
void MainWindow::buildParts(QWidget *central)
{
    m_entry = new Entry(m_shell, *m_board, m_dayView);
    m_ownSets = new OwnSets(m_shell, *m_board, *m_entry, central);
    buildBoardPopupMenu();
    m_winSearch = new WinSearch(m_shell, this);
    m_ownSets->popupMenu()->addAction(m_winSearch->searchWinsPopupAction());
    m_analysis = new AnalysisPanel(m_shell, central);
    m_analysis->setGeometry(241, TopBar, ClientWidth - 241, 200);
    m_analysis->raise();
    m_boardPopupMenu->addAction(m_analysis->clearHintsPopupAction());
    m_drawCommands = new DrawCommands(m_shell, nullptr, nullptr, this);
}

void MainWindow::buildBoardPopupMenu()
{
    m_boardPopupMenu = new QMenu(this);
    m_boardPopupMenu->setObjectName("PopupMenu2");
    m_boardPopupMenu->setProperty("helpTopic", HelpTopic::PopupMenus);
    m_boardPopupMenu->addAction(m_entry->newDataPopupAction());
    m_boardPopupMenu->addAction(m_entry->pasteResultsAction());
    m_boardPopupMenu->addAction(m_entry->deleteResultsPopupAction());
    m_boardPopupMenu->addSeparator();
}

void MainWindow::connectParts()
{
    connectToolButtons();
    connectEntry();
    connectDayAndSets();
    connectSearchAndAnalysis();
}

// Each button of the tool bar starts a part's command.
void MainWindow::connectToolButtons()
{
    connect(m_newDataButton, &QToolButton::clicked, m_entry, &Entry::startNewData);
    connect(m_saveResultsButton, &QToolButton::clicked, m_entry, &Entry::saveResults);
    connect(m_saveSetButton, &QToolButton::clicked, m_ownSets, &OwnSets::saveSet);
    connect(m_analysisButton, &QToolButton::clicked, m_analysis->analysisParametersAction(),
            &QAction::trigger);
    connect(m_drawButton, &QToolButton::clicked, m_drawCommands, &DrawCommands::runDraw);
    connect(m_searchWinsButton, &QToolButton::clicked, this,
            [this] { m_winSearch->searchOwnSets(m_ownSets->selection()); });
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
}

// Entry mode: the board takes clicks and its count shows in the hit bar; new
// data empties the board, leaves no set current and closes the analysis panel.
void MainWindow::connectEntry()
{
    connect(m_entry, &Entry::entryModeChanged, m_analysis, &AnalysisPanel::setEntryMode);
    connect(m_board, &NumberBoard::numberToggled, m_entry, &Entry::numberToggled);
    connect(m_board, &NumberBoard::popupMenuRequested, m_boardPopupMenu,
            [this](const QPoint &at) { m_boardPopupMenu->popup(at); });
    connect(m_entry, &Entry::entryModeChanged, m_board, &NumberBoard::setEditable);
    connect(m_entry, &Entry::entryModeChanged, m_newDataButton, [this](bool on) {
        if (!on)
            m_newDataButton->setEnabled(true);
    });
    connect(m_entry, &Entry::pressedCountChanged, m_hitBar, [this](int count) {
        m_saveResultsButton->setEnabled(count == 20);
        m_saveSetButton->setEnabled(count >= 1 && count <= 10);
        m_hitBar->showCount(count);
    });
    connect(m_entry, &Entry::newDataCancelled, this, [this] {
        m_saveResultsButton->setEnabled(false);
        m_saveSetButton->setEnabled(false);
    });
    connect(m_entry, &Entry::countCleared, m_hitBar, &HitBar::clearCount);
    connect(m_entry, &Entry::newDataStarted, m_board, &NumberBoard::clearBoard);
    connect(m_entry, &Entry::newDataStarted, m_hitBar, &HitBar::clear);
    connect(m_entry, &Entry::newDataStarted, m_ownSets, &OwnSets::makeNoSetCurrent);
    connect(m_entry, &Entry::newDataStarted, this, [this] {
        m_searchWinsButton->setEnabled(m_ownSets->mode() == SelectionMode::All);
        if (!m_analysis->isHidden())
            m_analysis->closePanel();
    });
    connect(m_entry, &Entry::dayRedisplayRequested, m_dayView, &DayView::showDay);
    connect(m_entry, &Entry::resultDeleted, m_board, &NumberBoard::releaseAll);
    connect(m_entry, &Entry::numbersPasted, m_board, &NumberBoard::showDraw);
}

// The day shown goes onto the board with the current set's hits, and the
// entry follows it; the current set shows its hits in the hit bar and its
// numbers red on the board.
void MainWindow::connectDayAndSets()
{
    connect(m_dayView, &DayView::dayShown, m_board, [this](const QDate &, const QByteArray &drawn) {
        m_hitBar->clearHits();
        m_board->showDraw(drawn);
        if (!drawn.isEmpty() && m_ownSets->hasCurrent())
            m_ownSets->showHits();
    });
    connect(m_dayView, &DayView::dayShown, m_entry, &Entry::followDay);
    connect(m_ownSets, &OwnSets::setShown, m_board, [this](const QByteArray &numbers) {
        m_board->markSet(numbers);
        m_hitBar->showSetHits(m_board->hitsOf(numbers), int(numbers.size()));
    });
    connect(m_ownSets, &OwnSets::hitsCleared, m_hitBar, &HitBar::clear);
    connect(m_ownSets, &OwnSets::hitsCleared, m_board, &NumberBoard::allCaptionsBlack);
    connect(m_ownSets, &OwnSets::countCleared, m_hitBar, &HitBar::clearCount);
    connect(m_ownSets, &OwnSets::searchableChanged, m_searchWinsButton, &QWidget::setEnabled);
    connect(m_ownSets, &OwnSets::setSaved, m_entry, &Entry::endEntryMode);
    connect(m_ownSets, &OwnSets::setSaved, m_dayView, &DayView::showDay);
}

// The win search reads the set list when asked, follows the current set,
// opens the panel for its span, and a close asked during a search waits for
// its end. The analysis panel ends new data, resets the set list, writes the
// board's hints and gives the new-data button back when it closes; the draw
// commands open it, or run the analysis a first draw needs.
void MainWindow::connectSearchAndAnalysis()
{
    connect(m_winSearch, &WinSearch::ownSetsSearchRequested, this,
            [this] { m_winSearch->searchOwnSets(m_ownSets->selection()); });
    connect(m_winSearch, &WinSearch::setBalancesRequested, this,
            [this] { m_winSearch->showSetBalances(m_ownSets->selection()); });
    connect(m_winSearch, &WinSearch::oddsRequested, this,
            [this] { m_winSearch->showOdds(m_ownSets->currentName()); });
    connect(m_ownSets, &OwnSets::currentSetChanged, m_winSearch,
            [this] { m_winSearch->followCurrentSet(m_ownSets->currentName()); });
    connect(m_winSearch, &WinSearch::spanPanelRequested, m_analysis, &AnalysisPanel::openPanel);
    connect(m_winSearch, &WinSearch::searchEnded, this, [this] {
        if (m_closeWhenSearchEnds)
            QTimer::singleShot(0, this, &QWidget::close);
    });

    connect(m_analysis, &AnalysisPanel::entryCancelRequested, m_entry, &Entry::cancelNewData);
    connect(m_analysis, &AnalysisPanel::setListResetRequested, m_ownSets, &OwnSets::resetForAnalysis);
    connect(m_analysis, &AnalysisPanel::boardHintRequested, m_board, &NumberBoard::setHint);
    connect(m_analysis, &AnalysisPanel::newDataEnableRequested, m_newDataButton,
            [this] { m_newDataButton->setEnabled(true); });

    connect(m_drawCommands, &DrawCommands::analysisPanelRequested, m_analysis, &AnalysisPanel::openPanel);
    connect(m_drawCommands, &DrawCommands::panelForDrawRequested, m_analysis,
            &AnalysisPanel::showWithoutOutputChoices);
    connect(m_drawCommands, &DrawCommands::analysisRequested, m_analysis, &AnalysisPanel::runAnalysis);
}

namespace {

// Fills a menu from a list: an action, a submenu, or a separator (nullptr).
void fillMenu(QMenu *menu, std::initializer_list<QObject *> items)
{
    for (QObject *item : items) {
        if (!item)
            menu->addSeparator();
        else if (auto *sub = qobject_cast<QMenu *>(item))
            menu->addMenu(sub);
        else
            menu->addAction(static_cast<QAction *>(item));
    }
}

} // namespace

QMenu *MainWindow::addMainMenu(const char *name, const QString &title, int topic)
{
    QMenu *m = menuBar()->addMenu(title);
    if (topic)
        m->setProperty("helpTopic", topic);
    m->installEventFilter(this);
    m->setObjectName(QLatin1String(name));
    return m;
}

QMenu *MainWindow::subMenu(const char *name, const QString &title, QMenu *parent)
{
    auto *m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    m->setProperty("helpTopic", HelpTopic::MainMenu);
    m->installEventFilter(this);
    return m;
}

void MainWindow::buildOwnActions()
{
    auto make = [this](const char *name, const QString &text, const QKeySequence &key = {},
                       int topic = HelpTopic::MainMenu) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        if (topic)
            a->setProperty("helpTopic", topic);
        return a;
    };
    m_importResultsAction = make("Importuj1", QStringLiteral("&Importuj wyniki..."));
    m_exportResultsAction = make("Exportuj1", QStringLiteral("&Exportuj wyniki..."));
    m_exportResultsAction->setVisible(false);
    m_exportResultsAction->setEnabled(false);
    m_printerSetupAction = make("Ustawdruk1", QStringLiteral("&Ustaw druk..."));
    m_exitAction = make("Koniec1", QStringLiteral("&Koniec"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(m_importResultsAction, &QAction::triggered, this, [this] { importFile(QString()); });
    connect(m_exportResultsAction, &QAction::triggered, this, [this] { exportResults(m_shell); });
    connect(m_printerSetupAction, &QAction::triggered, this,
            [this] { m_shell.dialogs().setUpPrinter(m_shell.printing.printer(), this); });
    connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

    // F1 asks for the help of the element in use (below); the menu item itself
    // always opens the contents, so its key is only shown beside it.
    m_helpContentsAction = make("Zawartosc1", QStringLiteral("&Zawartość\tF1"), {}, 0);
    m_howToUseAction = make("Jakkorzystac1", QStringLiteral("&Jak korzystać"), {}, 8);
    m_aboutAction = make("Oprogramie1", QStringLiteral("&O programie"));
    connect(m_helpContentsAction, &QAction::triggered, this,
            [this] { m_shell.showHelp(HelpTopic::Contents); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &MainWindow::helpForFocus);
    connect(m_howToUseAction, &QAction::triggered, this, [this] { m_shell.showHelp(HelpTopic::HowToUse); });
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::aboutRequested);
}

void MainWindow::buildMenus()
{
    buildOwnActions();
    // The parts' items of the main menu take its help; "&Nowe dane", the
    // count items and "S&zanse..." keep their own.
    const QList<QAction *> drawModes = m_drawCommands->modeActions(), setModes = m_ownSets->modeActions(),
                           scopes = m_winSearch->scopeActions();
    for (QAction *a : QList<QAction *>{m_entry->saveResultsAction(), m_ownSets->saveSetAction(),
                                       m_entry->deleteResultsAction(), m_analysis->clearHintsAction(),
                                       m_analysis->analysisParametersAction(), m_analysis->analyseAction(),
                                       m_analysis->cancelAction(), m_analysis->chartAction(),
                                       m_dayView->calendarMenuAction(), m_ownSets->deleteSetAction(),
                                       m_ownSets->renameSetAction(), m_drawCommands->drawAction(),
                                       m_winSearch->searchWinsAction()}
                          + setModes + drawModes + scopes)
        a->setProperty("helpTopic", HelpTopic::MainMenu);
    m_winSearch->oddsAction()->setProperty("helpTopic", HelpTopic::Odds);
    m_winSearch->setBalancesAction()->setProperty("helpTopic", HelpTopic::SetBalances);

    QMenu *fileMenu = addMainMenu("Pliki1", QStringLiteral("&Pliki"));
    fillMenu(fileMenu, {m_importResultsAction, m_exportResultsAction, nullptr, m_printerSetupAction, nullptr,
                        m_exitAction});
    // Right when the menu opens, not up to a tick later.
    connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::updateFileCommands);

    QMenu *numbersMenu = addMainMenu("Liczby1", QStringLiteral("Licz&by"));
    QMenu *statisticsMenu = subMenu("Statystyka1", QStringLiteral("&Statystyka"), numbersMenu);
    fillMenu(statisticsMenu, {m_analysis->analysisParametersAction(), nullptr, m_analysis->analyseAction(),
                              m_analysis->cancelAction(), m_analysis->chartAction()});
    // "&Kalendarz..." last, so that the items before keep their places.
    fillMenu(numbersMenu, {m_entry->newDataAction(), m_entry->saveResultsAction(), m_ownSets->saveSetAction(),
                           nullptr, m_entry->deleteResultsAction(), m_analysis->clearHintsAction(), nullptr,
                           statisticsMenu, nullptr, m_dayView->calendarMenuAction()});

    QMenu *setsMenu = addMainMenu("Typowania1", QStringLiteral("&Typowania"));
    fillMenu(setsMenu, {setModes[0], setModes[1], setModes[2], nullptr, m_ownSets->deleteSetAction(),
                        m_ownSets->renameSetAction()});

    QMenu *drawMenu = addMainMenu("Losowanie1", QStringLiteral("&Losowanie"));
    QMenu *drawCountMenu = subMenu("Iloscliczb1", QStringLiteral("&Ilość liczb"), drawMenu);
    drawCountMenu->addActions(m_drawCommands->countActions());
    fillMenu(drawMenu,
             {drawModes[0], drawModes[1], nullptr, drawCountMenu, nullptr, m_drawCommands->drawAction()});

    fillMenu(addMainMenu("Wygrane1", QStringLiteral("Wyg&rane")),
             {scopes[0], scopes[1], scopes[2], nullptr, m_winSearch->searchWinsAction(),
              m_winSearch->setBalancesAction(), nullptr, m_winSearch->oddsAction()});
    fillMenu(addMainMenu("Pomoc1", QStringLiteral("Pomo&c"), 0),
             {m_helpContentsAction, m_howToUseAction, nullptr, m_aboutAction});

    for (QMenu *m : {m_dayView->popupMenu(), m_boardPopupMenu, m_ownSets->popupMenu()}) {
        m->setProperty("itemsHelpTopic", HelpTopic::PopupMenus);
        m->installEventFilter(this);
    }
}

bool MainWindow::startUp()
{
    m_shell.dataChanged = false;
    m_shell.status.current = Status::AwaitingCommand;
    QDir::setCurrent(m_shell.dataDir);
    m_exportReveal = 0;

    ProgramFolders folders;
    folders.data = m_shell.dataDir;
    folders.share = m_shell.shareDir;
    folders.dataFault = m_shell.dataFault;
    const StartUpOutcome outcome = startUpChecks(m_shell.store, folders, m_shell.now());
    if (!outcome.helpAvailable) {
        m_helpContentsAction->setEnabled(false);
        m_howToUseAction->setEnabled(false);
        m_shell.helpAvailable = false;
    }
    if (outcome.goOn) {
        m_shell.analysis.spanStart = firstDrawDay();
        m_shell.analysis.spanEnd = m_shell.today();
        m_shell.numbersToDraw = 10;
        m_ownSets->rebuildList();
    }
    for (const QString &message : outcome.messages)
        m_shell.dialogs().showError(message);
    if (!outcome.goOn)
        return false;

    m_dayView->showInitialDay();
    m_exportRevealLabel->setText(exportRevealCaption());
    refreshStatusAndCommands();
    m_refreshTimer->start();
    return true;
}

void MainWindow::runActivationSteps()
{
    m_shell.status.current = Status::AwaitingCommand;
    if (m_shell.setsReloadNeeded)
        m_ownSets->rebuildList();
    m_ownSets->refreshSetList();
}

void MainWindow::shutDown()
{
    if (m_closed)
        return;
    m_closed = true;
    m_refreshTimer->stop();
    m_writeTimer->stop();
    m_heldReportTimer->stop();
    // A copy kept by a voided day's write is told even when nothing else is written.
    tellNewBackups();
    showHeldReports(true);
    if (!m_shell.dataChanged && !m_shell.store.noDrawUnwritten())
        return;
    const QStringList failed = writeUnwritten(true);
    if (!failed.isEmpty())
        offerAnotherFolder(failed);
}

void MainWindow::writeChanges()
{
    m_writeTimer->stop();
    writeUnwritten(false);
}

QStringList MainWindow::writeUnwritten(bool atClose)
{
    DataStore &store = m_shell.store;
    QStringList failed;
    const auto write = [&](const char *file, bool unwritten, bool (DataStore::*save)(), bool *failureShown) {
        if (!unwritten)
            return;
        const QString name = QString::fromLatin1(file);
        if ((store.*save)()) {
            if (failureShown)
                *failureShown = false;
            return;
        }
        failed.append(name);
        if (atClose || (failureShown && !*failureShown))
            tell(Dialogs::writeErrorText(name, store.writeFailure(name)), true);
        if (failureShown)
            *failureShown = true;
    };
    write(DataStore::ResultsFile, store.resultsUnwritten(), &DataStore::saveResults, &m_resultsFailureShown);
    write(DataStore::SetsFile, store.setsUnwritten(), &DataStore::saveSets, &m_setsFailureShown);
    // A voided day whose write failed was reported by its own command; the
    // close tries it again.
    if (atClose)
        write(DataStore::NoDrawFile, store.noDrawUnwritten(), &DataStore::saveNoDrawDates, nullptr);
    tellNewBackups();
    showHeldReports(atClose);
    return failed;
}

void MainWindow::tellNewBackups()
{
    for (const DataStore::Backup &b : m_shell.store.takeNewBackups())
        tell(b.kind == DataStore::Backup::Unread
                 ? QStringLiteral("Plik %1 nie został wczytany w całości. Zanim zapisano go na nowo, "
                                  "jego poprzednią treść zachowano w pliku %2.")
                       .arg(b.fileName, QDir::toNativeSeparators(b.path))
                 : QStringLiteral("Plik %1 został zmieniony przez inny program podczas pracy Zentaro. "
                                  "Tamtą wersję zachowano w pliku %2, a w pliku %1 zapisano dane programu.")
                       .arg(b.fileName, QDir::toNativeSeparators(b.path)),
             false);
}

void MainWindow::tell(const QString &text, bool isError)
{
    m_heldReports.append(HeldReport{text, isError});
}

void MainWindow::showHeldReports(bool now)
{
    // A box, a prompt or a menu is open while its own loop runs.
    const bool busy = QApplication::activeModalWidget() || QApplication::activePopupWidget()
                      || QThread::currentThread()->loopLevel() > 1;
    if (!now && busy) {
        if (!m_heldReports.isEmpty())
            m_heldReportTimer->start();
        return;
    }
    while (!m_heldReports.isEmpty()) {
        const HeldReport r = m_heldReports.takeFirst();
        if (r.isError)
            m_shell.dialogs().showError(r.text);
        else
            m_shell.dialogs().showInfo(r.text);
    }
}

void MainWindow::offerAnotherFolder(const QStringList &failed)
{
    // The lists are in memory only: rather than lose them, they may go to a
    // folder that takes files, and be copied back once the data folder does.
    for (;;) {
        if (!m_shell.dialogs().askConfirm(QStringLiteral("Nie zapisano pliku %1. Zmiany zostaną utracone.\n"
                                                         "Zapisać niezapisane dane w innym katalogu?")
                                              .arg(failed.join(QStringLiteral(", "))))) {
            m_dataLost = true;
            return;
        }
        const QString folder =
            m_shell.dialogs().existingFolder(QStringLiteral("Katalog na niezapisane dane"), QDir::homePath());
        if (folder.isEmpty())
            continue;
        QString why;
        QStringList written;
        if (m_shell.store.saveUnwrittenInto(folder, &why, &written)) {
            // A list from a file that did not load whole holds only what was
            // read: copied back, it would replace the whole file by a part.
            QStringList partial;
            for (const QString &name : std::as_const(written))
                if (!m_shell.store.loadedWhole(name))
                    partial.append(name);
            QString text = QStringLiteral("Niezapisane dane zapisano w katalogu %1 (%2).")
                               .arg(QDir::toNativeSeparators(folder), written.join(QStringLiteral(", ")));
            if (partial.isEmpty())
                text += QStringLiteral(" Po zamknięciu programu skopiuj je do katalogu danych (%1).")
                            .arg(QDir::toNativeSeparators(m_shell.dataDir));
            else
                text +=
                    QStringLiteral(" Plik %1 nie został wczytany w całości: zapisano tylko wczytaną część "
                                   "ze zmianami, więc nie zastępuj nim oryginału.")
                        .arg(partial.join(QStringLiteral(", ")));
            m_shell.dialogs().showInfo(text);
            return;
        }
        m_shell.dialogs().showWriteError(QString(), why);
    }
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // A running search is stopped at its next record; the close follows once
    // it has ended, so that nothing runs on after the data was written.
    if (m_winSearch->searching()) {
        m_shell.interruptRequested = true;
        m_closeWhenSearchEnds = true;
        e->ignore();
        return;
    }
    shutDown();
    e->accept();
    // The lists are written: the wins tables go now, in one pass that leaves
    // the window system nothing to redraw (thousands of them after a search
    // of every set).
    m_winSearch->destroyWindows();
    // The quit closes every visible window and gives up at the first that
    // refuses; the tool windows refuse a close and only hide. Hidden first,
    // none is left on screen to keep the program running, and the quit has
    // nothing to close: closing them one by one, Qt looks through every
    // window after each.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->hide();
    QApplication::quit();
}

void MainWindow::refreshStatusAndCommands()
{
    m_shell.status.putInto(m_statusLabel);
    const bool entryOn = m_entry->entryMode();
    m_newDataButton->setEnabled(!entryOn);
    m_saveResultsButton->setEnabled(m_entry->canSaveResults());
    m_saveSetButton->setEnabled(m_entry->canSaveSet());
    m_entry->refreshCommands();
    m_ownSets->refreshCommands();
    m_winSearch->setSearchEnabled(m_searchWinsButton->isEnabled());
    m_ownSets->setListEnabled(m_analysis->isHidden());
    updateFileCommands();
}

// An import would change the results under the numbers being entered (and
// show another day's on the board): import and export wait until entry ends.
void MainWindow::updateFileCommands()
{
    const bool entryOn = m_entry->entryMode();
    m_importResultsAction->setEnabled(!entryOn);
    m_exportResultsAction->setEnabled(m_exportResultsAction->isVisible() && !entryOn);
}

// An empty path asks for the file.
void MainWindow::importFile(const QString &path)
{
    const auto showDay = [this] { m_dayView->showDay(); };
    if (path.isEmpty())
        importResults(m_shell, showDay);
    else
        importResultsFile(m_shell, path, showDay);
}

QString MainWindow::droppedImportFile(const QMimeData *dragged)
{
    updateFileCommands();
    if (!m_importResultsAction->isEnabled() || !dragged->hasUrls() || dragged->urls().size() != 1)
        return {};
    const QString path = dragged->urls().first().toLocalFile();
    return isZtrFileName(path) ? path : QString();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (!droppedImportFile(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *e)
{
    const QString path = droppedImportFile(e->mimeData());
    if (path.isEmpty())
        return;
    e->acceptProposedAction();
    // After the drop has ended: the import's boxes must not hold the program
    // the file came from.
    QTimer::singleShot(0, this, [this, path] { importFile(path); });
}

void MainWindow::countExportRevealPress(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        ++m_exportReveal;
    if (m_exportReveal == 7)
        m_exportResultsAction->setVisible(true);
    updateFileCommands();
    if (m_exportReveal > 7)
        m_exportReveal = 0;
}

void MainWindow::helpForFocus()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant topic = w->property("helpTopic");
        if (topic.isValid()) {
            m_shell.showHelp(topic.toInt());
            return;
        }
        if (w->isWindow())
            break;
    }
    m_shell.showHelp(HelpTopic::Contents);
}

bool MainWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowDeactivate) {
        // Returning from another window of the program runs the activation
        // steps; returning from a modal dialog or box of a command does not.
        QWidget *to = QApplication::activeWindow();
        m_activateOnReturn =
            to && to != this && !QApplication::activeModalWidget() && to->windowModality() == Qt::NonModal;
    } else if (e->type() == QEvent::WindowActivate) {
        if (!m_activatedOnce || m_activateOnReturn)
            runActivationSteps();
        m_activatedOnce = true;
        m_activateOnReturn = false;
    }
    return QMainWindow::event(e);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The second of two quick presses comes as a double click: it counts too.
    if (watched == m_exportRevealLabel
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        countExportRevealPress(static_cast<QMouseEvent *>(e)->button());
        return false;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1) {
        if (auto *m = qobject_cast<QMenu *>(watched)) {
            // The highlighted item's topic; a submenu's own; the pop-up menus
            // lend theirs to their items; anything else opens the contents.
            QAction *a = m->activeAction();
            QVariant topic;
            if (a && a->menu())
                topic = a->menu()->property("helpTopic");
            else if (a)
                topic = a->property("helpTopic");
            else
                topic = m->property("helpTopic");
            if (!topic.isValid())
                topic = m->property("itemsHelpTopic");
            m_shell.showHelp(topic.isValid() ? topic.toInt() : HelpTopic::Contents);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
