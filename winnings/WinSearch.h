#pragma once

#include "board/model/SetSelection.h"
#include "winnings/model/BalanceSpread.h"
#include "winnings/model/WinLines.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QWidget;
class OddsWindow;
class SetBalances;
class Shell;
class SpreadSimulations;
class WinsTable;

// The win search of the main window: the draw scope items of "Wyg&rane", the
// search commands, and the wins tables the searches opened.
class WinSearch : public QObject {
    Q_OBJECT
public:
    // Wins tables become windows of `host` (the main window); without one they
    // stand alone and are deleted with this object.
    explicit WinSearch(Shell &shell, QWidget *host = nullptr);
    ~WinSearch() override;

    // For the main window's menus and the set list's pop-up menu: the draw
    // scope items "w&szystkie losowania", "ok&reślone losowania" and
    // "os&tatnie losowanie"; "&Szukaj wygranych" (F6) of "Wyg&rane" and of
    // the pop-up; "S&zanse...".
    QList<QAction *> scopeActions() const;
    QAction *searchWinsAction() const { return m_searchWinsAction; }
    QAction *searchWinsPopupAction() const { return m_searchWinsPopupAction; }
    QAction *oddsAction() const { return m_oddsAction; }
    // "&Bilans zestawów..." of "Wyg&rane".
    QAction *setBalancesAction() const { return m_setBalancesAction; }

    SearchSpan drawScope() const { return m_drawScope; }
    bool restrictedScope() const { return m_drawScope != SearchSpan::AllDraws; }
    bool searching() const { return m_searching; }
    // A search that would open more windows than this asks first.
    static constexpr int WindowsWithoutQuestion = 200;

    // The wins tables that still exist, oldest first (hidden ones included).
    QList<WinsTable *> windows() const;
    // Destroys every wins table, the oldest first, at the program's close.
    void destroyWindows();

    // The odds window, once it has been opened.
    OddsWindow *oddsWindow() const;
    // "Bilans zestawów", once it has been opened.
    SetBalances *setBalancesWindow() const;

    // How many records are walked between two rounds of the event loop.
    int eventsEvery = 256;

public slots:
    // Choose the draw scope; `sender` is one of scopeActions().
    void chooseDrawScope(QAction *sender);
    // Search the wins of the current, the chosen or all own sets of `sel`.
    void searchOwnSets(const SetSelection &sel);
    // Search the wins of a set just drawn, 1 to 10 numbers in the order drawn.
    void searchDrawnSet(QList<int> numbersInDrawOrder);
    // Opens "Szanse wygranej" at the size of the current own set (named by
    // `currentSet`), or at 10 without one.
    void showOdds(const std::optional<QString> &currentSet);
    // "Bilans zestawów" for the sets `sel` selects, over the draws chosen in
    // "Wyg&rane", after the same checks as the search of own sets.
    void showSetBalances(const SetSelection &sel);
    // The wins table of one own set over the draws chosen: a row of
    // "Bilans zestawów" opened.
    void searchSet(const QString &name);
    // A set became current: an open odds window turns to its size.
    void followCurrentSet(const std::optional<QString> &currentSet);
    // The search commands follow the tool bar's search button.
    void setSearchEnabled(bool enabled);

signals:
    // A search of the own sets was asked for, by the menu or the pop-up.
    void ownSetsSearchRequested();
    // "S&zanse..." was chosen.
    void oddsRequested();
    // "&Bilans zestawów..." was chosen.
    void setBalancesRequested();
    // The analysis panel is to open as its toolbar button opens it; spanForWinSearch is set.
    void spanPanelRequested();
    // A search has ended, however it ended.
    void searchEnded();

private:
    WinsTable *newWindow();
    // The table made last that still exists, or null.
    WinsTable *newestWindow() const;
    // The checks before a search of own sets, each failure told.
    bool canSearch(const SetSelection &sel);
    std::function<bool()> interruptCheck();
    // The size of the own set of that name; 0 for none.
    int setSize(const std::optional<QString> &name) const;
    // The balance of a search that has ended, shown in its window with the
    // draws it went through (`walked`: every draw of the scope, the oldest
    // first), and the simulation of random sets of its size over them.
    void showBalance(WinsTable *w, const WinSearchOutcome &found, QByteArrayView set, int played,
                     const SharedDraws &walked) const;

    Shell &m_shell;
    QWidget *m_host;
    SearchSpan m_drawScope = SearchSpan::AllDraws;
    bool m_searching = false;
    QList<QPointer<WinsTable>> m_windows;
    QPointer<OddsWindow> m_odds;
    QPointer<SetBalances> m_balances;
    QAction *m_allDrawsAction; // checked at start
    QAction *m_spanDrawsAction;
    QAction *m_lastDrawAction;
    QAction *m_searchWinsAction;      // menu "Wyg&rane"
    QAction *m_searchWinsPopupAction; // pop-up menu of the own-sets list
    QAction *m_oddsAction;            // the end of "Wyg&rane"
    QAction *m_setBalancesAction;
    SpreadSimulations *m_spreads;
};
