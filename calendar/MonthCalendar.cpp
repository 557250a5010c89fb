#include "calendar/MonthCalendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QDate MinDay(1, 1, 1);
const QDate MaxDay(9999, 12, 31);
} // namespace

MonthCalendar::MonthCalendar(const QDate &day, QWidget *parent)
    : QWidget(parent), m_date(day.isValid() && day >= MinDay && day <= MaxDay ? day : QDate(2000, 1, 1)),
      m_headings{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                 QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")}
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MonthCalendar::setDate(const QDate &day)
{
    if (!day.isValid() || day < MinDay || day > MaxDay || day == m_date)
        return;
    m_date = day;
    update();
    emit changed();
}

void MonthCalendar::setDayHeadings(const QStringList &headings)
{
    if (headings.size() != Columns)
        return;
    m_headings = headings;
    update();
}

int MonthCalendar::firstCell() const
{
    // dayOfWeek: Monday 1 .. Sunday 7; Sunday is the first column.
    return QDate(m_date.year(), m_date.month(), 1).dayOfWeek() % 7;
}

QRect MonthCalendar::cellRect(int row, int column) const
{
    const int x0 = column * width() / Columns, x1 = (column + 1) * width() / Columns;
    const int y0 = row * height() / Rows, y1 = (row + 1) * height() / Rows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

int MonthCalendar::dayAt(int row, int column) const
{
    if (row < 1 || row >= Rows || column < 0 || column >= Columns)
        return 0;
    const int d = (row - 1) * Columns + column - firstCell() + 1;
    return d >= 1 && d <= m_date.daysInMonth() ? d : 0;
}

QRect MonthCalendar::dayRect(int day) const
{
    if (day < 1 || day > m_date.daysInMonth())
        return {};
    const int cell = firstCell() + day - 1;
    return cellRect(1 + cell / Columns, cell % Columns);
}

QRect MonthCalendar::headingRect(int column) const
{
    return column >= 0 && column < Columns ? cellRect(0, column) : QRect();
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::Text));
    for (int c = 0; c < Columns; ++c)
        p.drawText(headingRect(c), Qt::AlignCenter, m_headings.at(c));

    for (int d = 1; d <= m_date.daysInMonth(); ++d) {
        const QRect r = dayRect(d);
        if (d == m_date.day()) {
            p.fillRect(r.adjusted(1, 1, 0, 0), pal.color(QPalette::Highlight));
            p.setPen(pal.color(QPalette::HighlightedText));
            p.drawText(r, Qt::AlignCenter, QString::number(d));
            if (hasFocus()) {
                QPen dots(pal.color(QPalette::HighlightedText), 1, Qt::DotLine);
                p.setPen(dots);
                p.drawRect(r.adjusted(2, 2, -2, -2));
            }
            p.setPen(pal.color(QPalette::Text));
        } else {
            p.drawText(r, Qt::AlignCenter, QString::number(d));
        }
    }

    // Grid lines between the cells, as a grid control draws them.
    p.setPen(pal.color(QPalette::Mid));
    for (int c = 1; c < Columns; ++c) {
        const int x = cellRect(0, c).left();
        p.drawLine(x, 0, x, height());
    }
    for (int r = 1; r < Rows; ++r) {
        const int y = cellRect(r, 0).top();
        p.drawLine(0, y, width(), y);
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    for (int r = 1; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (cellRect(r, c).contains(pos)) {
                if (const int d = dayAt(r, c))
                    setDate(QDate(m_date.year(), m_date.month(), d));
                return;
            }
}

void MonthCalendar::keyPressEvent(QKeyEvent *event)
{
    // Plain arrows move the selection from cell to cell, like a grid: no
    // wrapping at the row ends and no step onto an empty cell or the headings.
    int dr = 0, dc = 0;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
            dc = -1;
            break;
        case Qt::Key_Right:
            dc = 1;
            break;
        case Qt::Key_Up:
            dr = -1;
            break;
        case Qt::Key_Down:
            dr = 1;
            break;
        default:
            break;
        }
    }
    if (dr == 0 && dc == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int cell = firstCell() + m_date.day() - 1;
    if (const int d = dayAt(1 + cell / Columns + dr, cell % Columns + dc))
        setDate(QDate(m_date.year(), m_date.month(), d));
    event->accept();
}
