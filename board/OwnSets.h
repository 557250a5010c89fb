#pragma once

#include "board/model/SetSelection.h"

#include <QListWidget>
#include <QObject>
#include <QStringList>

#include <functional>

class DayView;
class Entry;
class NumberBoard;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;
class Shell;

// The list of own sets: kept in Polish alphabetical order, letter case ignored.
// A keyboard selection counts as a click, and gaining the focus makes no item current.
class SetListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SetListBox(QWidget *parent = nullptr);

signals:
    void userClicked();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// The own number sets on the main window: the list, its three selection
// modes, saving the numbers entered on the board as a set, deleting and renaming.
class OwnSets : public QObject {
    Q_OBJECT
public:
    OwnSets(Shell &shell, NumberBoard &board, DayView &dayView, Entry &entry, QWidget *parent);

    QLabel *ownSetsLabel = nullptr;
    SetListBox *setList = nullptr;
    QMenu *setListPopupMenu = nullptr;
    QAction *saveSetAction = nullptr;
    QAction *singleModeAction = nullptr, *chosenModeAction = nullptr, *allModeAction = nullptr;
    QAction *deleteSetPopupAction = nullptr, *deleteSetAction = nullptr; // pop-up, menu
    QAction *renameSetPopupAction = nullptr, *renameSetAction = nullptr; // pop-up, menu

    // Controls of the main window this part drives; set by the main window.
    QToolButton *searchWinsButton = nullptr;
    QLabel *hitsLabel = nullptr, *prizeLabel = nullptr, *countLabel = nullptr;

    SelectionMode mode() const;
    bool hasCurrent() const { return setList->currentRow() >= 0; }
    // Which items are selected, in list order.
    QList<bool> selectedRows() const;
    int rememberedPosition() const { return m_remembered; }
    SetSelection selection() const;

    // The set names in list order, sorted by the list.
    void rebuildList();
    static QStringList sortedNames(QStringList names);
    void makeNoSetCurrent();
    // The analysis panel opens: no current item, nothing remembered.
    void resetForAnalysis();
    // Hit display of the current set against the board.
    void showHits();

    void saveSet(); // save the set
    void chooseSelectionMode(QAction *sender);
    void refreshSetList();
    void deleteSelectedSets(); // delete sets
    void renameCurrentSet();   // rename the set

private:
    void selectAll();

    Shell &m_shell;
    NumberBoard &m_board;
    DayView &m_dayView;
    Entry &m_entry;
    int m_remembered = -1;
};
