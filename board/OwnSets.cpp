#include "board/OwnSets.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "board/Entry.h"
#include "board/NameOrder.h"
#include "board/NumberBoard.h"
#include "board/SetNameValidator.h"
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

SetListBox::SetListBox(QWidget *parent) : QListWidget(parent) {}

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
    Label2 = new QLabel(QStringLiteral("T&ypowania własne"), parent);
    Label2->setObjectName("Label2");
    QFont lf = LayoutFont(QStringLiteral("Times New Roman CE"));
    lf.setPixelSize(16);
    Label2->setFont(lf);
    Label2->setStyleSheet("color: green;");
    Label2->setGeometry(250, 44, 210, 20);

    ListBox1 = new SetListBox(parent);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(250, 64, 210, 175);
    QFont f = LayoutFont(QStringLiteral("Arial CE"));
    f.setPixelSize(16);
    ListBox1->setFont(f);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet("QListWidget { background: silver; color: maroon; } "
                            "QListWidget::item { height: 18px; }");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Label2->setBuddy(ListBox1);
    connect(ListBox1, &SetListBox::userClicked, this, &OwnSets::ListBox1Click);

    auto make = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        return a;
    };
    Zt1 = make("Zt1", QStringLiteral("Zapisz &typy"), QKeySequence(Qt::Key_F3));
    Zt1->setEnabled(false);
    connect(Zt1, &QAction::triggered, this, &OwnSets::SpeedButton3Click);

    wz1 = make("wz1", QStringLiteral("wybieraj &pojedyńcze"), {});
    wz2 = make("wz2", QStringLiteral("wybieraj ws&kazane"), {});
    wz3 = make("wz3", QStringLiteral("zaznacz &wszystkie"), {});
    for (QAction *a : {wz1, wz2, wz3}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { wz1Click(a); });
    }
    wz1->setChecked(true);

    Kasujtyp1 = make("Kasujtyp1", QStringLiteral("Kasuj zestaw liczb"), QKeySequence(Qt::CTRL | Qt::Key_J));
    Kasujtyp2 = make("Kasujtyp2", QStringLiteral("Kasuj zestaw liczb"), QKeySequence(Qt::CTRL | Qt::Key_J));
    Zmienazw1 = make("Zmienazw1", QStringLiteral("Zmień nazwę zestawu"), QKeySequence(Qt::CTRL | Qt::Key_I));
    Zmienazw2 = make("Zmienazw2", QStringLiteral("Zmień nazwę zestawu"), QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(Kasujtyp1, &QAction::triggered, this, &OwnSets::Kasujtyp1Click);
    connect(Kasujtyp2, &QAction::triggered, this, &OwnSets::Kasujtyp1Click);
    connect(Zmienazw1, &QAction::triggered, this, &OwnSets::Zmienazw1Click);
    connect(Zmienazw2, &QAction::triggered, this, &OwnSets::Zmienazw1Click);

    PopupMenu3 = new QMenu(parent);
    PopupMenu3->setObjectName("PopupMenu3");
    PopupMenu3->setProperty("helpTopic", HelpTopic::PopupMenus);
    PopupMenu3->addAction(Kasujtyp1);
    PopupMenu3->addAction(Zmienazw1);
    PopupMenu3->addSeparator();
    for (QWidget *w : {static_cast<QWidget *>(ListBox1), static_cast<QWidget *>(Label2)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { PopupMenu3->popup(w->mapToGlobal(pos)); });
    }
}

int OwnSets::Mode() const
{
    return wz3->isChecked() ? 3 : wz2->isChecked() ? 2 : 1;
}

SetSelection OwnSets::Selection() const
{
    SetSelection s;
    s.mode = Mode();
    s.current = ListBox1->currentRow();
    for (int i = 0; i < ListBox1->count(); ++i) {
        s.items.append(ListBox1->item(i)->text());
        s.selected.append(ListBox1->item(i)->isSelected());
    }
    return s;
}

QStringList OwnSets::SortedNames(QStringList names)
{
    return NameOrder::Sorted(std::move(names));
}

void OwnSets::RebuildList()
{
    QStringList names;
    for (const NumberSet &s : m_shell.store.NumberSets.items())
        names.append(s.Name);
    QSignalBlocker block(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(SortedNames(names));
    ListBox1->setCurrentRow(-1);
    ListBox1->selectionModel()->clearCurrentIndex();
}

void OwnSets::selectAll()
{
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSelected(true);
}

void OwnSets::MakeNoSetCurrent()
{
    ListBox1->selectionModel()->clearCurrentIndex();
    if (Mode() == 1)
        ListBox1->clearSelection();
}

void OwnSets::ResetForAnalysis()
{
    MakeNoSetCurrent();
    m_remembered = -1;
}

void OwnSets::ShowHits()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    const int index = m_shell.store.NumberSets.FindSetByName(item->text());
    if (index < 0)
        return;
    HitDisplay(m_shell.prizes, m_board, m_shell.store.NumberSets.SetAt(index).Numbers, Label3,
               Label4, Label5);
}

void OwnSets::SpeedButton3Click()
{
    const int count = m_entry.PressedCount();
    if (!m_entry.EntryMode() || count < 1 || count > 10)
        return;
    // The numbers the user saw when the command began.
    const QByteArray numbers = m_board.PressedNumbers();
    m_shell.ShowStatus(Status::SavingSet);
    Label5->clear();
    SetNameValidator validator;
    const std::optional<QString> answer =
        m_shell.Prompt(QStringLiteral("Typy własne"), QStringLiteral("Podaj nazwę dla zestawu liczb"),
                       QString(), &validator,
                       SetNameValidator::RefusalText());
    if (!answer)
        return;
    const QString name = answer->left(DataFiles::MaxNameLength);
    m_shell.DataChanged = true;
    m_shell.store.NumberSets.StoreSet(name, numbers);
    RebuildList();
    // Entry ends before the day is shown again, so the count of the numbers
    // just saved does not come back into the count label.
    m_entry.EndEntryMode();
    m_dayView.ShowDay();
    if (wz3->isChecked())
        selectAll();
}

void OwnSets::wz1Click(QAction *sender)
{
    for (QAction *a : {wz1, wz2, wz3})
        a->setChecked(false);
    sender->setChecked(true);
    SpeedButton6->setEnabled(!(wz1->isChecked() && !HasCurrent()));
    if (wz1->isChecked()) {
        const int current = ListBox1->currentRow();
        ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
        ListBox1->clearSelection();
        if (current >= 0)
            ListBox1->item(current)->setSelected(true);
    } else {
        ListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    if (wz3->isChecked())
        selectAll();
}

void OwnSets::ListBox1Click()
{
    if (wz3->isChecked()) {
        selectAll();
    } else if (wz1->isChecked() && ListBox1->currentRow() == m_remembered) {
        // A second click on the current set deselects it.
        ListBox1->clearSelection();
        ListBox1->selectionModel()->clearCurrentIndex();
    }
    Label3->clear();
    Label4->clear();
    Label5->clear();
    m_board.AllCaptionsBlack();
    if (HasCurrent())
        ShowHits();
    m_remembered = ListBox1->currentRow();
    SpeedButton6->setEnabled(HasCurrent());
    m_shell.ShowStatus(HasCurrent() ? Status::ViewingSet : Status::AwaitingCommand);
}

void OwnSets::Kasujtyp1Click()
{
    if (!HasCurrent()) {
        m_shell.ShowError(QStringLiteral("Nie zaznaczono zestawu do skasowania!"));
        return;
    }
    m_shell.DataChanged = true;
    const int current = ListBox1->currentRow();
    QSignalBlocker block(ListBox1);
    for (int row = ListBox1->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = ListBox1->item(row);
        if (!item->isSelected() && row != current)
            continue;
        const int index = m_shell.store.NumberSets.FindSetByName(item->text());
        if (index >= 0)
            m_shell.store.NumberSets.RemoveSetAt(index);
        delete ListBox1->takeItem(row);
    }
    ListBox1->selectionModel()->clearCurrentIndex();
    block.unblock();
    ListBox1Click();
}

void OwnSets::Zmienazw1Click()
{
    if (!HasCurrent()) {
        m_shell.ShowError(QStringLiteral("Nie zaznaczono zestawu do zmiany nazwy"));
        return;
    }
    // The set current when the command began, whatever the prompt's closing does to the list.
    const int row = ListBox1->currentRow();
    const QString oldName = ListBox1->item(row)->text();
    SetNameValidator validator;
    const std::optional<QString> answer = m_shell.Prompt(
        QStringLiteral("Zmiana nazwy zestawu"), QStringLiteral("Podaj nową nazwę"), QString(), &validator,
        SetNameValidator::RefusalText());
    if (!answer)
        return;
    const QString name = answer->left(DataFiles::MaxNameLength);
    m_shell.DataChanged = true;
    const int index = m_shell.store.NumberSets.FindSetByName(oldName);
    if (index >= 0)
        m_shell.store.NumberSets.RenameSet(index, name);
    QListWidgetItem *item = row < ListBox1->count() && ListBox1->item(row)->text() == oldName
                                ? ListBox1->item(row)
                                : nullptr;
    if (!item) {
        const QList<QListWidgetItem *> found = ListBox1->findItems(oldName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        item = found.isEmpty() ? nullptr : found.first();
    }
    if (item)
        item->setText(name);
}
