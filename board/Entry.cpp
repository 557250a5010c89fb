#include "board/Entry.h"

#include "shell/Shell.h"
#include "board/NumberBoard.h"
#include "calendar/DayView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

Entry::Entry(Shell &shell, NumberBoard &board, DayView &dayView)
    : QObject(&dayView), m_shell(shell), m_board(board), m_dayView(dayView)
{
    Panel6 = new QWidget(&dayView);
    Panel6->setObjectName("Panel6");
    Panel6->setGeometry(4, 5, 97, 30);
    Panel6->hide();
    BitBtn2 = new QPushButton(QStringLiteral("&Anuluj "), Panel6);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setToolTip(QStringLiteral("Anuluj nowe dane"));
    BitBtn2->setProperty("helpTopic", HelpTopic::DateSelection);
    BitBtn2->setGeometry(0, 0, 97, 30);
    connect(BitBtn2, &QPushButton::clicked, this, &Entry::BitBtn2Click);

    auto make = [this](const char *name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        return a;
    };
    nowedane1 = make("nowedane1", QStringLiteral("&Nowe dane"), QKeySequence(Qt::CTRL | Qt::Key_N));
    nowedane1->setProperty("helpTopic", HelpTopic::NewData);
    Zerujwszystko1 = make("Zerujwszystko1", QStringLiteral("Nowe dane"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Zw1 = make("Zw1", QStringLiteral("Zapisz &wyniki"), QKeySequence(Qt::Key_F2));
    Zw1->setEnabled(false);
    Kasujwyniki1 = make("Kasujwyniki1", QStringLiteral("Kasuj wyniki"), QKeySequence(Qt::CTRL | Qt::Key_W));
    Kasujwyniki2 = make("Kasujwyniki2", QStringLiteral("Kasuj wyniki"), QKeySequence());
    connect(nowedane1, &QAction::triggered, this, &Entry::Zerujwszystko1Click);
    connect(Zerujwszystko1, &QAction::triggered, this, &Entry::Zerujwszystko1Click);
    connect(Zw1, &QAction::triggered, this, &Entry::SpeedButton2Click);
    connect(Kasujwyniki1, &QAction::triggered, this, &Entry::Kasujwyniki1Click);
    connect(Kasujwyniki2, &QAction::triggered, this, &Entry::Kasujwyniki1Click);

    connect(&board, &NumberBoard::numberToggled, this, &Entry::numberToggled);
    connect(&dayView, &DayView::dayShown, this, &Entry::followBoard);
    board.isEntryMode = [this] { return EntryMode(); };
}

bool Entry::EntryMode() const
{
    return !Panel6->isHidden();
}

void Entry::SetDeleteEnabled(bool enabled)
{
    Kasujwyniki1->setEnabled(enabled);
    Kasujwyniki2->setEnabled(Kasujwyniki1->isEnabled());
}

void Entry::showCount()
{
    SpeedButton2->setEnabled(m_pressedCount == 20);
    SpeedButton3->setEnabled(m_pressedCount >= 1 && m_pressedCount <= 10);
    Label5->setText(QStringLiteral("Ilość liczb : ") + QString::number(m_pressedCount));
}

void Entry::numberToggled()
{
    m_pressedCount = quint8(m_board.PressedTotal());
    showCount();
    if (!SpeedButton3->isEnabled())
        m_shell.ShowStatus(Status::EnteringResults);
}

// The day shown changed while numbers are being entered: the count follows
// the buttons now pressed.
void Entry::followBoard()
{
    if (!EntryMode())
        return;
    m_pressedCount = quint8(m_board.PressedTotal());
    showCount();
}

void Entry::Zerujwszystko1Click()
{
    if (EntryMode())
        return;
    m_pressedCount = 0;
    m_shell.ShowStatus(Status::EnteringData);
    Panel6->show();
    m_board.ClearBoard();
    Label3->clear();
    Label4->clear();
    Label5->clear();
    if (makeNoSetCurrent)
        makeNoSetCurrent();
    SpeedButton6->setEnabled(wz3Checked && wz3Checked());
    if (analysisPanelVisible && analysisPanelVisible() && cancelAnalysisPanel)
        cancelAnalysisPanel();
}

void Entry::BitBtn2Click()
{
    m_shell.ShowStatus(Status::AwaitingCommand);
    SpeedButton2->setEnabled(false);
    SpeedButton3->setEnabled(false);
    Panel6->hide();
    SpeedButton7->setEnabled(true);
    m_dayView.ShowDay();
    Label5->clear();
}

void Entry::EndEntryMode()
{
    Panel6->hide();
    SpeedButton7->setEnabled(true);
}

void Entry::SpeedButton2Click()
{
    // A shortcut may arrive before the refresh tick disables the command.
    if (!EntryMode() || m_pressedCount != 20)
        return;
    const QByteArray numbers = m_board.PressedNumbers();
    m_shell.DataChanged = true;
    EndEntryMode();
    Label5->clear();
    const QDate day = m_shell.DateFromText(m_dayView.Edit1->text());
    ResultList &results = m_shell.store.Results;
    const int found = results.FindResultByDate(day);
    if (found >= 0) {
        if (m_shell.AskConfirm(QStringLiteral("Zastąpić istniejące dane?"))) {
            results.ReplaceResult(found, DrawResult{day, numbers});
            m_shell.ShowStatus(Status::ResultsSaved);
        } else {
            m_dayView.ShowDay();
            m_shell.ShowStatus(Status::AwaitingCommand);
        }
    } else {
        results.AppendResult(DrawResult{day, numbers});
        m_shell.ShowStatus(Status::ResultsSaved);
    }
}

void Entry::Kasujwyniki1Click()
{
    const QDate day = m_shell.DateFromText(m_dayView.Edit1->text());
    ResultList &results = m_shell.store.Results;
    const int found = results.FindResultByDate(day);
    if (found < 0)
        return;
    results.RemoveResultAt(found);
    m_board.ReleaseAll();
    SetDeleteEnabled(false);
    followBoard();
}
