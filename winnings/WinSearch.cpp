#include "winnings/WinSearch.h"

#include "shell/Shell.h"
#include "winnings/model/Odds.h"
#include "winnings/OddsWindow.h"
#include "winnings/SetBalances.h"
#include "winnings/model/SetBalanceRows.h"
#include "winnings/SpreadSimulations.h"
#include "winnings/WinsTable.h"
#include "winnings/model/WinLines.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// Marks a search as running for as long as it is in scope, and tells when it ends.
struct Running {
    bool &flag;
    std::function<void()> ended;
    Running(bool &f, std::function<void()> e) : flag(f), ended(std::move(e)) { flag = true; }
    ~Running()
    {
        flag = false;
        if (ended)
            ended();
    }
};

QString numbersLine(const QList<int> &numbers)
{
    QString s;
    for (int n : numbers)
        s += QString::number(n) + QLatin1Char(' ');
    return s;
}

} // namespace

WinSearch::WinSearch(Shell &shell, QWidget *host)
    : QObject(host), m_shell(shell), m_host(host),
      m_spreads(new SpreadSimulations(shell.interruptRequested, shell.prizes, this))
{
    auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_allDrawsAction = action("wl1", QStringLiteral("w&szystkie losowania"));
    m_spanDrawsAction = action("wl2", QStringLiteral("ok&reślone losowania"));
    m_lastDrawAction = action("wl3", QStringLiteral("os&tatnie losowanie"));
    for (QAction *a : {m_allDrawsAction, m_spanDrawsAction, m_lastDrawAction}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { chooseDrawScope(a); });
    }
    m_allDrawsAction->setChecked(true);

    m_searchWinsAction = action("Szukajwygranych2", QStringLiteral("&Szukaj wygranych"));
    m_searchWinsPopupAction = action("Szukajwygranych1", QStringLiteral("Szukaj wygranych"));
    for (QAction *a : {m_searchWinsAction, m_searchWinsPopupAction}) {
        a->setShortcut(QKeySequence(Qt::Key_F6));
        // Both follow the toolbar's search button, disabled until a set can be searched.
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, &WinSearch::ownSetsSearchRequested);
    }
    // The popup's F6 only while the popup is open, so that F6 on the main
    // window is never ambiguous between the two items.
    m_searchWinsPopupAction->setShortcutContext(Qt::WidgetShortcut);

    m_oddsAction = action("Szanse1", QStringLiteral("S&zanse..."));
    connect(m_oddsAction, &QAction::triggered, this, &WinSearch::oddsRequested);
    m_setBalancesAction = action("Bilanszestawow1", QStringLiteral("&Bilans zestawów..."));
    connect(m_setBalancesAction, &QAction::triggered, this, &WinSearch::setBalancesRequested);
}

WinSearch::~WinSearch()
{
    for (const QPointer<WinsTable> &w : std::as_const(m_windows))
        delete w.data();
    delete m_odds.data();
}

void WinSearch::destroyWindows()
{
    // Each table came up over the ones before it: the oldest lies at the
    // bottom of the stack. Taken from the bottom up, a window that goes
    // uncovers nothing of the others, so the window system has no exposures
    // to work out, and none for the program to answer, however many there are.
    for (const QPointer<WinsTable> &w : std::exchange(m_windows, {}))
        delete w.data();
}

WinsTable *WinSearch::newestWindow() const
{
    for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

QList<WinsTable *> WinSearch::windows() const
{
    QList<WinsTable *> out;
    for (const QPointer<WinsTable> &w : m_windows)
        if (w)
            out.append(w.data());
    return out;
}

QList<QAction *> WinSearch::scopeActions() const
{
    return {m_allDrawsAction, m_spanDrawsAction, m_lastDrawAction};
}

void WinSearch::setSearchEnabled(bool enabled)
{
    for (QAction *a : {m_searchWinsPopupAction, m_searchWinsAction})
        a->setEnabled(enabled);
}

int WinSearch::setSize(const std::optional<QString> &name) const
{
    if (!name)
        return 0;
    const int index = m_shell.store.numberSets.findByName(*name);
    if (index < 0)
        return 0;
    return int(NumbersText::toNumbers(m_shell.store.numberSets.at(index).numbers).size());
}

void WinSearch::showOdds(const std::optional<QString> &currentSet)
{
    if (!m_odds)
        m_odds = new OddsWindow(m_shell, m_host ? m_host : m_shell.mainWindow);
    const int size = setSize(currentSet);
    m_odds->showForSize(size > 0 ? size : 10);
}

OddsWindow *WinSearch::oddsWindow() const
{
    return m_odds.data();
}

SetBalances *WinSearch::setBalancesWindow() const
{
    return m_balances.data();
}

bool WinSearch::canSearch(const SetSelection &sel)
{
    const bool hasCurrent = sel.current >= 0 && sel.current < sel.items.size();
    if (sel.mode == SelectionMode::Single && !hasCurrent) {
        m_shell.dialogs().showError(QStringLiteral("Nie zaznaczono zestawu liczb!"));
        return false;
    }
    if (sel.items.isEmpty()) {
        m_shell.dialogs().showError(QStringLiteral("Brak zestawów liczb w bazie danych"));
        return false;
    }
    if (m_shell.store.results.count() == 0) {
        m_shell.dialogs().showError(QStringLiteral("Brak wyników losowania w bazie danych!"));
        return false;
    }
    return true;
}

void WinSearch::showSetBalances(const SetSelection &sel)
{
    if (!canSearch(sel))
        return;
    if (!m_balances) {
        m_balances = new SetBalances(m_shell, m_host ? m_host : m_shell.mainWindow);
        connect(m_balances, &SetBalances::winsTableRequested, this, &WinSearch::searchSet);
    }
    m_balances->showBalances(
        selectedSets(sel, m_shell.store.numberSets),
        scopeForOwnSets(m_drawScope, m_shell.analysis.spanStart, m_shell.analysis.spanEnd));
}

void WinSearch::searchSet(const QString &name)
{
    SetSelection one;
    one.mode = SelectionMode::Single;
    one.items = {name};
    one.selected = {true};
    one.current = 0;
    searchOwnSets(one);
}

void WinSearch::followCurrentSet(const std::optional<QString> &currentSet)
{
    // The set is looked up only for an odds window on screen: the focus
    // the list takes at the start makes a set current too.
    if (!m_odds || !m_odds->isVisible())
        return;
    const int size = setSize(currentSet);
    if (size > 0)
        m_odds->setSize(size);
}

void WinSearch::showBalance(WinsTable *w, const WinSearchOutcome &found, QByteArrayView set, int played,
                            const SharedDraws &walked) const
{
    w->showBalance(balanceOf(found, oddsFor(played, m_shell.prizes).expectedReturn()));
    // A stopped walk went back from the newest draw: it took the last of the scope's draws.
    SharedDraws taken = walked;
    if (found.draws < qint64(walked->size()))
        taken =
            std::make_shared<const std::vector<DrawMasks::Mask>>(walked->end() - found.draws, walked->end());
    w->setPlayedDraws(DrawMasks::of(set), played, taken);
    if (found.interrupted || taken->empty())
        return;
    SpreadJob *job = m_spreads->simulate(played, walked);
    w->waitForSpread();
    // At once, not at the next look at the search's flag.
    connect(w, &WinsTable::stopRequested, m_spreads, &SpreadSimulations::stopAll, Qt::UniqueConnection);
    connect(job, &SpreadJob::progressed, w, &WinsTable::showSpreadProgress);
    connect(job, &SpreadJob::finished, w, &WinsTable::showSpread);
}

void WinSearch::chooseDrawScope(QAction *sender)
{
    for (QAction *a : {m_allDrawsAction, m_spanDrawsAction, m_lastDrawAction})
        a->setChecked(false);
    sender->setChecked(true);
    m_drawScope = sender == m_spanDrawsAction  ? SearchSpan::ChosenSpan
                  : sender == m_lastDrawAction ? SearchSpan::LastDraw
                                               : SearchSpan::AllDraws;
    if (sender == m_spanDrawsAction) {
        m_shell.analysis.spanForWinSearch = true;
        emit spanPanelRequested();
    }
}

WinsTable *WinSearch::newWindow()
{
    auto *w = new WinsTable(m_shell, m_host ? m_host : m_shell.mainWindow);
    // The newest table comes up over the others, which let their pictures go.
    if (WinsTable *front = newestWindow())
        front->setInFront(false);
    m_windows.append(w);
    w->beginSearch();
    // In front, but the keyboard stays with the main window, where Esc stops
    // the search: a thousand windows each taking the focus would keep it.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->show();
    w->raise();
    w->repaint();
    return w;
}

std::function<bool()> WinSearch::interruptCheck()
{
    // The event loop runs between records now and then, so that the stop
    // button and Esc reach a long search.
    auto visited = std::make_shared<int>(0);
    return [this, visited] {
        if (eventsEvery > 0 && (*visited)++ % eventsEvery == 0)
            QCoreApplication::processEvents();
        return m_shell.interruptRequested;
    };
}

void WinSearch::searchOwnSets(const SetSelection &sel)
{
    if (m_searching)
        return;
    const SearchSpan drawScope = m_drawScope;

    static const char *const setScopes[] = {"zaznaczonego zestawu ", "zaznaczonych zestawów ",
                                            "wszystkich zestawów "};
    static const char *const drawScopes[] = {"we wszystkich losowaniach", "w określonych losowaniach",
                                             "w ostatnim losowaniu"};
    const SelectionMode mode = sel.mode;
    m_shell.status.setWinsText(QStringLiteral("Wygrane dla ") + QString::fromUtf8(setScopes[int(mode) - 1])
                               + QString::fromUtf8(drawScopes[int(drawScope) - 1]));
    m_shell.status.show(Status::WinsOf);

    if (!canSearch(sel))
        return;

    QList<int> positions;
    if (mode == SelectionMode::Single) {
        positions.append(sel.current); // in single mode the current item is the selected one
    } else {
        for (int i = 0; i < sel.items.size(); ++i)
            if (i < sel.selected.size() && sel.selected.at(i))
                positions.append(i);
    }

    if (positions.size() > WindowsWithoutQuestion
        && !m_shell.dialogs().askConfirm(
            QStringLiteral("Wyszukiwanie otworzy %1 okien. Kontynuować?").arg(positions.size())))
        return;

    Running running(m_searching, [this] { emit searchEnded(); });
    m_shell.interruptRequested = false;
    // The records as they were when the search began: the event loop runs
    // during the walk, and the user may change the list meanwhile.
    const QList<DrawResult> results = m_shell.store.results.items();
    const DrawWindow scope = scopeForOwnSets(drawScope, m_shell.analysis.spanStart, m_shell.analysis.spanEnd);

    const DrawMasks masks(results);
    const SharedDraws walked =
        std::make_shared<const std::vector<DrawMasks::Mask>>(walkedDraws(results, masks, scope));
    const auto dateText = cachedDateText([this](const QDate &d) { return m_shell.dateText(d); });
    for (int pos : std::as_const(positions)) {
        const int index = m_shell.store.numberSets.findByName(sel.items.at(pos));
        if (index < 0)
            continue; // the set is gone: nothing to search for it
        const NumberSet set = m_shell.store.numberSets.at(index);
        const QList<int> numbers = NumbersText::toNumbers(set.numbers);

        QPointer<WinsTable> w = newWindow();
        w->setNumbersLine(numbersLine(numbers));
        w->setWindowTitle(QStringLiteral("Tabela wygranych dla zestawu: ") + set.name
                          + QStringLiteral(" (ilość liczb - ") + QString::number(numbers.size())
                          + QStringLiteral(" )"));
        w->showNumbersLine();

        WinSearchHooks hooks;
        hooks.interrupted = interruptCheck();
        hooks.dateText = dateText;
        hooks.onWin = [w](const QString &line, qint64 total) {
            if (w)
                w->addWinLine(line, total);
        };
        const WinSearchOutcome found =
            searchWins(results, masks, set.numbers, int(numbers.size()), scope, m_shell.prizes, hooks);
        if (w) {
            w->endSearch();
            showBalance(w, found, set.numbers, int(numbers.size()), walked);
            if (found.lines.isEmpty()) {
                if (mode == SelectionMode::All) {
                    m_windows.removeAll(w);
                    delete w.data();
                    // The table shown before it is in front again.
                    if (WinsTable *front = newestWindow())
                        front->setInFront(true);
                } else {
                    w->showNoWins();
                }
            }
        }
        if (m_shell.interruptRequested)
            break;
    }
}

void WinSearch::searchDrawnSet(QList<int> numbersInDrawOrder)
{
    if (m_searching)
        return;
    if (m_shell.store.results.count() == 0) {
        m_shell.dialogs().showError(QStringLiteral("Brak wyników losowania w bazie danych!"));
        return;
    }
    // Only numbers of the board, each once, count as the set.
    QList<int> numbers;
    for (int n : std::as_const(numbersInDrawOrder))
        if (n >= 1 && n <= 80 && !numbers.contains(n))
            numbers.append(n);
    if (numbers.isEmpty())
        return;

    Running running(m_searching, [this] { emit searchEnded(); });
    const QList<DrawResult> results = m_shell.store.results.items();
    const DrawWindow scope =
        scopeForDrawnSet(restrictedScope(), m_shell.analysis.spanStart, m_shell.analysis.spanEnd);

    QPointer<WinsTable> w = newWindow();
    m_shell.interruptRequested = false;
    w->setNumbersLine(numbersLine(numbers));
    w->setWindowTitle(QStringLiteral("Tabela wygranych dla zestawu wylosowanego  (ilość liczb - ")
                      + QString::number(numbers.size()) + QStringLiteral(" )"));

    WinSearchHooks hooks;
    hooks.interrupted = interruptCheck();
    hooks.dateText = [this](const QDate &d) { return m_shell.dateText(d); };
    hooks.onWin = [w](const QString &line, qint64 total) {
        if (w)
            w->addWinLine(line, total);
    };
    const QByteArray set = NumbersText::fromNumbers(numbers);
    const WinSearchOutcome found =
        searchWins(results, set, int(numbers.size()), scope, m_shell.prizes, hooks);
    if (w) {
        w->endSearch();
        showBalance(
            w, found, set, int(numbers.size()),
            std::make_shared<const std::vector<DrawMasks::Mask>>(walkedDraws(results, DrawMasks(), scope)));
        if (found.lines.isEmpty())
            w->showNoWins();
    }
}
