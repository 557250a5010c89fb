#include "app/MainWindow.h"

#include "shell/Fonts.h"
#include "shell/Icons.h"
#include "app/ImportExport.h"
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
#include "winnings/WinSearch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace {

// Label7's caption, each byte raised by 7 so that it is not plain in the program file.
constexpr unsigned char Label7Caption[20] = {97, 108, 117, 123, 104, 121, 118, 39, 52, 39,
                                             126, 108, 121, 122, 113, 104, 39, 56, 53, 55};
constexpr int Label7Offset = 7;

QString decodeLabel7()
{
    QByteArray bytes;
    for (unsigned char c : Label7Caption)
        bytes.append(char(c - Label7Offset));
    return DataFiles::fromWindows1250(bytes);
}

QLabel *barLabel(const char *name, QWidget *parent, int x, int width)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    QFont f = LayoutFont(QStringLiteral("Arial CE"));
    f.setPixelSize(13);
    l->setFont(f);
    l->setStyleSheet("color: navy;");
    l->setGeometry(x, 0, width, 32);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

constexpr int ClientWidth = 461;
constexpr int ClientHeight = 296;
constexpr int TopBar = 41;

} // namespace

MainWindow::MainWindow(Shell &shell) : QMainWindow(nullptr), m_shell(shell)
{
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Zentaro"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    shell.mainWindow = this;
    buildControls();
    buildMenus();
    // The window keeps its size: no maximising, no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(200);
    connect(Timer2, &QTimer::timeout, this, &MainWindow::Timer2Timer);

    // Changes are written a short while after the last one, not only at the
    // close: a lost display, a crash or a power cut loses seconds, not a session.
    writeTimer = new QTimer(this);
    writeTimer->setObjectName("writeTimer");
    writeTimer->setSingleShot(true);
    writeTimer->setInterval(WriteDelayMs);
    connect(writeTimer, &QTimer::timeout, this, &MainWindow::WriteChanges);
    shell.store.onChange = [this] {
        if (!m_closed)
            writeTimer->start();
    };

    // Esc asks a running search to stop.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { m_shell.InterruptRequested = true; });
}

MainWindow::~MainWindow()
{
    m_shell.store.onChange = nullptr;
}

QToolButton *MainWindow::toolButton(const char *name, const QString &hint, const QIcon &icon, int x)
{
    auto *b = new QToolButton(Panel1);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(x, 8, 24, 25);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName("ClientArea");
    central->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(central);

    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, ClientWidth, TopBar);

    board = new NumberBoard(central);
    board->move(0, TopBar);

    dayView = new DayView(m_shell, *board, Panel1);
    dayView->move(0, 0);

    SpeedButton7 = toolButton("SpeedButton7", QStringLiteral("Nowe dane"), Icons::NewData(), 242);
    SpeedButton2 = toolButton("SpeedButton2", QStringLiteral("Zapisz wyniki losowania"), Icons::SaveResults(), 267);
    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("Zapisz typowanie"), Icons::SaveSet(), 292);
    SpeedButton4 = toolButton("SpeedButton4", QStringLiteral("Analizy statystyczne"), Icons::Statistics(), 317);
    SpeedButton5 = toolButton("SpeedButton5", QStringLiteral("Losuj liczby"), Icons::Draw(), 342);
    SpeedButton6 = toolButton("SpeedButton6", QStringLiteral("Szukaj wygranych"), Icons::Search(), 367);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    SpeedButton6->setEnabled(false);
    dayView->calendarButton->setIcon(Icons::Calendar());
    BitBtn1 = new QPushButton(Icons::Exit(), QStringLiteral("&Koniec"), Panel1);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Wyjście z programu"));
    BitBtn1->setGeometry(393, 8, 66, 25);
    BitBtn1->setFocusPolicy(Qt::NoFocus);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);


    Panel3 = new QWidget(central);
    Panel3->setObjectName("Panel3");
    Panel3->setGeometry(0, 241, ClientWidth, 32);
    // Each cell holds its widest text whole: "Trafionych : 10",
    // "Wygrana : 100 000x", "Ilość liczb : 80" and the caption.
    Label3 = barLabel("Label3", Panel3, 2, 100);
    Label4 = barLabel("Label4", Panel3, 104, 130);
    Label5 = barLabel("Label5", Panel3, 236, 96);
    Label7 = barLabel("Label7", Panel3, 334, 125);
    Label7->installEventFilter(this);

    Panel11 = new QWidget(central);
    Panel11->setObjectName("Panel11");
    Panel11->setGeometry(0, 274, ClientWidth, 22);
    Label11 = new QLabel(Panel11);
    Label11->setObjectName("Label11");
    Label11->setTextFormat(Qt::PlainText);
    Label11->setGeometry(4, 0, 450, 22);
    QFont sf = LayoutFont(QStringLiteral("Arial CE"));
    sf.setPixelSize(16);
    Label11->setFont(sf);
    Label11->setStyleSheet("color: purple;");

    entry = new Entry(m_shell, *board, *dayView);
    entry->newDataButton = SpeedButton7;
    entry->saveResultsButton = SpeedButton2;
    entry->saveSetButton = SpeedButton3;
    entry->searchWinsButton = SpeedButton6;
    entry->hitsLabel = Label3;
    entry->prizeLabel = Label4;
    entry->countLabel = Label5;
    connect(SpeedButton7, &QToolButton::clicked, entry, &Entry::startNewData);
    connect(SpeedButton2, &QToolButton::clicked, entry, &Entry::saveResults);

    ownSets = new OwnSets(m_shell, *board, *dayView, *entry, central);
    ownSets->searchWinsButton = SpeedButton6;
    ownSets->hitsLabel = Label3;
    ownSets->prizeLabel = Label4;
    ownSets->countLabel = Label5;
    connect(SpeedButton3, &QToolButton::clicked, ownSets, &OwnSets::saveSet);

    dayView->hitsLabel = Label3;
    dayView->prizeLabel = Label4;
    dayView->hasCurrentSet = [this] { return ownSets->HasCurrent(); };
    dayView->hitDisplay = [this] { ownSets->ShowHits(); };
    dayView->setDeleteEnabled = [this](bool on) { entry->SetDeleteEnabled(on); };
    entry->makeNoSetCurrent = [this] { ownSets->MakeNoSetCurrent(); };
    entry->allModeChecked = [this] { return ownSets->allModeAction->isChecked(); };

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu2->setProperty("helpTopic", HelpTopic::PopupMenus);
    PopupMenu2->addAction(entry->newDataPopupAction);
    PopupMenu2->addAction(entry->deleteResultsPopupAction);
    PopupMenu2->addSeparator();
    board->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(board, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(board->mapToGlobal(pos)); });
    for (int n = 1; n <= 80; ++n) {
        QToolButton *b = board->button(n);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this,
                [this, b](const QPoint &pos) { PopupMenu2->popup(b->mapToGlobal(pos)); });
    }
    winSearch = new WinSearch(m_shell, this);
    winSearch->selection = [this] { return ownSets->Selection(); };
    connect(SpeedButton6, &QToolButton::clicked, winSearch, &WinSearch::searchOwnSets);
    ownSets->setListPopupMenu->addAction(winSearch->searchWinsPopupAction);
    analysis = new AnalysisPanel(m_shell, central);
    analysis->setGeometry(241, TopBar, ClientWidth - 241, 200);
    analysis->raise();
    analysis->isEntryMode = [this] { return entry->EntryMode(); };
    analysis->cancelEntry = [this] { entry->cancelNewData(); };
    analysis->resetSetList = [this] { ownSets->ResetForAnalysis(); };
    analysis->setBoardHint = [this](int n, const QString &text) { board->SetHint(n, text); };
    analysis->enableNewData = [this] { SpeedButton7->setEnabled(true); };
    connect(SpeedButton4, &QToolButton::clicked, analysis->analysisParametersAction, &QAction::trigger);
    entry->analysisPanelVisible = [this] { return !analysis->isHidden(); };
    entry->cancelAnalysisPanel = [this] { analysis->closePanel(); };
    winSearch->openSpanPanel = [this] { analysis->openPanel(); };
    PopupMenu2->addAction(analysis->clearHintsPopupAction);

    drawCommands = new DrawCommands(m_shell, nullptr, nullptr, this);
    drawCommands->openAnalysisPanel = [this] { analysis->openPanel(); };
    drawCommands->showPanelForDraw = [this] { analysis->ShowWithoutOutputChoices(); };
    drawCommands->runAnalysis = [this] { analysis->runAnalysis(); };
    connect(SpeedButton5, &QToolButton::clicked, drawCommands, &DrawCommands::runDraw);

    if (!m_shell.scripted)
        m_shell.datePicker = [this](const QDate &start) { return PickDate(m_shell, start, this); };

    // The pop-up's own shortcut (Ctrl+W) works on the whole window.
    addAction(entry->deleteResultsPopupAction);

    ownSets->setList->setFocus();
    setFocusProxy(ownSets->setList);
}

void MainWindow::buildMenus()
{
    auto make = [this](const char *name, const QString &text, const QKeySequence &key = {},
                       int topic = 2) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        if (topic)
            a->setProperty("helpTopic", topic);
        return a;
    };
    auto menu = [this](const QString &title, int topic = 2) {
        QMenu *m = menuBar()->addMenu(title);
        if (topic)
            m->setProperty("helpTopic", topic);
        m->installEventFilter(this);
        return m;
    };

    Importuj1 = make("Importuj1", QStringLiteral("&Importuj wyniki..."));
    Exportuj1 = make("Exportuj1", QStringLiteral("&Exportuj wyniki..."));
    Exportuj1->setVisible(false);
    Exportuj1->setEnabled(false);
    Ustawdruk1 = make("Ustawdruk1", QStringLiteral("&Ustaw druk..."));
    Koniec1 = make("Koniec1", QStringLiteral("&Koniec"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Importuj1, &QAction::triggered, this, [this] { ImportResults(m_shell, [this] { dayView->ShowDay(); }); });
    connect(Exportuj1, &QAction::triggered, this, [this] { ExportResults(m_shell); });
    connect(Ustawdruk1, &QAction::triggered, this, [this] { m_shell.PrinterSetup(this); });
    connect(Koniec1, &QAction::triggered, this, &QWidget::close);

    MenuPliki = menu(QStringLiteral("&Pliki"));
    MenuPliki->setObjectName("Pliki1");
    MenuPliki->addAction(Importuj1);
    MenuPliki->addAction(Exportuj1);
    MenuPliki->addSeparator();
    MenuPliki->addAction(Ustawdruk1);
    MenuPliki->addSeparator();
    MenuPliki->addAction(Koniec1);
    // Right when the menu opens, not up to a tick later.
    connect(MenuPliki, &QMenu::aboutToShow, this, &MainWindow::updateFileCommands);

    MenuLiczby = menu(QStringLiteral("Licz&by"));
    MenuLiczby->setObjectName("Liczby1");
    MenuLiczby->addAction(entry->newDataAction);
    entry->saveResultsAction->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuLiczby->addAction(entry->saveResultsAction);
    ownSets->saveSetAction->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuLiczby->addAction(ownSets->saveSetAction);
    MenuLiczby->addSeparator();
    entry->deleteResultsAction->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuLiczby->addAction(entry->deleteResultsAction);
    for (QAction *a : {analysis->clearHintsAction, analysis->analysisParametersAction, analysis->analyseAction, analysis->cancelAction})
        a->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuLiczby->addAction(analysis->clearHintsAction);
    MenuLiczby->addSeparator();
    MenuStatystyka = new QMenu(QStringLiteral("&Statystyka"), MenuLiczby);
    MenuStatystyka->setObjectName("Statystyka1");
    MenuStatystyka->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuStatystyka->installEventFilter(this);
    MenuStatystyka->addAction(analysis->analysisParametersAction);
    MenuStatystyka->addSeparator();
    MenuStatystyka->addAction(analysis->analyseAction);
    MenuStatystyka->addAction(analysis->cancelAction);
    MenuLiczby->addMenu(MenuStatystyka);

    MenuTypowania = menu(QStringLiteral("&Typowania"));
    MenuTypowania->setObjectName("Typowania1");
    for (QAction *a : {ownSets->singleModeAction, ownSets->chosenModeAction, ownSets->allModeAction})
        a->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuTypowania->addAction(ownSets->singleModeAction);
    MenuTypowania->addAction(ownSets->chosenModeAction);
    MenuTypowania->addAction(ownSets->allModeAction);
    MenuTypowania->addSeparator();
    ownSets->deleteSetAction->setProperty("helpTopic", HelpTopic::MainMenu);
    ownSets->renameSetAction->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuTypowania->addAction(ownSets->deleteSetAction);
    MenuTypowania->addAction(ownSets->renameSetAction);

    MenuLosowanie = menu(QStringLiteral("&Losowanie"));
    MenuLosowanie->setObjectName("Losowanie1");
    MenuIloscLiczb = new QMenu(QStringLiteral("&Ilość liczb"), MenuLosowanie);
    MenuIloscLiczb->setObjectName("Iloscliczb1");
    MenuIloscLiczb->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuIloscLiczb->installEventFilter(this);
    for (QAction *a : {drawCommands->randomDrawAction, drawCommands->parametersDrawAction, drawCommands->drawAction})
        a->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuLosowanie->addAction(drawCommands->randomDrawAction);
    MenuLosowanie->addAction(drawCommands->parametersDrawAction);
    MenuLosowanie->addSeparator();
    MenuIloscLiczb->addActions(drawCommands->countActions());
    MenuLosowanie->addMenu(MenuIloscLiczb);
    MenuLosowanie->addSeparator();
    MenuLosowanie->addAction(drawCommands->drawAction);

    MenuWygrane = menu(QStringLiteral("Wyg&rane"));
    MenuWygrane->setObjectName("Wygrane1");
    for (QAction *a : {winSearch->allDrawsAction, winSearch->spanDrawsAction, winSearch->lastDrawAction, winSearch->searchWinsAction})
        a->setProperty("helpTopic", HelpTopic::MainMenu);
    MenuWygrane->addAction(winSearch->allDrawsAction);
    MenuWygrane->addAction(winSearch->spanDrawsAction);
    MenuWygrane->addAction(winSearch->lastDrawAction);
    MenuWygrane->addSeparator();
    MenuWygrane->addAction(winSearch->searchWinsAction);

    // F1 asks for the help of the element in use (below); the menu item itself
    // always opens the contents, so its key is only shown beside it.
    Zawartosc1 = make("Zawartosc1", QStringLiteral("&Zawartość\tF1"), {}, 0);
    Jakkorzystac1 = make("Jakkorzystac1", QStringLiteral("&Jak korzystać"), {}, 8);
    Oprogramie1 = make("Oprogramie1", QStringLiteral("&O programie"));
    connect(Zawartosc1, &QAction::triggered, this, [this] { m_shell.ShowHelp(HelpTopic::Contents); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &MainWindow::HelpForFocus);
    connect(Jakkorzystac1, &QAction::triggered, this, [this] { m_shell.ShowHelp(HelpTopic::HowToUse); });
    connect(Oprogramie1, &QAction::triggered, this, [this] {
        if (showAbout)
            showAbout();
    });
    MenuPomoc = menu(QStringLiteral("Pomo&c"), 0);
    MenuPomoc->setObjectName("Pomoc1");
    MenuPomoc->addAction(Zawartosc1);
    MenuPomoc->addAction(Jakkorzystac1);
    MenuPomoc->addSeparator();
    MenuPomoc->addAction(Oprogramie1);

    for (QMenu *m : {dayView->dayPopupMenu, PopupMenu2, ownSets->setListPopupMenu}) {
        m->setProperty("itemsHelpTopic", HelpTopic::PopupMenus);
        m->installEventFilter(this);
    }
}

bool MainWindow::FormCreate()
{
    m_shell.DataChanged = false;
    m_shell.StatusIndex = Status::AwaitingCommand;
    QDir::setCurrent(m_shell.ProgramDir);
    m_exportReveal = 0;
    const QDir dir(m_shell.ProgramDir);

    // A FIFO or a device in the help file's place is no help file.
    if (!SafeFile::isRegularFile(dir.filePath("ZTR.HLP"))) {
        m_shell.ShowError(QStringLiteral("Brak pliku pomocy - ZTR.HLP"));
        Zawartosc1->setEnabled(false);
        Jakkorzystac1->setEnabled(false);
        m_shell.helpAvailable = false;
    }
    if (m_shell.now() < QDateTime(FirstDrawDay(), QTime(0, 0))) {
        m_shell.ShowError(
            QStringLiteral("Przed załadowaniem programu należy ustawić aktualną datę w komputerze"));
        return false;
    }
    if (!QFileInfo::exists(dir.filePath(DataStore::NoDrawFile))) {
        m_shell.ShowError(QStringLiteral("Brak pliku z datami - WYJATKI.DAT"));
        return false;
    }
    // Without the no-draw dates no day can be judged: a damaged file ends the program too.
    if (!m_shell.store.LoadNoDrawDates()) {
        m_shell.ShowError(QStringLiteral("Brak lub niewłaściwy format pliku!"));
        return false;
    }

    m_shell.analysis.SpanStart = FirstDrawDay();
    m_shell.analysis.SpanEnd = m_shell.today();
    m_shell.NumbersToDraw = 10;

    // Each file on its own: a damaged results file must not keep the sets
    // from loading, or the next write would replace them by an empty list.
    QStringList failed;
    if (!m_shell.store.LoadResults())
        failed.append(QString::fromLatin1(DataStore::ResultsFile));
    if (!m_shell.store.LoadSets())
        failed.append(QString::fromLatin1(DataStore::SetsFile));
    ownSets->RebuildList();
    if (!failed.isEmpty())
        m_shell.ShowError(QStringLiteral("Brak lub niewłaściwy format pliku!\n")
                          + (failed.size() == 1 ? QStringLiteral("Plik: ") : QStringLiteral("Pliki: "))
                          + failed.join(QStringLiteral(", ")));

    dayView->ShowInitialDay();
    Label7->setText(decodeLabel7());
    Timer2Timer();
    Timer2->start();
    return true;
}

void MainWindow::FormActivate()
{
    m_shell.StatusIndex = Status::AwaitingCommand;
    if (m_shell.SetsReloadNeeded)
        ownSets->RebuildList();
    ownSets->refreshSetList();
}

void MainWindow::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    Timer2->stop();
    writeTimer->stop();
    if (m_shell.DataChanged)
        WriteChanges();
}

void MainWindow::WriteChanges()
{
    writeTimer->stop();
    DataStore &store = m_shell.store;
    const auto write = [this](bool unwritten, bool (DataStore::*save)(), bool &failureShown) {
        if (!unwritten)
            return;
        const bool ok = (m_shell.store.*save)();
        if (!ok && !failureShown)
            m_shell.ShowError(QStringLiteral("Błąd zapisu danych lub plik zabezpieczony przed zapisem!"));
        failureShown = !ok;
    };
    write(store.ResultsUnwritten(), &DataStore::SaveResults, m_resultsFailureShown);
    write(store.SetsUnwritten(), &DataStore::SaveSets, m_setsFailureShown);
    for (const DataStore::Backup &b : store.takeNewBackups())
        m_shell.ShowInfo(QStringLiteral("Plik %1 nie został wczytany w całości. Zanim zapisano go na nowo, "
                                        "jego poprzednią treść zachowano w pliku %2.")
                             .arg(b.fileName, QDir::toNativeSeparators(b.path)));
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    FormClose();
    e->accept();
    QApplication::quit();
}

void MainWindow::Timer2Timer()
{
    Label11->setText(m_shell.StatusText(m_shell.StatusIndex));
    const bool entryOn = entry->EntryMode();
    const int count = entry->PressedCount();
    SpeedButton7->setEnabled(!entryOn);
    entry->newDataAction->setEnabled(SpeedButton7->isEnabled());
    SpeedButton2->setEnabled(entryOn && count == 20);
    SpeedButton3->setEnabled(entryOn && count >= 1 && count <= 10);
    entry->saveResultsAction->setEnabled(SpeedButton2->isEnabled());
    ownSets->saveSetAction->setEnabled(SpeedButton3->isEnabled());
    for (QAction *a : {winSearch->searchWinsPopupAction, winSearch->searchWinsAction})
        a->setEnabled(SpeedButton6->isEnabled());
    const bool anySet = ownSets->HasCurrent() || !ownSets->setList->selectedItems().isEmpty();
    for (QAction *a : {ownSets->deleteSetPopupAction, ownSets->deleteSetAction, ownSets->renameSetPopupAction, ownSets->renameSetAction})
        a->setEnabled(anySet);
    entry->newDataPopupAction->setEnabled(SpeedButton7->isEnabled());
    ownSets->setList->setEnabled(analysis->isHidden());
    updateFileCommands();
}

// An import would change the results under the numbers being entered (and
// show another day's on the board): import and export wait until entry ends.
void MainWindow::updateFileCommands()
{
    const bool entryOn = entry->EntryMode();
    Importuj1->setEnabled(!entryOn);
    Exportuj1->setEnabled(Exportuj1->isVisible() && !entryOn);
}

void MainWindow::Label7MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        ++m_exportReveal;
    if (m_exportReveal == 7)
        Exportuj1->setVisible(true);
    updateFileCommands();
    if (m_exportReveal > 7)
        m_exportReveal = 0;
}

void MainWindow::HelpForFocus()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant topic = w->property("helpTopic");
        if (topic.isValid()) {
            m_shell.ShowHelp(topic.toInt());
            return;
        }
        if (w->isWindow())
            break;
    }
    m_shell.ShowHelp(HelpTopic::Contents);
}

bool MainWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowDeactivate) {
        // Returning from another window of the program runs the activation
        // steps; returning from a modal dialog or box of a command does not.
        QWidget *to = QApplication::activeWindow();
        m_activateOnReturn = to && to != this && !QApplication::activeModalWidget()
                             && to->windowModality() == Qt::NonModal;
    } else if (e->type() == QEvent::WindowActivate) {
        if (!m_activatedOnce || m_activateOnReturn)
            FormActivate();
        m_activatedOnce = true;
        m_activateOnReturn = false;
    }
    return QMainWindow::event(e);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e)
{
    // The second of two quick presses comes as a double click: it counts too.
    if (watched == Label7
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        Label7MouseDown(static_cast<QMouseEvent *>(e)->button());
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
            m_shell.ShowHelp(topic.isValid() ? topic.toInt() : HelpTopic::Contents);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}
