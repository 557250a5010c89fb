// The date picker window: opening states, month and year steps, draw steps,
// the day grid and the ways of closing it.

#include "TestSupport.h"
#include "calendar/DatePicker.h"
#include "calendar/MonthCalendar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace ts;

namespace {
// 31 March 1997 is a Monday: the latest draw day is today itself.
const QDateTime Monday31March1997(QDate(1997, 3, 31), QTime(10, 0));
const QDate Voided(1997, 3, 25); // a Tuesday without a draw
} // namespace

class PickerTest : public QObject {
    Q_OBJECT

    ProgramFolder folder;
    std::unique_ptr<ScriptedShell> shell;
    std::unique_ptr<DatePicker> dlg;

    void open(const QDate &start, const QDateTime &now = Monday31March1997)
    {
        shell->clock.setFixed(now);
        dlg = std::make_unique<DatePicker>(*shell, start);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    }
    template<class T>
    T *w(const char *name)
    {
        T *found = dlg->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    MonthCalendar *grid() { return w<MonthCalendar>("Calendar1"); }
    QString month() { return w<QLabel>("Label1")->text(); }
    QString year() { return w<QLabel>("Label2")->text(); }
    bool enabled(const char *name) { return w<QWidget>(name)->isEnabled(); }
    void clickDay(int day) { QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->dayRect(day).center()); }
    void setCount(const QString &text)
    {
        auto *spin = w<QSpinBox>("SpinEdit1");
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, text);
    }

private slots:
    void init()
    {
        shell = scriptedShell(folder.dir(), Monday31March1997);
        shell->store.noDraw.setLoaded({Voided});
    }
    void cleanup() { dlg.reset(); }

    void windowTexts()
    {
        open(QDate(1996, 3, 18));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Wybierz Datę"));
        QCOMPARE(dlg->size(), QSize(304, 261));
        QCOMPARE(grid()->dayHeadings(), QStringList({"NIE", "PON", "WTO", "ŚRO", "CZW", "PIĄ", "SOB"}));
        QCOMPARE(w<QPushButton>("BitBtn1")->text(), QStringLiteral("    &OK"));
        QCOMPARE(w<QPushButton>("BitBtn2")->text(), QStringLiteral("  &Anuluj"));
        QCOMPARE(w<QSpinBox>("SpinEdit1")->value(), 1);
        for (const char *name : {"Panel1", "Bevel1", "SpeedButton1", "SpeedButton2", "SpeedButton3",
                                 "SpeedButton4", "SpeedButton5", "SpeedButton6"})
            QVERIFY2(dlg->findChild<QWidget *>(name), name);
        // Every control lies within the window.
        for (QWidget *c : dlg->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(dlg->rect().contains(c->geometry()), qPrintable(c->objectName()));
        // The month names, January to December.
        const QStringList months{"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIEC",
                                 "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};
        for (int m = 1; m <= 12; ++m) {
            grid()->setDate(QDate(1996, m, 1));
            QCOMPARE(month(), months.at(m - 1));
        }
    }

    void opensOnStartDay_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        const QDateTime mon = Monday31March1997;
        QTest::newRow("first draw day") << mon << QDate(1996, 3, 18) << "MARZEC"
                                        << "1996" << true << false << true;
        QTest::newRow("a Wednesday") << mon << QDate(1996, 3, 20) << "MARZEC"
                                     << "1996" << false << true << true;
        QTest::newRow("a voided Tuesday") << mon << Voided << "MARZEC"
                                          << "1997" << false << true << true;
        QTest::newRow("today, the latest draw") << mon << mon.date() << "MARZEC"
                                                << "1997" << true << true << false;
        QTest::newRow("after today") << mon << QDate(1997, 4, 1) << "KWIECIEŃ"
                                     << "1997" << false << false << false;
        QTest::newRow("before the first draw") << mon << QDate(1996, 3, 15) << "MARZEC"
                                               << "1996" << false << false << false;
        QTest::newRow("28 February on the 31st") << mon << QDate(1997, 2, 28) << "LUTY"
                                                 << "1997" << true << true << true;
        QTest::newRow("today, a Wednesday")
            << QDateTime(QDate(1997, 4, 2), QTime(20, 0)) << QDate(1997, 4, 2) << "KWIECIEŃ"
            << "1997" << false << false << false;
    }
    void opensOnStartDay()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, start);
        open(start, now);
        QCOMPARE(dlg->selectedDay(), start);
        QTEST(month(), "month");
        QTEST(year(), "year");
        QTEST(enabled("BitBtn1"), "ok");
        QTEST(enabled("SpeedButton5"), "back");
        QTEST(enabled("SpeedButton6"), "forward");
    }

    void monthAndYearSteps_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        const QDate jan31(1997, 1, 31), jan15(1997, 1, 15), dec15(1996, 12, 15), leap(1996, 2, 29);
        QTest::newRow("next month cuts the day") << jan31 << "SpeedButton1" << QDate(1997, 2, 28) << "LUTY"
                                                 << "1997";
        QTest::newRow("right click on the month") << jan31 << "Label1 right" << QDate(1997, 2, 28) << "LUTY"
                                                  << "1997";
        QTest::newRow("Shift+Up") << jan31 << "Shift+Up" << QDate(1997, 2, 28) << "LUTY"
                                  << "1997";
        QTest::newRow("next month over the year's end") << dec15 << "SpeedButton1" << jan15 << "STYCZEŃ"
                                                        << "1997";
        QTest::newRow("previous month over the year's start")
            << jan15 << "SpeedButton2" << dec15 << "GRUDZIEŃ"
            << "1996";
        QTest::newRow("left click on the month") << jan15 << "Label1 left" << dec15 << "GRUDZIEŃ"
                                                 << "1996";
        QTest::newRow("Shift+Down") << jan15 << "Shift+Down" << dec15 << "GRUDZIEŃ"
                                    << "1996";
        QTest::newRow("next year from 29 February") << leap << "SpeedButton3" << QDate(1997, 2, 28) << "LUTY"
                                                    << "1997";
        QTest::newRow("right click on the year") << jan15 << "Label2 right" << QDate(1998, 1, 15) << "STYCZEŃ"
                                                 << "1998";
        QTest::newRow("Ctrl+Up") << jan15 << "Ctrl+Up" << QDate(1998, 1, 15) << "STYCZEŃ"
                                 << "1998";
        QTest::newRow("previous year") << jan15 << "SpeedButton4" << QDate(1996, 1, 15) << "STYCZEŃ"
                                       << "1996";
        QTest::newRow("left click on the year") << jan15 << "Label2 left" << QDate(1996, 1, 15) << "STYCZEŃ"
                                                << "1996";
        QTest::newRow("Ctrl+Down from 29 February") << leap << "Ctrl+Down" << QDate(1995, 2, 28) << "LUTY"
                                                    << "1995";
        QTest::newRow("middle click on the month") << jan15 << "Label1 middle" << jan15 << "STYCZEŃ"
                                                   << "1997";
        QTest::newRow("middle click on the year") << jan15 << "Label2 middle" << jan15 << "STYCZEŃ"
                                                  << "1997";
        QTest::newRow("Ctrl+Shift+Up does not step") << jan15 << "Ctrl+Shift+Up" << jan15 << "STYCZEŃ"
                                                     << "1997";
        QTest::newRow("Alt+Up does not step") << jan15 << "Alt+Up" << jan15 << "STYCZEŃ"
                                              << "1997";
        QTest::newRow("no year before year 1")
            << QDate(1, 6, 15) << "SpeedButton4" << QDate(1, 6, 15) << "CZERWIEC"
            << "1";
        QTest::newRow("Up alone goes to the grid") << jan15 << "Up" << QDate(1997, 1, 8) << "STYCZEŃ"
                                                   << "1997";
    }
    void monthAndYearSteps()
    {
        QFETCH(QDate, start);
        QFETCH(QString, action);
        QFETCH(QDate, expected);
        open(start);
        const QStringList parts = action.split(' ');
        if (action.startsWith("SpeedButton")) {
            QTest::mouseClick(w<QToolButton>(qPrintable(action)), Qt::LeftButton);
        } else if (parts.size() == 2) {
            const Qt::MouseButton button = parts[1] == "left"    ? Qt::LeftButton
                                           : parts[1] == "right" ? Qt::RightButton
                                                                 : Qt::MiddleButton;
            QTest::mouseClick(w<QLabel>(qPrintable(parts[0])), button);
        } else {
            Qt::KeyboardModifiers mods;
            if (action.contains("Shift"))
                mods |= Qt::ShiftModifier;
            if (action.contains("Ctrl"))
                mods |= Qt::ControlModifier;
            if (action.contains("Alt"))
                mods |= Qt::AltModifier;
            QTest::keyClick(grid(), action.endsWith("Up") ? Qt::Key_Up : Qt::Key_Down, mods);
        }
        QCOMPARE(dlg->selectedDay(), expected);
        QTEST(month(), "month");
        QTEST(year(), "year");
        QCOMPARE(enabled("BitBtn1"), shell->days().isDrawDay(expected));
    }

    // Four quick clicks move four months or years, though every second one
    // arrives as a double click.
    void quickClicksOnMonthAndYear_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("button");
        QTest::addColumn<QDate>("expected");
        const QDate jan15(1997, 1, 15);
        QTest::newRow("month, left") << "Label1" << int(Qt::LeftButton) << jan15.addMonths(-4);
        QTest::newRow("month, right") << "Label1" << int(Qt::RightButton) << jan15.addMonths(4);
        QTest::newRow("year, left") << "Label2" << int(Qt::LeftButton) << jan15.addYears(-4);
        QTest::newRow("year, right") << "Label2" << int(Qt::RightButton) << jan15.addYears(4);
    }
    void quickClicksOnMonthAndYear()
    {
        QFETCH(QString, label);
        QFETCH(int, button);
        QFETCH(QDate, expected);
        open(QDate(1997, 1, 15), QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        quickClicks(w<QLabel>(qPrintable(label)), Qt::MouseButton(button), 4);
        QCOMPARE(dlg->selectedDay(), expected);
        QCOMPARE(year(), QString::number(expected.year()));
    }

    void previousYearBeforeFirstDrawDisablesAll()
    {
        open(QDate(1996, 4, 1));
        QVERIFY(enabled("BitBtn1") && enabled("SpeedButton5") && enabled("SpeedButton6"));
        QTest::mouseClick(w<QToolButton>("SpeedButton4"), Qt::LeftButton);
        QCOMPARE(dlg->selectedDay(), QDate(1995, 4, 1));
        QVERIFY(!enabled("BitBtn1") && !enabled("SpeedButton5") && !enabled("SpeedButton6"));
    }

    void drawSteps_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        const QDate wed(1996, 3, 20), latest = Monday31March1997.date();
        QTest::newRow("back 5 stops at the first draw") << wed << "5"
                                                        << "back" << firstDrawDay() << "MARZEC"
                                                        << "1996";
        QTest::newRow("Alt+Left back 5") << wed << "5"
                                         << "Alt+Left" << firstDrawDay() << "MARZEC"
                                         << "1996";
        QTest::newRow("forward 999 stops at the latest draw") << wed << "999"
                                                              << "forward" << latest << "MARZEC"
                                                              << "1997";
        QTest::newRow("Alt+Right forward 999") << wed << "999"
                                               << "Alt+Right" << latest << "MARZEC"
                                               << "1997";
        QTest::newRow("back over a voided day") << QDate(1997, 3, 27) << "1"
                                                << "back" << QDate(1997, 3, 24) << "MARZEC"
                                                << "1997";
        QTest::newRow("forward into the next month") << QDate(1996, 3, 28) << "2"
                                                     << "forward" << QDate(1996, 4, 1) << "KWIECIEŃ"
                                                     << "1996";
        QTest::newRow("emptied box, back") << wed << ""
                                           << "back" << QDate(1996, 3, 19) << "MARZEC"
                                           << "1996";
        QTest::newRow("emptied box, forward") << wed << ""
                                              << "forward" << QDate(1996, 3, 21) << "MARZEC"
                                              << "1996";
        QTest::newRow("emptied box, Alt+Right") << wed << ""
                                                << "Alt+Right" << QDate(1996, 3, 21) << "MARZEC"
                                                << "1996";
        QTest::newRow("Alt+Left while back is disabled") << QDate(1997, 4, 1) << "1"
                                                         << "Alt+Left" << QDate(1997, 4, 1) << "KWIECIEŃ"
                                                         << "1997";
        QTest::newRow("Alt+Right while forward is disabled") << latest << "1"
                                                             << "Alt+Right" << latest << "MARZEC"
                                                             << "1997";
    }
    void drawSteps()
    {
        QFETCH(QDate, start);
        QFETCH(QString, count);
        QFETCH(QString, action);
        QFETCH(QDate, expected);
        open(start);
        setCount(count);
        QCOMPARE(dlg->drawCount(), count.isEmpty() ? 0 : count.toInt());
        if (action == "back")
            QTest::mouseClick(w<QToolButton>("SpeedButton5"), Qt::LeftButton);
        else if (action == "forward")
            QTest::mouseClick(w<QToolButton>("SpeedButton6"), Qt::LeftButton);
        else // typed while the number box has the focus
            QTest::keyClick(w<QSpinBox>("SpinEdit1"), action.endsWith("Left") ? Qt::Key_Left : Qt::Key_Right,
                            Qt::AltModifier);
        QCOMPARE(dlg->selectedDay(), expected);
        QTEST(month(), "month");
        QTEST(year(), "year");
        QCOMPARE(enabled("BitBtn1"), shell->days().isDrawDay(expected));
        QCOMPARE(enabled("SpeedButton6"), expected >= firstDrawDay() && expected < Monday31March1997.date());
    }

    void countBoxLimits()
    {
        open(QDate(1996, 3, 20));
        auto *spin = w<QSpinBox>("SpinEdit1");
        setCount("1234");
        QCOMPARE(spin->text(), QStringLiteral("123"));
        // The emptied box still counts 0 after the focus has left it.
        setCount("");
        QCOMPARE(spin->text(), QString());
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        QVERIFY(spin->hasFocus());
        QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->dayRect(21).center());
        QVERIFY(grid()->hasFocus());
        QCOMPARE(dlg->drawCount(), 0);
        QTest::mouseClick(w<QToolButton>("SpeedButton5"), Qt::LeftButton);
        QCOMPARE(dlg->selectedDay(), QDate(1996, 3, 21));
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(dlg->drawCount(), 1);
    }

    void gridSelection_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("click a Thursday") << QDate(1996, 3, 20) << "click 21" << QDate(1996, 3, 21);
        QTest::newRow("click a heading") << QDate(1996, 3, 20) << "heading" << QDate(1996, 3, 20);
        QTest::newRow("Left") << QDate(1996, 3, 21) << "Left" << QDate(1996, 3, 20);
        QTest::newRow("Up a week") << QDate(1996, 3, 28) << "Up" << QDate(1996, 3, 21);
        QTest::newRow("Right stops at Saturday") << QDate(1996, 3, 23) << "Right" << QDate(1996, 3, 23);
        QTest::newRow("Down stops at the month's end") << QDate(1996, 3, 28) << "Down" << QDate(1996, 3, 28);
        QTest::newRow("Up stops at the first week") << QDate(1996, 3, 5) << "Up" << QDate(1996, 3, 5);
    }
    void gridSelection()
    {
        QFETCH(QDate, start);
        QFETCH(QString, action);
        QFETCH(QDate, expected);
        open(start);
        if (action.startsWith("click"))
            clickDay(action.mid(6).toInt());
        else if (action == "heading")
            QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->headingRect(3).center());
        else
            QTest::keyClick(grid(), action == "Left"    ? Qt::Key_Left
                                    : action == "Right" ? Qt::Key_Right
                                    : action == "Up"    ? Qt::Key_Up
                                                        : Qt::Key_Down);
        QCOMPARE(dlg->selectedDay(), expected);
        QCOMPARE(enabled("BitBtn1"), shell->days().isDrawDay(expected));
    }

    void closing_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QDate>("result");
        const QDate first = firstDrawDay(), tue(1996, 3, 19);
        QTest::newRow("Enter on a draw day") << first << 19 << "Enter" << true << tue;
        QTest::newRow("space on a draw day") << first << 19 << "Space" << true << tue;
        QTest::newRow("OK button") << first << 22 << "OK" << true << QDate(1996, 3, 22);
        QTest::newRow("Enter on a Wednesday") << first << 20 << "Enter" << false << first;
        QTest::newRow("space on a Wednesday") << first << 20 << "Space" << false << first;
        QTest::newRow("Enter on a voided Tuesday")
            << QDate(1997, 3, 24) << 25 << "Enter" << false << QDate(1997, 3, 24);
        QTest::newRow("Escape on a Wednesday") << first << 20 << "Escape" << true << first;
        QTest::newRow("Escape on a draw day") << first << 19 << "Escape" << true << first;
        QTest::newRow("Anuluj") << first << 19 << "Anuluj" << true << first;
        QTest::newRow("close box") << first << 19 << "close box" << true << first;
    }
    void closing()
    {
        QFETCH(int, pick);
        QFETCH(QString, action);
        QFETCH(bool, closed);
        QFETCH(QDate, start);
        open(start);
        clickDay(pick);
        QCOMPARE(dlg->selectedDay().day(), pick);
        // The keys act whichever control has the focus; the Cancel button has it here.
        auto *cancel = w<QPushButton>("BitBtn2");
        cancel->setFocus();
        if (action == "Enter")
            QTest::keyClick(cancel, Qt::Key_Return);
        else if (action == "Space")
            QTest::keyClick(cancel, Qt::Key_Space);
        else if (action == "Escape")
            QTest::keyClick(cancel, Qt::Key_Escape);
        else if (action == "OK")
            QTest::mouseClick(w<QPushButton>("BitBtn1"), Qt::LeftButton);
        else if (action == "Anuluj")
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            QVERIFY(dlg->close());
        QCOMPARE(!dlg->isVisible(), closed);
        QTEST(dlg->chosenDay(), "result");
    }

    void pickDateRunsModally_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("result");
        QTest::newRow("Enter") << int(Qt::Key_Enter) << QDate(1996, 3, 22);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << firstDrawDay();
    }
    void pickDateRunsModally()
    {
        QFETCH(int, key);
        shell->clock.setFixed(Monday31March1997);
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto *picker = qobject_cast<DatePicker *>(QApplication::activeModalWidget());
            if (!picker)
                return;
            seen = true;
            auto *cal = picker->findChild<MonthCalendar *>("Calendar1");
            QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayRect(22).center());
            QTest::keyClick(cal, Qt::Key(key));
            if (picker->isVisible())
                picker->reject(); // never leave the test hanging
        });
        QTEST(pickDate(*shell, firstDrawDay(), nullptr), "result");
        QVERIFY(seen);
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<DatePicker *>(top));
    }
};

QTEST_MAIN(PickerTest)
#include "test_picker.moc"
