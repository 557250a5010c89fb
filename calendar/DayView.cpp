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

    weekdayEdit = new QLineEdit(this);
    weekdayEdit->setObjectName("Edit2");
    weekdayEdit->setEnabled(false);
    weekdayEdit->setGeometry(4, 8, 97, 25);
    QFont f2 = layoutFont(QStringLiteral("Times New Roman CE"));
    f2.setPixelSize(16);
    weekdayEdit->setFont(f2);
    QPalette p2 = weekdayEdit->palette();
    p2.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    p2.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    weekdayEdit->setPalette(p2);

    dateEdit = new QLineEdit(this);
    dateEdit->setObjectName("Edit1");
    dateEdit->setEnabled(false);
    dateEdit->setMaxLength(10);
    dateEdit->setGeometry(104, 8, 92, 25);
    dateEdit->setProperty("helpTopic", HelpTopic::DateSelection);
    QFont f1 = layoutFont(QStringLiteral("Arial"));
    f1.setPixelSize(16);
    f1.setBold(true);
    dateEdit->setFont(f1);
    QPalette p1 = dateEdit->palette();
    p1.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 255, 255));
    p1.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    dateEdit->setPalette(p1);

    daySpinButton = new QWidget(this);
    daySpinButton->setObjectName("SpinButton1");
    daySpinButton->setGeometry(198, 7, 15, 27);
    daySpinButton->setToolTip(QStringLiteral("Zmiana daty"));
    daySpinButton->setProperty("helpTopic", HelpTopic::DateSelection);
    nextDrawDayButton = new QToolButton(daySpinButton);
    nextDrawDayButton->setObjectName("SpinButton1Up");
    nextDrawDayButton->setArrowType(Qt::UpArrow);
    nextDrawDayButton->setGeometry(0, 0, 15, 13);
    previousDrawDayButton = new QToolButton(daySpinButton);
    previousDrawDayButton->setObjectName("SpinButton1Down");
    previousDrawDayButton->setArrowType(Qt::DownArrow);
    previousDrawDayButton->setGeometry(0, 14, 15, 13);
    for (QToolButton *b : {nextDrawDayButton, previousDrawDayButton}) {
        // Held down, the spin button repeats like the platform's spin control.
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(400);
        b->setAutoRepeatInterval(100);
        b->setToolTip(QStringLiteral("Zmiana daty"));
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(nextDrawDayButton, &QToolButton::clicked, this, &DayView::showNextDrawDay);
    connect(previousDrawDayButton, &QToolButton::clicked, this, &DayView::showPreviousDrawDay);

    calendarButton = new QToolButton(this);
    calendarButton->setObjectName("SpeedButton1");
    calendarButton->setToolTip(QStringLiteral("Kalendarz"));
    calendarButton->setGeometry(215, 8, 24, 25);
    calendarButton->setFocusPolicy(Qt::NoFocus);
    connect(calendarButton, &QToolButton::clicked, this, &DayView::pickShownDay);

    dayPopupMenu = new QMenu(this);
    dayPopupMenu->setObjectName("PopupMenu1");
    dayPopupMenu->setProperty("helpTopic", HelpTopic::PopupMenus);
    todayAction = dayPopupMenu->addAction(QStringLiteral("dzisiaj"));
    todayAction->setObjectName("dd1");
    yesterdayAction = dayPopupMenu->addAction(QStringLiteral("wczoraj"));
    yesterdayAction->setObjectName("dd2");
    lastDrawAction = dayPopupMenu->addAction(QStringLiteral("ostatnie losowanie"));
    lastDrawAction->setObjectName("dd3");
    dayPopupMenu->addSeparator();
    calendarAction = dayPopupMenu->addAction(QStringLiteral("kalendarz"));
    calendarAction->setObjectName("dd4");
    for (QAction *a : {todayAction, yesterdayAction, lastDrawAction})
        connect(a, &QAction::triggered, this, [this, a] { showPresetDay(a); });
    connect(calendarAction, &QAction::triggered, this, &DayView::pickShownDay);

    previousDrawDayAction = new QAction(this);
    previousDrawDayAction->setObjectName("previousDrawDayAction");
    previousDrawDayAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    nextDrawDayAction = new QAction(this);
    nextDrawDayAction->setObjectName("nextDrawDayAction");
    nextDrawDayAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    // A held key repeats the step, as the held spin button does.
    for (QAction *a : {previousDrawDayAction, nextDrawDayAction})
        addAction(a);
    connect(previousDrawDayAction, &QAction::triggered, this, &DayView::showPreviousDrawDay);
    connect(nextDrawDayAction, &QAction::triggered, this, &DayView::showNextDrawDay);
    calendarMenuAction = new QAction(QStringLiteral("&Kalendarz..."), this);
    calendarMenuAction->setObjectName("Kalendarz1");
    calendarMenuAction->setShortcut(QKeySequence(Qt::Key_F7));
    connect(calendarMenuAction, &QAction::triggered, this, &DayView::pickShownDay);

    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(weekdayEdit),
                       static_cast<QWidget *>(dateEdit), daySpinButton}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { dayPopupMenu->popup(w->mapToGlobal(pos)); });
    }
}

QString DayView::weekdayName(const QDate &day)
{
    static const char *const names[8] = {"",         "Poniedziałek", "Wtorek", "Środa",
                                         "Czwartek", "Piątek",       "Sobota", "Niedziela"};
    return day.isValid() ? QString::fromUtf8(names[day.dayOfWeek()]) : QString();
}

void DayView::setShownDay(const QDate &day)
{
    m_shown = day;
    dateEdit->setText(m_shell.dateText(day));
    showDay();
}

void DayView::showDay()
{
    const QDate day = shownDay();
    if (hitsLabel)
        hitsLabel->clear();
    if (prizeLabel)
        prizeLabel->clear();
    weekdayEdit->setText(weekdayName(day));
    m_board.releaseAll();
    const int found = m_shell.store.results.findByDate(day);
    if (found >= 0) {
        m_board.pressNumbers(m_shell.store.results.at(found).numbers);
        if (hasCurrentSet && hasCurrentSet())
            emit hitDisplayRequested();
    }
    emit deleteEnabledRequested(found >= 0);
    emit dayShown();
}

void DayView::showInitialDay()
{
    const DrawDays &days = m_shell.days();
    const QDate today = m_shell.today();
    todayAction->setEnabled(days.isDrawDay(today));
    yesterdayAction->setEnabled(days.isDrawDay(today.addDays(-1)));
    showPresetDay(todayAction->isEnabled() ? todayAction : lastDrawAction);
}

void DayView::showPreviousDrawDay()
{
    setShownDay(m_shell.days().previousDrawDay(shownDay()));
}

void DayView::showNextDrawDay()
{
    setShownDay(m_shell.days().nextDrawDay(shownDay()));
}

void DayView::showPresetDay(QAction *sender)
{
    const QDate today = m_shell.today();
    if (sender == todayAction)
        setShownDay(today);
    else if (sender == yesterdayAction)
        setShownDay(today.addDays(-1));
    else
        setShownDay(m_shell.days().lastDrawBeforeToday());
}

void DayView::pickShownDay()
{
    m_shell.status.show(Status::ChoosingDate);
    setShownDay(m_shell.pickDate(shownDay()));
}
