#include "calendar/DatePicker.h"

#include "shell/Fonts.h"
#include "shell/Icons.h"

#include "shell/Shell.h"
#include "calendar/MonthCalendar.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {

const char *const MonthNames[12] = {
    "STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIEC",
    "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ",
};

const char *const DayHeadings[7] = {"NIE", "PON", "WTO", "ŚRO", "CZW", "PIĄ", "SOB"};

const QColor Silver(192, 192, 192);
const QColor Aqua(0, 255, 255);
const QColor Navy(0, 0, 128);

// The number of draws to count. The user may empty the box while typing; an
// empty text is accepted as it stands and counts as 0.
class CountBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    QLineEdit *editor() const { return lineEdit(); }

protected:
    QValidator::State validate(QString &text, int &pos) const override
    {
        if (text.trimmed().isEmpty())
            return QValidator::Acceptable;
        return QSpinBox::validate(text, pos);
    }
    int valueFromText(const QString &text) const override
    {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        return ok ? qBound(minimum(), v, maximum()) : 0;
    }
};

QToolButton *smallButton(QWidget *parent, const char *name, const QString &hint, const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setGeometry(geometry);
    return b;
}

QLabel *headingLabel(QWidget *parent, const char *name, int pointSize, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(geometry);
    return l;
}

} // namespace

DatePicker::DatePicker(Shell &shell, const QDate &start, QWidget *parent)
    : QDialog(parent), m_shell(shell), m_start(start.isValid() ? start : shell.today())
{
    setObjectName(QStringLiteral("TKalendarz"));
    setWindowTitle(QStringLiteral("Wybierz Datę"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(304, 261);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Silver);
    pal.setColor(QPalette::Button, Silver);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(pointFont(QStringLiteral("Times New Roman CE"), 12, true));

    // Month and year, each with its two step buttons.
    monthYearPanel = new QFrame(this);
    monthYearPanel->setObjectName(QStringLiteral("Panel1"));
    monthYearPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    monthYearPanel->setGeometry(0, 0, 304, 72);
    previousMonthButton =
        smallButton(monthYearPanel, "SpeedButton2", QStringLiteral("Poprzedni Miesiąc"), {6, 6, 26, 26});
    monthLabel = headingLabel(monthYearPanel, "Label1", 20, {34, 2, 236, 34});
    nextMonthButton =
        smallButton(monthYearPanel, "SpeedButton1", QStringLiteral("Następny Miesiąc"), {272, 6, 26, 26});
    previousYearButton =
        smallButton(monthYearPanel, "SpeedButton4", QStringLiteral("Poprzedni Rok"), {6, 40, 26, 26});
    yearLabel = headingLabel(monthYearPanel, "Label2", 23, {34, 36, 236, 34});
    nextYearButton =
        smallButton(monthYearPanel, "SpeedButton3", QStringLiteral("Następny Rok"), {272, 40, 26, 26});
    previousMonthButton->setArrowType(Qt::LeftArrow);
    nextMonthButton->setArrowType(Qt::RightArrow);
    previousYearButton->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    nextYearButton->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));

    // The month grid in its frame.
    calendarFrame = new QFrame(this);
    calendarFrame->setObjectName(QStringLiteral("Bevel1"));
    calendarFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    calendarFrame->setGeometry(2, 74, 300, 146);
    calendar = new MonthCalendar(m_start, this);
    calendar->setObjectName(QStringLiteral("Calendar1"));
    calendar->setGeometry(4, 76, 296, 142);
    QStringList headings;
    for (const char *h : DayHeadings)
        headings << QString::fromUtf8(h);
    calendar->setDayHeadings(headings);
    calendar->setFont(pointFont(QStringLiteral("Arial CE"), 13, true));
    QPalette cal = calendar->palette();
    cal.setColor(QPalette::Base, Qt::yellow);
    cal.setColor(QPalette::Text, Qt::black);
    cal.setColor(QPalette::Highlight, Navy);
    cal.setColor(QPalette::HighlightedText, Qt::white);
    cal.setColor(QPalette::Mid, Qt::gray);
    calendar->setPalette(cal);

    // Counting draws back and forward, and the closing buttons.
    drawsBackButton =
        smallButton(this, "SpeedButton5", QStringLiteral("Cofnij o daną liczbę losowań"), {3, 225, 30, 32});
    drawsBackButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    auto *count = new CountBox(this);
    drawCountBox = count;
    drawCountBox->setObjectName(QStringLiteral("SpinEdit1"));
    drawCountBox->setToolTip(QStringLiteral("Ilość losowań"));
    drawCountBox->setRange(0, 999);
    drawCountBox->setValue(1);
    count->editor()->setMaxLength(3);
    drawCountBox->setFont(pointFont(QStringLiteral("Arial CE"), 16));
    QPalette spin = drawCountBox->palette();
    spin.setColor(QPalette::Base, Aqua);
    spin.setColor(QPalette::Text, Qt::black);
    drawCountBox->setPalette(spin);
    drawCountBox->setGeometry(35, 225, 62, 32);
    drawsForwardButton = smallButton(this, "SpeedButton6", QStringLiteral("Do przodu o daną liczbę losowań"),
                                     {99, 225, 30, 32});
    drawsForwardButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    okButton = new QPushButton(Icons::ok(), QStringLiteral("    &OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setGeometry(133, 225, 76, 32);
    cancelButton = new QPushButton(Icons::cancel(), QStringLiteral("  &Anuluj"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    cancelButton->setGeometry(211, 225, 90, 32);
    for (QPushButton *b : {okButton, cancelButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(calendar, &MonthCalendar::changed, this, &DatePicker::refreshForSelectedDay);
    connect(nextMonthButton, &QToolButton::clicked, this, &DatePicker::showNextMonth);
    connect(previousMonthButton, &QToolButton::clicked, this, &DatePicker::showPreviousMonth);
    connect(nextYearButton, &QToolButton::clicked, this, &DatePicker::showNextYear);
    connect(previousYearButton, &QToolButton::clicked, this, &DatePicker::showPreviousYear);
    connect(drawsBackButton, &QToolButton::clicked, this, &DatePicker::stepDrawsBack);
    connect(drawsForwardButton, &QToolButton::clicked, this, &DatePicker::stepDrawsForward);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    calendar->setFocus();
    showMonthYear();
    updateStates();
}

QDate DatePicker::selectedDay() const
{
    return calendar->date();
}

QDate DatePicker::chosenDay() const
{
    return result() == QDialog::Accepted ? selectedDay() : m_start;
}

int DatePicker::drawCount() const
{
    bool ok = false;
    const int v = drawCountBox->cleanText().trimmed().toInt(&ok);
    return ok ? qBound(0, v, 999) : 0;
}

void DatePicker::showMonthYear()
{
    monthLabel->setText(QString::fromUtf8(MonthNames[calendar->month() - 1]));
    yearLabel->setText(QString::number(calendar->year()));
}

void DatePicker::updateStates()
{
    const DrawDays &days = m_shell.days();
    const QDate s = selectedDay();
    const QDate latest = days.latestDrawDay();
    okButton->setEnabled(days.isDrawDay(s));
    drawsBackButton->setEnabled(s > firstDrawDay() && s <= latest);
    drawsForwardButton->setEnabled(s >= firstDrawDay() && s < latest);
}

void DatePicker::refreshForSelectedDay()
{
    updateStates();
    showMonthYear();
}

void DatePicker::showNextMonth()
{
    calendar->nextMonth();
    showMonthYear();
}

void DatePicker::showPreviousMonth()
{
    calendar->prevMonth();
    showMonthYear();
}

void DatePicker::showNextYear()
{
    calendar->nextYear();
    showMonthYear();
}

void DatePicker::showPreviousYear()
{
    calendar->prevYear();
    showMonthYear();
}

void DatePicker::stepDrawsBack()
{
    calendar->setDate(m_shell.days().stepDrawsBack(selectedDay(), drawCount()));
    showMonthYear();
}

void DatePicker::stepDrawsForward()
{
    calendar->setDate(m_shell.days().stepDrawsForward(selectedDay(), drawCount()));
    showMonthYear();
}

bool DatePicker::stepByKey(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ShiftModifier && key == Qt::Key_Up) {
        showNextMonth();
    } else if (mods == Qt::ShiftModifier && key == Qt::Key_Down) {
        showPreviousMonth();
    } else if (mods == Qt::ControlModifier && key == Qt::Key_Up) {
        showNextYear();
    } else if (mods == Qt::ControlModifier && key == Qt::Key_Down) {
        showPreviousYear();
    } else if (mods == Qt::AltModifier && key == Qt::Key_Left && drawsBackButton->isEnabled()) {
        stepDrawsBack();
    } else if (mods == Qt::AltModifier && key == Qt::Key_Right && drawsForwardButton->isEnabled()) {
        stepDrawsForward();
    } else {
        return false;
    }
    return true;
}

bool DatePicker::closeByKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Only a draw day can be confirmed; otherwise the key is swallowed so
        // that it does not press the button that has the focus.
        if (okButton->isEnabled())
            accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

bool DatePicker::stepByLabelClick(QLabel *label, QMouseEvent *event)
{
    const bool month = label == monthLabel;
    if (event->button() == Qt::LeftButton)
        month ? showPreviousMonth() : showPreviousYear();
    else if (event->button() == Qt::RightButton)
        month ? showNextMonth() : showNextYear();
    else
        return false;
    return true;
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool handled = stepByKey(key) || closeByKey(key);
        showMonthYear();
        return handled;
    }
    // The second of two quick presses comes as a double click: each one steps.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && (watched == monthLabel || watched == yearLabel))
        return stepByLabelClick(static_cast<QLabel *>(watched), static_cast<QMouseEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

QDate pickDate(Shell &shell, const QDate &start, QWidget *parent)
{
    DatePicker picker(shell, start, parent ? parent : shell.mainWindow);
    picker.exec();
    return picker.chosenDay();
}
