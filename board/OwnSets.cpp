#include "board/OwnSets.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "board/Entry.h"
#include "board/model/NameOrder.h"
#include "board/NumberBoard.h"
#include "shell/SetNameValidator.h"
#include "calendar/DayView.h"
#include "store/DataFiles.h"
#include "winnings/HitDisplay.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// ---- SetListBox ----

SetListBox::SetListBox(QWidget *parent) : QListWidget(parent)
{}

void SetListBox::focusInEvent(QFocusEvent *e)
{
    const bool hadCurrent = currentRow() >= 0;
    QListWidget::focusInEvent(e);
    if (!hadCurrent && currentRow() >= 0) {
        QSignalBlocker block(this);
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        selectionModel()->clearCurrentIndex();
    }
}

void SetListBox::keyPressEvent(QKeyEvent *e)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (currentRow() != before)
            emit userClicked();
        break;
    case Qt::Key_Space:
        if (selectionMode() == QAbstractItemView::MultiSelection)
            emit userClicked();
        break;
    default:
        break;
    }
}

void SetListBox::mouseReleaseEvent(QMouseEvent *e)
{
    QListWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()))
        emit userClicked();
}

// ---- OwnSets ----

OwnSets::OwnSets(Shell &shell, NumberBoard &board, DayView &dayView, Entry &entry, QWidget *parent)
    : QObject(parent), m_shell(shell), m_board(board), m_dayView(dayView), m_entry(entry)
{
    ownSetsLabel = new QLabel(QStringLiteral("T&ypowania własne"), parent);
    ownSetsLabel->setObjectName("Label2");
    QFont lf = layoutFont(QStringLiteral("Times New Roman CE"));
    lf.setPixelSize(16);
    ownSetsLabel->setFont(lf);
    ownSetsLabel->setStyleSheet(QStringLiteral("color: green;"));
    ownSetsLabel->setGeometry(250, 44, 210, 20);

    setList = new SetListBox(parent);
    setList->setObjectName("ListBox1");
    setList->setGeometry(250, 64, 210, 175);
    QFont f = layoutFont(QStringLiteral("Arial CE"));
    f.setPixelSize(16);
    setList->setFont(f);
    setList->setUniformItemSizes(true);
    setList->setStyleSheet(QStringLiteral("QListWidget { background: silver; color: maroon; } "
                                          "QListWidget::item { height: 18px; }"));
    setList->setSelectionMode(QAbstractItemView::SingleSelection);
    ownSetsLabel->setBuddy(setList);
    connect(setList, &SetListBox::userClicked, this, &OwnSets::refreshSetList);

    auto make = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        return a;
    };
    saveSetAction = make("Zt1", QStringLiteral("Zapisz &typy"), QKeySequence(Qt::Key_F3));
    saveSetAction->setEnabled(false);
    connect(saveSetAction, &QAction::triggered, this, &OwnSets::saveSet);

    singleModeAction = make("wz1", QStringLiteral("wybieraj &pojedyńcze"), {});
    chosenModeAction = make("wz2", QStringLiteral("wybieraj ws&kazane"), {});
    allModeAction = make("wz3", QStringLiteral("zaznacz &wszystkie"), {});
    for (QAction *a : {singleModeAction, chosenModeAction, allModeAction}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { chooseSelectionMode(a); });
    }
    singleModeAction->setChecked(true);

    deleteSetPopupAction =
        make("Kasujtyp1", QStringLiteral("Kasuj zestaw liczb"), QKeySequence(Qt::CTRL | Qt::Key_J));
    deleteSetAction =
        make("Kasujtyp2", QStringLiteral("Kasuj zestaw liczb"), QKeySequence(Qt::CTRL | Qt::Key_J));
    renameSetPopupAction =
        make("Zmienazw1", QStringLiteral("Zmień nazwę zestawu"), QKeySequence(Qt::CTRL | Qt::Key_I));
    renameSetAction =
        make("Zmienazw2", QStringLiteral("Zmień nazwę zestawu"), QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(deleteSetPopupAction, &QAction::triggered, this, &OwnSets::deleteSelectedSets);
    connect(deleteSetAction, &QAction::triggered, this, &OwnSets::deleteSelectedSets);
    connect(renameSetPopupAction, &QAction::triggered, this, &OwnSets::renameCurrentSet);
    connect(renameSetAction, &QAction::triggered, this, &OwnSets::renameCurrentSet);

    setListPopupMenu = new QMenu(parent);
    setListPopupMenu->setObjectName("PopupMenu3");
    setListPopupMenu->setProperty("helpTopic", HelpTopic::PopupMenus);
    setListPopupMenu->addAction(deleteSetPopupAction);
    setListPopupMenu->addAction(renameSetPopupAction);
    setListPopupMenu->addSeparator();
    for (QWidget *w : {static_cast<QWidget *>(setList), static_cast<QWidget *>(ownSetsLabel)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { setListPopupMenu->popup(w->mapToGlobal(pos)); });
    }
}

SelectionMode OwnSets::mode() const
{
    return allModeAction->isChecked()      ? SelectionMode::All
           : chosenModeAction->isChecked() ? SelectionMode::Chosen
                                           : SelectionMode::Single;
}

SetSelection OwnSets::selection() const
{
    SetSelection s;
    s.mode = mode();
    s.current = setList->currentRow();
    const int count = setList->count();
    s.items.reserve(count);
    for (int i = 0; i < count; ++i)
        s.items.append(setList->item(i)->text());
    // The selection's ranges at once: asking each item is quadratic in a
    // selection split into one range per item.
    s.selected = selectedRows();
    return s;
}

QStringList OwnSets::sortedNames(QStringList names)
{
    return NameOrder::sorted(std::move(names));
}

void OwnSets::rebuildList()
{
    QStringList names;
    for (const NumberSet &s : m_shell.store.numberSets.items())
        names.append(s.name);
    QSignalBlocker block(setList);
    setList->clear();
    setList->addItems(sortedNames(names));
    setList->setCurrentRow(-1);
    setList->selectionModel()->clearCurrentIndex();
}

QList<bool> OwnSets::selectedRows() const
{
    QList<bool> selected(setList->count(), false);
    const QItemSelection ranges = setList->selectionModel()->selection();
    for (const QItemSelectionRange &r : ranges)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (row >= 0 && row < selected.size())
                selected[row] = true;
    return selected;
}

void OwnSets::selectAll()
{
    // One range and one signal for the whole list, not one per item.
    if (setList->count() > 0)
        setList->selectionModel()->select(
            QItemSelection(setList->model()->index(0, 0), setList->model()->index(setList->count() - 1, 0)),
            QItemSelectionModel::Select);
}

void OwnSets::makeNoSetCurrent()
{
    setList->selectionModel()->clearCurrentIndex();
    if (mode() == SelectionMode::Single)
        setList->clearSelection();
}

void OwnSets::resetForAnalysis()
{
    makeNoSetCurrent();
    m_remembered = -1;
}

void OwnSets::showHits()
{
    QListWidgetItem *item = setList->currentItem();
    if (!item)
        return;
    const int index = m_shell.store.numberSets.findByName(item->text());
    if (index < 0)
        return;
    displayHits(m_shell.prizes, m_board, m_shell.store.numberSets.at(index).numbers, hitsLabel, prizeLabel,
                countLabel);
}

void OwnSets::saveSet()
{
    if (!m_entry.canSaveSet())
        return;
    // The numbers the user saw when the command began.
    const QByteArray numbers = m_board.pressedNumbers();
    m_shell.status.show(Status::SavingSet);
    countLabel->clear();
    SetNameValidator validator;
    const std::optional<QString> answer = m_shell.dialogs().prompt(
        QStringLiteral("Typy własne"), QStringLiteral("Podaj nazwę dla zestawu liczb"), QString(), &validator,
        SetNameValidator::refusalText());
    if (!answer)
        return;
    const QString name = answer->left(DataFiles::MaxNameLength);
    m_shell.dataChanged = true;
    m_shell.store.numberSets.store(name, numbers);
    rebuildList();
    // Entry ends before the day is shown again, so the count of the numbers
    // just saved does not come back into the count label.
    m_entry.endEntryMode();
    m_dayView.showDay();
    if (allModeAction->isChecked())
        selectAll();
}

void OwnSets::chooseSelectionMode(QAction *sender)
{
    for (QAction *a : {singleModeAction, chosenModeAction, allModeAction})
        a->setChecked(false);
    sender->setChecked(true);
    searchWinsButton->setEnabled(!(singleModeAction->isChecked() && !hasCurrent()));
    if (singleModeAction->isChecked()) {
        const int current = setList->currentRow();
        setList->setSelectionMode(QAbstractItemView::SingleSelection);
        setList->clearSelection();
        if (current >= 0)
            setList->item(current)->setSelected(true);
    } else {
        setList->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    if (allModeAction->isChecked())
        selectAll();
}

void OwnSets::refreshSetList()
{
    if (allModeAction->isChecked()) {
        selectAll();
    } else if (singleModeAction->isChecked() && setList->currentRow() == m_remembered) {
        // A second click on the current set deselects it.
        setList->clearSelection();
        setList->selectionModel()->clearCurrentIndex();
    }
    hitsLabel->clear();
    prizeLabel->clear();
    countLabel->clear();
    m_board.allCaptionsBlack();
    if (hasCurrent())
        showHits();
    m_remembered = setList->currentRow();
    searchWinsButton->setEnabled(hasCurrent());
    m_shell.status.show(hasCurrent() ? Status::ViewingSet : Status::AwaitingCommand);
}

void OwnSets::deleteSelectedSets()
{
    if (!hasCurrent()) {
        m_shell.dialogs().showError(QStringLiteral("Nie zaznaczono zestawu do skasowania!"));
        return;
    }
    m_shell.dataChanged = true;
    const int current = setList->currentRow();
    QList<bool> doomed = selectedRows();
    if (current >= 0 && current < doomed.size())
        doomed[current] = true;
    QSignalBlocker block(setList);
    // Each item deleted takes the first set of its name, as one lookup after
    // another would: a name deleted k times takes the first k sets of that name.
    QHash<QString, int> deletions;
    QStringList kept;
    for (int row = 0; row < setList->count(); ++row) {
        const QString name = setList->item(row)->text();
        if (doomed[row])
            ++deletions[SetList::nameKey(name)];
        else
            kept.append(name);
    }
    m_shell.store.numberSets.removeFirstSetsOfNames(deletions);
    // One pass over the list box: taking items one by one is quadratic.
    setList->clear();
    setList->addItems(kept);
    setList->selectionModel()->clearCurrentIndex();
    block.unblock();
    refreshSetList();
}

void OwnSets::renameCurrentSet()
{
    if (!hasCurrent()) {
        m_shell.dialogs().showError(QStringLiteral("Nie zaznaczono zestawu do zmiany nazwy"));
        return;
    }
    // The set current when the command began, whatever the prompt's closing does to the list.
    const int row = setList->currentRow();
    const QString oldName = setList->item(row)->text();
    SetNameValidator validator;
    const std::optional<QString> answer =
        m_shell.dialogs().prompt(QStringLiteral("Zmiana nazwy zestawu"), QStringLiteral("Podaj nową nazwę"),
                                 QString(), &validator, SetNameValidator::refusalText());
    if (!answer)
        return;
    const QString name = answer->left(DataFiles::MaxNameLength);
    m_shell.dataChanged = true;
    const int index = m_shell.store.numberSets.findByName(oldName);
    if (index >= 0)
        m_shell.store.numberSets.rename(index, name);
    QListWidgetItem *item =
        row < setList->count() && setList->item(row)->text() == oldName ? setList->item(row) : nullptr;
    if (!item) {
        const QList<QListWidgetItem *> found =
            setList->findItems(oldName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        item = found.isEmpty() ? nullptr : found.first();
    }
    if (item)
        item->setText(name);
}
