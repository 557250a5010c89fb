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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(304, 261);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Silver);
    pal.setColor(QPalette::Button, Silver);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(PointFont(QStringLiteral("Times New Roman CE"), 12, true));

    // Month and year, each with its two step buttons.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, 304, 72);
    SpeedButton2 = smallButton(Panel1, "SpeedButton2", QStringLiteral("Poprzedni Miesiąc"), {6, 6, 26, 26});
    Label1 = headingLabel(Panel1, "Label1", 20, {34, 2, 236, 34});
    SpeedButton1 = smallButton(Panel1, "SpeedButton1", QStringLiteral("Następny Miesiąc"), {272, 6, 26, 26});
    SpeedButton4 = smallButton(Panel1, "SpeedButton4", QStringLiteral("Poprzedni Rok"), {6, 40, 26, 26});
    Label2 = headingLabel(Panel1, "Label2", 23, {34, 36, 236, 34});
    SpeedButton3 = smallButton(Panel1, "SpeedButton3", QStringLiteral("Następny Rok"), {272, 40, 26, 26});
    SpeedButton2->setArrowType(Qt::LeftArrow);
    SpeedButton1->setArrowType(Qt::RightArrow);
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));

    // The month grid in its frame.
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(2, 74, 300, 146);
    Calendar1 = new MonthCalendar(m_start, this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(4, 76, 296, 142);
    QStringList headings;
    for (const char *h : DayHeadings)
        headings << QString::fromUtf8(h);
    Calendar1->setDayHeadings(headings);
    Calendar1->setFont(PointFont(QStringLiteral("Arial CE"), 13, true));
    QPalette cal = Calendar1->palette();
    cal.setColor(QPalette::Base, Qt::yellow);
    cal.setColor(QPalette::Text, Qt::black);
    cal.setColor(QPalette::Highlight, Navy);
    cal.setColor(QPalette::HighlightedText, Qt::white);
    cal.setColor(QPalette::Mid, Qt::gray);
    Calendar1->setPalette(cal);

    // Counting draws back and forward, and the closing buttons.
    SpeedButton5 = smallButton(this, "SpeedButton5", QStringLiteral("Cofnij o daną liczbę losowań"), {3, 225, 30, 32});
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    auto *count = new CountBox(this);
    SpinEdit1 = count;
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setToolTip(QStringLiteral("Ilość losowań"));
    SpinEdit1->setRange(0, 999);
    SpinEdit1->setValue(1);
    count->editor()->setMaxLength(3);
    SpinEdit1->setFont(PointFont(QStringLiteral("Arial CE"), 16));
    QPalette spin = SpinEdit1->palette();
    spin.setColor(QPalette::Base, Aqua);
    spin.setColor(QPalette::Text, Qt::black);
    SpinEdit1->setPalette(spin);
    SpinEdit1->setGeometry(35, 225, 62, 32);
    SpeedButton6 = smallButton(this, "SpeedButton6", QStringLiteral("Do przodu o daną liczbę losowań"), {99, 225, 30, 32});
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    BitBtn1 = new QPushButton(Icons::Ok(), QStringLiteral("    &OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(133, 225, 76, 32);
    BitBtn2 = new QPushButton(Icons::Cancel(), QStringLiteral("  &Anuluj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(211, 225, 90, 32);
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Calendar1, &MonthCalendar::changed, this, &DatePicker::Calendar1Change);
    connect(SpeedButton1, &QToolButton::clicked, this, &DatePicker::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &DatePicker::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &DatePicker::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &DatePicker::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &DatePicker::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &DatePicker::SpeedButton6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The window sees every key before the control that has the focus.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    Calendar1->setFocus();
    ShowMonthYear();
    UpdateStates();
}

QDate DatePicker::selectedDay() const
{
    return Calendar1->date();
}

QDate DatePicker::chosenDay() const
{
    return result() == QDialog::Accepted ? selectedDay() : m_start;
}

int DatePicker::drawCount() const
{
    bool ok = false;
    const int v = SpinEdit1->cleanText().trimmed().toInt(&ok);
    return ok ? qBound(0, v, 999) : 0;
}

void DatePicker::ShowMonthYear()
{
    Label1->setText(QString::fromUtf8(MonthNames[Calendar1->month() - 1]));
    Label2->setText(QString::number(Calendar1->year()));
}

void DatePicker::UpdateStates()
{
    const DrawDays &days = m_shell.days();
    const QDate s = selectedDay();
    const QDate latest = days.LatestDrawDay();
    BitBtn1->setEnabled(days.IsDrawDay(s));
    SpeedButton5->setEnabled(s > FirstDrawDay() && s <= latest);
    SpeedButton6->setEnabled(s >= FirstDrawDay() && s < latest);
}

void DatePicker::Calendar1Change()
{
    UpdateStates();
    ShowMonthYear();
}

void DatePicker::SpeedButton1Click()
{
    Calendar1->NextMonth();
    ShowMonthYear();
}

void DatePicker::SpeedButton2Click()
{
    Calendar1->PrevMonth();
    ShowMonthYear();
}

void DatePicker::SpeedButton3Click()
{
    Calendar1->NextYear();
    ShowMonthYear();
}

void DatePicker::SpeedButton4Click()
{
    Calendar1->PrevYear();
    ShowMonthYear();
}

void DatePicker::SpeedButton5Click()
{
    Calendar1->setDate(m_shell.days().StepDrawsBack(selectedDay(), drawCount()));
    ShowMonthYear();
}

void DatePicker::SpeedButton6Click()
{
    Calendar1->setDate(m_shell.days().StepDrawsForward(selectedDay(), drawCount()));
    ShowMonthYear();
}

bool DatePicker::FormKeyDown(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ShiftModifier && key == Qt::Key_Up) {
        SpeedButton1Click();
    } else if (mods == Qt::ShiftModifier && key == Qt::Key_Down) {
        SpeedButton2Click();
    } else if (mods == Qt::ControlModifier && key == Qt::Key_Up) {
        SpeedButton3Click();
    } else if (mods == Qt::ControlModifier && key == Qt::Key_Down) {
        SpeedButton4Click();
    } else if (mods == Qt::AltModifier && key == Qt::Key_Left && SpeedButton5->isEnabled()) {
        SpeedButton5Click();
    } else if (mods == Qt::AltModifier && key == Qt::Key_Right && SpeedButton6->isEnabled()) {
        SpeedButton6Click();
    } else {
        return false;
    }
    return true;
}

bool DatePicker::FormKeyPress(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Only a draw day can be confirmed; otherwise the key is swallowed so
        // that it does not press the button that has the focus.
        if (BitBtn1->isEnabled())
            accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

bool DatePicker::LabelMouseDown(QLabel *label, QMouseEvent *event)
{
    const bool month = label == Label1;
    if (event->button() == Qt::LeftButton)
        month ? SpeedButton2Click() : SpeedButton4Click();
    else if (event->button() == Qt::RightButton)
        month ? SpeedButton1Click() : SpeedButton3Click();
    else
        return false;
    return true;
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool handled = FormKeyDown(key) || FormKeyPress(key);
        ShowMonthYear();
        return handled;
    }
    // The second of two quick presses comes as a double click: each one steps.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && (watched == Label1 || watched == Label2))
        return LabelMouseDown(static_cast<QLabel *>(watched), static_cast<QMouseEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

QDate PickDate(Shell &shell, const QDate &start, QWidget *parent)
{
    DatePicker picker(shell, start, parent ? parent : shell.mainWindow);
    picker.exec();
    return picker.chosenDay();
}
