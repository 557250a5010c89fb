// Every window read without sight and at any scale: each control has a name
// for a screen reader, the states a sighted user sees are spoken too, the
// colours keep their contrast under a light and a dark palette, and texts fit
// their widgets at twice the pixel ratio.

#include "TestSupport.h"

#include "app/AboutBox.h"
#include "app/AuthorsNote.h"
#include "app/DealerList.h"
#include "app/Program.h"
#include "calendar/DatePicker.h"
#include "calendar/MissingResults.h"
#include "generator/DrawnNumbers.h"
#include "generator/DrawParameters.h"
#include "board/NumberBoard.h"
#include "shell/Contrast.h"
#include "shell/HelpViewer.h"
#include "stats/AnalysisPanel.h"
#include "stats/FrequencyChart.h"
#include "stats/StatisticsTable.h"
#include "winnings/BalanceChart.h"
#include "winnings/OddsWindow.h"
#include "winnings/SetBalances.h"
#include "winnings/WinsTable.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace ts;

namespace {
const QDateTime Friday(QDate(2026, 12, 18), QTime(20, 0));

// The roles a user operates: each must be named.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
        return true;
    default:
        return false;
    }
}

// The objectNames (or class names) of the unnamed controls under `root`.
void collectUnnamed(QAccessibleInterface *iface, const QString &path, QStringList &unnamed)
{
    // What is never on screen is not read either (a list kept hidden to sort through it).
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    QObject *o = iface->object();
    const QString here =
        path + '/'
        + (o && !o->objectName().isEmpty() ? o->objectName()
                                           : QString::fromLatin1(o ? o->metaObject()->className() : "?"));
    if (isControl(iface->role()) && iface->role() != QAccessible::ScrollBar
        && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed.append(here);
    // The items of lists and tables are named by their texts; the controls are what matter.
    if (iface->role() == QAccessible::List || iface->role() == QAccessible::Table
        || iface->role() == QAccessible::Tree)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        collectUnnamed(iface->child(i), here, unnamed);
}

QString spoken(QObject *o, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(what) : QStringLiteral("(none)");
}

QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), QString(), unnamed);
    return unnamed;
}

struct Whole {
    ProgramFolder pf;
    std::unique_ptr<ScriptedShell> shell;
    std::unique_ptr<Program> program;
    Whole()
    {
        writeBytes(pf.path("ZTR.HLP"), "<html></html>");
        writeBytes(pf.path("dealer.txt"), "Zentaro\n");
        // The Friday's draw is 1, 4, 7 .. 58; the set 1, 4, 9 has two hits.
        pf.writeResults(
            {result(QDate(2026, 12, 17), twenty(2, 3)), result(QDate(2026, 12, 18), twenty(1, 3))});
        pf.writeSets({NumberSet{"Pierwszy", NumbersText::fromNumbers({1, 4, 9})}});
        shell = scriptedShell(pf.dir(), Friday);
        program = std::make_unique<Program>(*shell);
    }
    QWidget *shown(const std::function<QWidget *(Whole &)> &make);
};

using WindowMaker = std::function<QWidget *(Whole &)>;

// Whether a label shows its text whole: each line as wide as the label
// allows (a wrapped one as high), and the ink of the lines, placed as the
// label aligns them, inside its height. A line box a little taller than the
// label clips nothing while the letters themselves fit.
bool textFits(const QLabel *l)
{
    const QRect box = l->contentsRect();
    if (l->wordWrap())
        return l->heightForWidth(l->width()) <= l->height();
    const QFontMetrics fm(l->font());
    // A caption with a buddy shows its Alt letter underlined, not its "&".
    QString shown = l->text();
    if (l->buddy())
        shown.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    const QStringList lines = shown.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (fm.horizontalAdvance(line) > box.width())
            return false;
    const int total = fm.height() + fm.lineSpacing() * int(lines.size() - 1);
    int top = box.top();
    if (l->alignment() & Qt::AlignVCenter)
        top += (box.height() - total) / 2;
    else if (l->alignment() & Qt::AlignBottom)
        top = box.bottom() + 1 - total;
    const int inkTop = top + fm.ascent() + fm.tightBoundingRect(lines.first()).top();
    const int inkBottom = top + fm.lineSpacing() * int(lines.size() - 1) + fm.ascent()
                          + fm.tightBoundingRect(lines.last()).bottom();
    return inkTop >= box.top() && inkBottom <= box.bottom();
}

// A dark scheme as a desktop's dark theme gives it.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    return p;
}

// The application's palette for one test, the light one back afterwards.
struct PaletteScope {
    QPalette before = QGuiApplication::palette();
    explicit PaletteScope(bool dark)
    {
        if (dark)
            QApplication::setPalette(darkPalette());
    }
    ~PaletteScope() { QApplication::setPalette(before); }
};

// "text on background: ratio", for a message that names the failing pair.
QString pairText(const char *what, const QColor &text, const QColor &background)
{
    return QStringLiteral("%1: %2 on %3, %4:1")
        .arg(QString::fromUtf8(what), text.name(), background.name())
        .arg(Contrast::ratio(text, background), 0, 'f', 2);
}
} // namespace

Q_DECLARE_METATYPE(WindowMaker)

// The program started and one of its windows on screen; null when either failed.
QWidget *Whole::shown(const WindowMaker &make)
{
    if (!program->start())
        return nullptr;
    QWidget *w = make(*this);
    w->show();
    return QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

class AccessTest : public QObject {
    Q_OBJECT
private slots:
    // The fonts of the layouts resolve as in the program.
    void initTestCase() { prepareApplication(*qApp); }

    // A screen reader names every control of every window.
    void everyControlHasAName_data() { windows(); }
    void everyControlHasAName()
    {
        QFETCH(WindowMaker, make);
        Whole p;
        QWidget *w = p.shown(make);
        QVERIFY(w);
        const QStringList unnamed = unnamedControls(w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    }

    // At the scale the test runs at (ctest runs it at 1 and at 2): each
    // label's text fits its widget whole, and each picture on a button has
    // a pixel of its own for each pixel of the screen.
    void textsFitAndPicturesAreSharp_data() { windows(); }
    void textsFitAndPicturesAreSharp()
    {
        QFETCH(WindowMaker, make);
        Whole p;
        QWidget *w = p.shown(make);
        QVERIFY(w);
        const qreal ratio = w->devicePixelRatioF();
        QStringList poor;
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (!l->isVisibleTo(w) || l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            if (!textFits(l))
                poor.append(QStringLiteral("%1 \"%2\" in %3x%4")
                                .arg(l->objectName(), l->text())
                                .arg(l->width())
                                .arg(l->height()));
        }
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            if (b->icon().isNull() || !b->isVisibleTo(w))
                continue;
            const QPixmap pm = b->icon().pixmap(b->iconSize(), ratio);
            const QSize want = b->iconSize() * ratio;
            if (pm.size() != want)
                poor.append(QStringLiteral("%1: picture of %2x%3 pixels for %4x%5")
                                .arg(b->objectName())
                                .arg(pm.width())
                                .arg(pm.height())
                                .arg(want.width())
                                .arg(want.height()));
        }
        QVERIFY2(poor.isEmpty(), qPrintable(QStringLiteral("at %1:\n").arg(ratio) + poor.join('\n')));
    }

private:
    static void windows()
    {
        QTest::addColumn<WindowMaker>("make");
        auto own = [](Whole &p, QWidget *w) {
            w->setParent(p.program->mainWindow.get(), w->windowFlags());
            return w;
        };
        QTest::newRow("main") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->mainWindow.get(); });
        QTest::newRow("main, entering") << WindowMaker([](Whole &p) -> QWidget * {
            p.program->mainWindow->findChild<QToolButton *>("SpeedButton7")->click();
            return p.program->mainWindow.get();
        });
        QTest::newRow("statistics") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->statisticsTable.get(); });
        QTest::newRow("chart") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->frequencyChart.get(); });
        QTest::newRow("chart, pairs") << WindowMaker([](Whole &p) -> QWidget * {
            FrequencyChart *chart = p.program->frequencyChart.get();
            chart->findChild<QTabWidget *>("ChartTabs")->setCurrentIndex(2);
            return chart;
        });
        QTest::newRow("parameters") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->drawParameters.get(); });
        QTest::newRow("drawn") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->drawnNumbers.get(); });
        QTest::newRow("missing") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->missingResults.get(); });
        QTest::newRow("dealers") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->dealerList.get(); });
        QTest::newRow("notes") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->authorsNote.get(); });
        QTest::newRow("about") << WindowMaker(
            [](Whole &p) -> QWidget * { return p.program->aboutBox.get(); });
        QTest::newRow("wins") << WindowMaker([own](Whole &p) { return own(p, new WinsTable(*p.shell)); });
        QTest::newRow("odds") << WindowMaker([own](Whole &p) { return own(p, new OddsWindow(*p.shell)); });
        QTest::newRow("balances") << WindowMaker(
            [own](Whole &p) { return own(p, new SetBalances(*p.shell)); });
        QTest::newRow("balance chart")
            << WindowMaker([own](Whole &p) { return own(p, BalanceChart::make(*p.shell, nullptr)); });
        QTest::newRow("picker") << WindowMaker(
            [own](Whole &p) { return own(p, new DatePicker(*p.shell, Friday.date())); });
        QTest::newRow("help") << WindowMaker([own](Whole &p) { return own(p, new HelpViewer(p.pf.dir())); });
    }

private slots:

    // The board says what the eye sees: drawn, in the set, chosen while
    // entering; the hits label says how many of how many.
    void boardAndHitsAreSpoken()
    {
        Whole p;
        QVERIFY(p.program->start());
        MainWindow &w = *p.program->mainWindow;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *sets = w.findChild<QListWidget *>("ListBox1");
        QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, sets->visualItemRect(sets->item(0)).center());
        auto number = [&w](int n) {
            return spoken(w.findChild<QToolButton *>(QStringLiteral("l%1").arg(n)));
        };
        const struct {
            int number;
            const char *reading;
        } looking[] = {{1, "1, wylosowana, w zestawie"},
                       {4, "4, wylosowana, w zestawie"},
                       {9, "9, w zestawie"},
                       {7, "7, wylosowana"},
                       {2, "2"},
                       {80, "80"}};
        for (const auto &row : looking)
            QCOMPARE(number(row.number), QString::fromUtf8(row.reading));
        QCOMPARE(spoken(w.findChild<QLabel *>("Label3")), QString::fromUtf8("Trafienia: 2 z 3"));

        // The day before: the same set, other numbers drawn.
        w.findChild<QToolButton *>("SpinButton1Down")->click();
        QCOMPARE(number(1), QString::fromUtf8("1, w zestawie"));
        QCOMPARE(number(2), QString::fromUtf8("2, wylosowana"));
        QCOMPARE(spoken(w.findChild<QLabel *>("Label3")), QString::fromUtf8("Trafienia: 0 z 3"));

        // Entering: the board starts empty, a number pressed is the user's choice.
        w.findChild<QToolButton *>("SpeedButton7")->click();
        QCOMPARE(number(2), QString::fromUtf8("2"));
        QTest::mouseClick(w.findChild<QToolButton *>("l17"), Qt::LeftButton);
        QCOMPARE(number(17), QString::fromUtf8("17, wybrana"));
        QTest::mouseClick(w.findChild<QToolButton *>("l17"), Qt::LeftButton);
        QCOMPARE(number(17), QString::fromUtf8("17"));
    }

    // In place of its picture, each chart page says its heading (the verdict
    // among it) and the count behind each bar.
    void chartSaysItsVerdictAndTable()
    {
        Whole p;
        QVERIFY(p.program->start());
        MainWindow &w = *p.program->mainWindow;
        auto *panel = w.findChild<AnalysisPanel *>();
        QVERIFY(panel);
        panel->findChild<QAction *>("Parametry1")->trigger();
        panel->findChild<QAction *>("Analizuj1")->trigger();
        p.program->statisticsTable->findChild<QAction *>("Wykres2")->trigger();
        FrequencyChart &chart = *p.program->frequencyChart;
        const QString verdict = chart.findChild<QLabel *>("TimesVerdictLabel")->text();
        QVERIFY(!verdict.isEmpty());
        const QStringList lines =
            spoken(chart.findChild<QWidget *>("TimesDrawnTabView"), QAccessible::Description).split('\n');
        QVERIFY2(lines.contains(verdict), qPrintable(lines.join('\n')));
        // Two draws of 20: every number's line, the counts adding up to 40.
        double total = 0;
        for (int n = 1; n <= 80; ++n) {
            const QString prefix = QStringLiteral("%1: ").arg(n);
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&prefix](const QString &l) { return l.startsWith(prefix); });
            QVERIFY2(line != lines.end(), qPrintable(prefix));
            total += line->mid(prefix.size()).toDouble();
        }
        QCOMPARE(total, 40.0);
        QVERIFY(lines.contains(QStringLiteral("1: 1")) && lines.contains(QStringLiteral("80: 0")));
    }

    // The luminance contrast against figures the accessibility guidelines
    // give, and a colour made readable is readable and stays in its hue.
    void contrastIsMeasuredAsTheGuidelinesDo_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
        QTest::newRow("white on navy") << QColor(Qt::white) << QColor(0, 0, 128) << 16.0;
        QTest::newRow("yellow on silver") << QColor(Qt::yellow) << QColor(192, 192, 192) << 1.694;
    }
    void contrastIsMeasuredAsTheGuidelinesDo()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(Contrast::ratio(a, b) - ratio) < 0.01, qPrintable(pairText("pair", a, b)));
        QVERIFY(std::abs(Contrast::ratio(b, a) - ratio) < 0.01);
        for (const QColor &background : {b, a}) {
            const QColor readable = Contrast::readableOn(a, background);
            QVERIFY2(Contrast::ratio(readable, background) >= Contrast::Least,
                     qPrintable(pairText("made readable", readable, background)));
            if (a.hslSaturation() > 0 && readable != QColor(Qt::black) && readable != QColor(Qt::white))
                QCOMPARE(readable.hslHue(), a.hslHue());
        }
        // Readable already: unchanged.
        QCOMPARE(Contrast::readableOn(Qt::black, Qt::white), QColor(Qt::black));
    }

    // Every colour pair of the board and of the classes reads at 4.5:1 or
    // more, under the light palette and a dark one.
    void coloursKeepTheirContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void coloursKeepTheirContrast()
    {
        QFETCH(bool, dark);
        PaletteScope palette(dark);
        QStringList poor;
        auto check = [&poor](const char *what, const QColor &text, const QColor &background) {
            if (Contrast::ratio(text, background) < Contrast::Least)
                poor.append(pairText(what, text, background));
        };
        for (bool pressed : {false, true})
            for (bool red : {false, true})
                check(red ? "board, set number" : "board, number", NumberBoard::captionColour(red),
                      NumberBoard::faceColour(pressed));

        Whole p;
        QVERIFY(p.program->start());
        DrawParameters &params = *p.program->drawParameters;
        params.show();
        QVERIFY(QTest::qWaitForWindowExposed(&params));
        for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label11"}) {
            auto *l = params.findChild<QLabel *>(name);
            check(name, l->palette().color(QPalette::WindowText), l->palette().color(QPalette::Window));
        }
        auto *choice = params.findChild<QGroupBox *>("GroupBox1");
        const QColor silver = choice->palette().color(QPalette::Window);
        check("GroupBox1", choice->palette().color(QPalette::WindowText), silver);
        for (const char *name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
            check(name, choice->findChild<QCheckBox *>(name)->palette().color(QPalette::WindowText), silver);

        MainWindow &w = *p.program->mainWindow;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The lower bar, the own sets' heading and the status line.
        for (const char *name : {"Label3", "Label4", "Label5", "Label2", "Label11"}) {
            auto *l = w.findChild<QLabel *>(name);
            check(name, l->palette().color(QPalette::WindowText), l->palette().color(QPalette::Window));
        }
        QVERIFY2(poor.isEmpty(), qPrintable(poor.join('\n')));
    }
};

QTEST_MAIN(AccessTest)
#include "test_access.moc"
