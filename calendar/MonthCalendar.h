#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

// A month calendar grid: seven columns with a heading row above the day
// numbers, the week starting on Sunday. It shows the month of its selected
// day and only that month's days; a click on a day or the arrow keys select
// another day of the month. Month and year steps keep the day or cut it to
// the last day of a shorter month (29 February becomes 28 February).
class MonthCalendar : public QWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(const QDate &day, QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    int year() const { return m_date.year(); }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    // Days outside 1 January 1 .. 31 December 9999 are refused.
    void setDate(const QDate &day);

    void nextMonth() { setDate(m_date.addMonths(1)); }
    void prevMonth() { setDate(m_date.addMonths(-1)); }
    void nextYear() { setDate(m_date.addYears(1)); }
    void prevYear() { setDate(m_date.addYears(-1)); }

    // The seven column headings, Sunday first.
    void setDayHeadings(const QStringList &headings);
    QStringList dayHeadings() const { return m_headings; }

    // Where a day of the shown month, or a heading (column 0 = Sunday), is drawn.
    QRect dayRect(int day) const;
    QRect headingRect(int column) const;

    QSize sizeHint() const override { return {280, 140}; }

signals:
    // Every change of the selected day.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static constexpr int Columns = 7;
    static constexpr int Rows = 7; // the heading row and up to six weeks

    int firstCell() const; // grid cell of the 1st, counted from the first week row
    QRect cellRect(int row, int column) const;
    // The day in a cell, 0 for an empty cell or the heading row.
    int dayAt(int row, int column) const;

    QDate m_date;
    QStringList m_headings;
};
