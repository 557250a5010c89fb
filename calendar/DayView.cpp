#include "calendar/DayView.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "board/NumberBoard.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

DayView::DayView(Shell &shell, NumberBoard &board, QWidget *parent)
    : QWidget(parent), m_shell(shell), m_board(board)
{
    setObjectName("Panel4");
    setFixedSize(240, 41);

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setEnabled(false);
    Edit2->setGeometry(4, 8, 97, 25);
    QFont f2 = LayoutFont(QStringLiteral("Times New Roman CE"));
    f2.setPixelSize(16);
    Edit2->setFont(f2);
    QPalette p2 = Edit2->palette();
    p2.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    p2.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    Edit2->setPalette(p2);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setEnabled(false);
    Edit1->setMaxLength(10);
    Edit1->setGeometry(104, 8, 92, 25);
    Edit1->setProperty("helpTopic", HelpTopic::DateSelection);
    QFont f1 = LayoutFont(QStringLiteral("Arial"));
    f1.setPixelSize(16);
    f1.setBold(true);
    Edit1->setFont(f1);
    QPalette p1 = Edit1->palette();
    p1.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 255, 255));
    p1.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    Edit1->setPalette(p1);

    SpinButton1 = new QWidget(this);
    SpinButton1->setObjectName("SpinButton1");
    SpinButton1->setGeometry(198, 7, 15, 27);
    SpinButton1->setToolTip(QStringLiteral("Zmiana daty"));
    SpinButton1->setProperty("helpTopic", HelpTopic::DateSelection);
    SpinUp = new QToolButton(SpinButton1);
    SpinUp->setObjectName("SpinButton1Up");
    SpinUp->setArrowType(Qt::UpArrow);
    SpinUp->setGeometry(0, 0, 15, 13);
    SpinDown = new QToolButton(SpinButton1);
    SpinDown->setObjectName("SpinButton1Down");
    SpinDown->setArrowType(Qt::DownArrow);
    SpinDown->setGeometry(0, 14, 15, 13);
    for (QToolButton *b : {SpinUp, SpinDown}) {
        // Held down, the spin button repeats like the platform's spin control.
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(400);
        b->setAutoRepeatInterval(100);
        b->setToolTip(QStringLiteral("Zmiana daty"));
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(SpinUp, &QToolButton::clicked, this, &DayView::SpinButton1UpClick);
    connect(SpinDown, &QToolButton::clicked, this, &DayView::SpinButton1DownClick);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Kalendarz"));
    SpeedButton1->setGeometry(215, 8, 24, 25);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &DayView::SpeedButton1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->setProperty("helpTopic", HelpTopic::PopupMenus);
    dd1 = PopupMenu1->addAction(QStringLiteral("dzisiaj"));
    dd1->setObjectName("dd1");
    dd2 = PopupMenu1->addAction(QStringLiteral("wczoraj"));
    dd2->setObjectName("dd2");
    dd3 = PopupMenu1->addAction(QStringLiteral("ostatnie losowanie"));
    dd3->setObjectName("dd3");
    PopupMenu1->addSeparator();
    dd4 = PopupMenu1->addAction(QStringLiteral("kalendarz"));
    dd4->setObjectName("dd4");
    for (QAction *a : {dd1, dd2, dd3})
        connect(a, &QAction::triggered, this, [this, a] { dd1Click(a); });
    connect(dd4, &QAction::triggered, this, &DayView::SpeedButton1Click);

    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(Edit1), SpinButton1}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
    }
}

QString DayView::WeekdayName(const QDate &day)
{
    static const char *const names[8] = {"",       "Poniedziałek", "Wtorek", "Środa",
                                         "Czwartek", "Piątek",     "Sobota", "Niedziela"};
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek()]) : QString();
}

QDate DayView::ShownDay() const
{
    return m_shell.DateFromText(Edit1->text());
}

void DayView::SetShownDay(const QDate &day)
{
    Edit1->setText(m_shell.DateText(day));
    ShowDay();
}

void DayView::ShowDay()
{
    const QDate day = ShownDay();
    if (Label3)
        Label3->clear();
    if (Label4)
        Label4->clear();
    Edit2->setText(WeekdayName(day));
    m_board.ReleaseAll();
    const int found = m_shell.store.Results.FindResultByDate(day);
    if (found >= 0) {
        m_board.PressNumbers(m_shell.store.Results.ResultAt(found).Numbers);
        if (hasCurrentSet && hasCurrentSet() && hitDisplay)
            hitDisplay();
    }
    if (setDeleteEnabled)
        setDeleteEnabled(found >= 0);
    emit dayShown();
}

void DayView::ShowInitialDay()
{
    const DrawDays &days = m_shell.days();
    const QDate today = m_shell.today();
    dd1->setEnabled(days.IsDrawDay(today));
    dd2->setEnabled(days.IsDrawDay(today.addDays(-1)));
    dd1Click(dd1->isEnabled() ? dd1 : dd3);
}

void DayView::SpinButton1DownClick()
{
    SetShownDay(m_shell.days().PreviousDrawDay(ShownDay()));
}

void DayView::SpinButton1UpClick()
{
    SetShownDay(m_shell.days().NextDrawDay(ShownDay()));
}

void DayView::dd1Click(QAction *sender)
{
    const QDate today = m_shell.today();
    if (sender == dd1)
        SetShownDay(today);
    else if (sender == dd2)
        SetShownDay(today.addDays(-1));
    else
        SetShownDay(m_shell.days().LastDrawBeforeToday());
}

void DayView::SpeedButton1Click()
{
    m_shell.ShowStatus(Status::ChoosingDate);
    SetShownDay(m_shell.PickDate(ShownDay()));
}
