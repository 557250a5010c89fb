#include "winnings/WinsTable.h"

#include "shell/Fonts.h"
#include "shell/ListLook.h"
#include "shell/Shell.h"
#include "shell/TableExport.h"
#include "winnings/BalanceChart.h"

#include <QAction>
#include <QBackingStore>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A chart line of a lifetime of draws or more, still drawn at once: a few
// points for each pixel of a wide screen.
constexpr int MaxChartPoints = 3000;

} // namespace

PrintLayout winsTablePrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight, const QString &title,
                                 const QString &total, const QString &setNumbersLine,
                                 const QStringList &lines, const QStringList &balanceLines)
{
    PrintLayout out;
    out.title = QStringLiteral("Tabela wygranych");

    const int x03 = roundHalfEven(0.03 * pageWidth);
    const int x97 = roundHalfEven(0.97 * pageWidth);
    const int x05 = roundHalfEven(0.05 * pageWidth);
    const int x55 = roundHalfEven(0.55 * pageWidth);

    // On a narrow page the header gets smaller too: the title between the
    // rules, the total and the numbers side by side, each balance line from
    // the left margin to the right one.
    const QString totalText = QStringLiteral("Łączna wygrana :  ") + total + QLatin1Char('x');
    const QString s = QStringLiteral("Liczby: ") + setNumbersLine;
    QFont head = layoutFont(QStringLiteral("Times New Roman CE"));
    head.setBold(true);
    auto balanceFits = [&] {
        for (const QString &l : balanceLines)
            if (textWidth(metrics, head, l) > x97 - x05)
                return false;
        return true;
    };
    shrinkToFit(head, 14, 1, [&] {
        return textWidth(metrics, head, title) <= x97 - x03
               && textWidth(metrics, head, totalText + QStringLiteral("  ") + s) <= pageWidth - x03 - x05
               && balanceFits();
    });
    const int t1 = textHeight(metrics, head);
    out.text(head, (pageWidth - textWidth(metrics, head, title)) / 2, 2 * t1, title);
    out.line(x03, 3 * t1, x97, 3 * t1);
    out.text(head, x05, 4 * t1, totalText);

    const int t2 = textHeight(metrics, head);
    out.text(head, pageWidth - x03 - textWidth(metrics, head, s), 4 * t2, s);
    // The balance follows the total, each line a line lower, and the rule under them.
    const int balanceCount = int(balanceLines.size());
    QFont balanceFont = head;
    balanceFont.setBold(false);
    for (int i = 0; i < balanceCount; ++i)
        out.text(balanceFont, x05, (5 + i) * t2, balanceLines.at(i));
    out.line(x03, (5 + balanceCount) * t2, x97, (5 + balanceCount) * t2);

    // The body starts below the header whatever size its font ends up with.
    QFont body = layoutFont(QStringLiteral("Courier CE"));
    body.setPointSize(12);
    const int top = 6 * textHeight(metrics, body) + balanceCount * t2;

    // The left column takes the first half, rounded up, without leading blanks;
    // the right column the rest as they are.
    auto withoutLeadingBlanks = [](const QString &l) {
        int blanks = 0;
        while (blanks < l.size() && l.at(blanks) == QLatin1Char(' '))
            ++blanks;
        return l.mid(blanks);
    };
    const int count = int(lines.size());
    QStringList left, right;
    for (int i = 0; i < count; ++i) {
        if (i < count / 2 + count % 2)
            left.append(withoutLeadingBlanks(lines.at(i)));
        else
            right.append(lines.at(i));
    }
    auto widest = [&](const QStringList &ls) {
        int w = 0;
        for (const QString &l : ls)
            w = std::max(w, textWidth(metrics, body, l));
        return w;
    };
    // A line cut at the page's edge or printed over its neighbour shows a
    // wrong prize: the font gets smaller until the widest line fits its column,
    // and below 8 points the lines go into one column instead.
    const bool twoColumns = shrinkToFit(body, 12, 8, [&] {
        return widest(left) + textWidth(metrics, body, QStringLiteral(" ")) <= x55 - x05
               && widest(right) <= x97 - x55;
    });
    if (!twoColumns) {
        for (const QString &l : std::as_const(right))
            left.append(withoutLeadingBlanks(l));
        right.clear();
        shrinkToFit(body, 12, 1, [&] { return widest(left) <= x97 - x05; });
    }

    const int h = textHeight(metrics, body);
    int y = top;
    for (int i = 0; i < left.size(); ++i) {
        if (y + h > pageHeight) {
            out.newPage();
            y = h; // one line height below the top edge of the new page
        }
        out.text(body, x05, y, left.at(i));
        if (i < right.size())
            out.text(body, x55, y, right.at(i));
        y += h;
    }
    // The page number stands at the top right, above the title on the first
    // page and in the line's height left free above the lines on the others.
    QFont pageFont = body;
    pageFont.setBold(false);
    shrinkToFit(pageFont, body.pointSize(), 1,
                [&] { return textHeight(metrics, pageFont) <= std::min(h, t1); });
    out.numberPages(metrics, pageFont, x97, 0);
    return out;
}

WinsTable::WinsTable(Shell &shell, QWidget *parent) : QWidget(parent, Qt::Window), m_shell(shell)
{
    setObjectName(QStringLiteral("TForm5"));
    m_flushTimer = new QTimer(this);
    m_flushTimer->setSingleShot(true);
    m_flushTimer->setInterval(40);
    connect(m_flushTimer, &QTimer::timeout, this, [this] { flushLines(); });
    setWindowTitle(QStringLiteral("Tabela wygranych"));
    resize(457, 357);

    // The window grows with the user's frame: the rows stack in a column, and
    // the wins below them take what is left.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildButtonBar(outer);
    buildNumbersRow(outer);
    buildBalanceRows(outer);
    buildWinLines(outer);
    buildTableCommands();

    connect(m_stopButton, &QPushButton::clicked, this, &WinsTable::stopSearch);
    connect(m_printButton, &QPushButton::clicked, this, &WinsTable::printTable);
    connect(m_closeButton, &QPushButton::clicked, this, &WinsTable::hideWindow);
    connect(m_chartButton, &QPushButton::clicked, this, &WinsTable::showBalanceChart);

    // Key preview: Esc closes the window whichever control has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    m_printButton->setEnabled(false);
    m_closeButton->setFocus();
}

// The three buttons on the left; the total on the right, in maroon after its caption.
void WinsTable::buildButtonBar(QBoxLayout *outer)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(41);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFont(pixelFont(QStringLiteral("Arial CE"), 16));
    auto *bar = new QHBoxLayout(panel);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(3);

    const QFont buttonFont = pixelFont(QStringLiteral("Times New Roman CE"), 13);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(QLatin1String(name));
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        b->setFixedWidth(80); // the bar fits the window's 457 pixels
        bar->addWidget(b);
        return b;
    };
    m_stopButton = button("BitBtn1", QStringLiteral("&Przerwij"));
    m_printButton = button("BitBtn2", QStringLiteral("&Drukuj"));
    m_closeButton = button("BitBtn3", QStringLiteral("&Zamknij"));
    bar->addStretch(1);

    QLabel *caption = plainLabel(QStringLiteral("Label2"), QStringLiteral("Łączna wygrana"), panel);
    caption->setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    setTextColour(caption, Colours::maroon());
    bar->addWidget(caption);

    m_totalLabel = plainLabel(QStringLiteral("Label1"), QStringLiteral("0"), panel);
    m_totalLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 16, true));
    m_totalLabel->setFixedWidth(75);
    m_totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(m_totalLabel);

    QLabel *unit = plainLabel(QStringLiteral("Label3"), QStringLiteral("x"), panel);
    unit->setFont(pixelFont(QStringLiteral("Arial CE"), 16, true));
    bar->addWidget(unit);
    outer->addWidget(panel);
}

// The set's numbers, centred in navy.
void WinsTable::buildNumbersRow(QBoxLayout *outer)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setFixedHeight(22);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    m_numbersLabel = plainLabel(QStringLiteral("Label4"), QString(), panel);
    m_numbersLabel->setAlignment(Qt::AlignCenter);
    m_numbersLabel->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 16, true));
    setTextColour(m_numbersLabel, Colours::navy());
    row->addWidget(m_numbersLabel);
    outer->addWidget(panel);
}

// The balance in bold with the chart's button at its right; under it the
// expectation in maroon, beside it the range of the random sets (a bar while
// they are simulated); under them the share of those that did as well.
void WinsTable::buildBalanceRows(QBoxLayout *outer)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel4"));
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(6, 1, 6, 3);
    rows->setSpacing(0);
    auto *balanceRow = new QHBoxLayout;
    m_balanceLabel = plainLabel(QStringLiteral("Label5"), QString(), panel);
    m_balanceLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13, true));
    // The button bar is full at the window's width: the chart's button
    // stands beside the balance it draws.
    m_chartButton = new QPushButton(QStringLiteral("&Wykres bilansu"), panel);
    m_chartButton->setObjectName(QStringLiteral("BitBtn4"));
    m_chartButton->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 13));
    m_chartButton->setAutoDefault(false);
    m_chartButton->setEnabled(false);
    balanceRow->addWidget(m_balanceLabel);
    balanceRow->addStretch(1);
    balanceRow->addWidget(m_chartButton);
    rows->addLayout(balanceRow);

    auto *expectedRow = new QHBoxLayout;
    expectedRow->setSpacing(12);
    m_expectedLabel = plainLabel(QStringLiteral("Label6"), QString(), panel);
    m_expectedLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    setTextColour(m_expectedLabel, Colours::maroon());
    expectedRow->addWidget(m_expectedLabel);
    buildSpreadRow(panel, expectedRow);
    rows->addLayout(expectedRow);

    m_shareLabel = plainLabel(QStringLiteral("Label8"), QString(), panel);
    m_shareLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    m_shareLabel->setWordWrap(true);
    m_shareLabel->hide();
    rows->addWidget(m_shareLabel);
    outer->addWidget(panel);
}

// The range of the random sets, or the bar of their simulation, after E.
void WinsTable::buildSpreadRow(QWidget *panel, QBoxLayout *row)
{
    m_rangeLabel = plainLabel(QStringLiteral("Label7"), QString(), panel);
    m_rangeLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    setTextColour(m_rangeLabel, Colours::maroon());
    m_spreadBar = new QProgressBar(panel);
    m_spreadBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_spreadBar->setFont(pixelFont(QStringLiteral("Arial CE"), 11));
    m_spreadBar->setFormat(QStringLiteral("losowe zestawy: %p%"));
    m_spreadBar->setFixedSize(150, 14);
    m_spreadBar->hide();
    row->addWidget(m_rangeLabel);
    row->addWidget(m_spreadBar);
    row->addStretch(1);
}

// The wins in black on aqua, in a sunken frame that takes the rest of the window.
void WinsTable::buildWinLines(QBoxLayout *outer)
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(2);
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(2, 2, 2, 2);
    m_winLinesEdit = new QPlainTextEdit(panel);
    m_winLinesEdit->setObjectName(QStringLiteral("Memo1"));
    m_winLinesEdit->setAccessibleName(QStringLiteral("Wygrane"));
    m_winLinesEdit->setFont(pixelFont(QStringLiteral("Courier New CE"), 16));
    m_winLinesEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette aqua = m_winLinesEdit->palette();
    aqua.setColor(QPalette::Base, QColor(0, 255, 255));
    aqua.setColor(QPalette::Text, Qt::black);
    m_winLinesEdit->setPalette(aqua);
    box->addWidget(m_winLinesEdit);
    outer->addWidget(panel, 1);
}

void WinsTable::buildTableCommands()
{
    const TableCommands commands = makeTableCommands(
        this, m_shell, [this] { return cells(); }, "EksportCsv1", "Kopiuj1");
    m_exportAction = commands.exportCsv;
    m_copyAction = commands.copy;
    copyOnCopyKey(m_winLinesEdit, m_copyAction);
    m_winLinesEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_winLinesEdit, &QWidget::customContextMenuRequested, this, &WinsTable::showLinesPopup);
}

void WinsTable::showLinesPopup(const QPoint &pos)
{
    QMenu *menu = m_winLinesEdit->createStandardContextMenu(pos);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(m_copyAction);
    menu->addAction(m_exportAction);
    menu->popup(m_winLinesEdit->viewport()->mapToGlobal(pos));
}

void WinsTable::setNumbersLine(const QString &line)
{
    m_numbersLine = line;
}

void WinsTable::showNumbersLine()
{
    m_numbersLabel->setText(QStringLiteral("Liczby : ") + m_numbersLine);
}

void WinsTable::beginSearch()
{
    m_totalLabel->setText(QStringLiteral("0"));
    m_numbersLabel->clear();
    m_balanceLabel->clear();
    m_expectedLabel->clear();
    m_rangeLabel->clear();
    m_shareLabel->clear();
    m_shareLabel->hide();
    m_spreadBar->hide();
    m_chartButton->setEnabled(false);
    m_pendingLines.clear();
    m_winLinesEdit->clear();
    setStoppable(true);
    m_printButton->setEnabled(false);
    m_closeButton->setFocus();
}

void WinsTable::addWinLine(const QString &line, qint64 total)
{
    if (!m_flushTimer->isActive())
        m_flushTimer->start();
    m_pendingLines.append(line);
    m_pendingTotal = total;
}

void WinsTable::flushLines() const
{
    m_flushTimer->stop();
    if (m_pendingLines.isEmpty())
        return;
    // One paragraph a line, as appending them one by one makes. The lines run
    // from the newest draw back, so the view stays where it is: on the newest
    // wins at the top until the user scrolls (an empty edit would follow the end).
    QScrollBar *bar = m_winLinesEdit->verticalScrollBar();
    const int at = bar->value();
    m_winLinesEdit->appendPlainText(m_pendingLines.join(QLatin1Char('\n')));
    bar->setValue(at);
    m_pendingLines.clear();
    m_totalLabel->setText(groupedDigits(quint64(m_pendingTotal)));
}

void WinsTable::endSearch()
{
    flushLines();
    m_printButton->setEnabled(hasLines());
    setStoppable(false);
}

void WinsTable::setStoppable(bool stoppable)
{
    if (!stoppable && m_stopButton->hasFocus())
        m_closeButton->setFocus();
    m_stopButton->setEnabled(stoppable);
}

void WinsTable::showNoWins()
{
    m_winLinesEdit->setPlainText(QStringLiteral("BRAK WYGRANYCH"));
}

void WinsTable::showBalance(const WinBalance &balance)
{
    m_balance = balance;
    m_balanceLabel->setText(balanceLine(balance));
    m_expectedLabel->setText(expectedLine(balance));
    // A stopped search is not set against random sets: no range, and the row says why.
    if (balance.interrupted)
        m_rangeLabel->setText(stoppedRangeText());
}

QStringList WinsTable::balanceLines() const
{
    QStringList out;
    for (const QLabel *l : {m_balanceLabel, m_expectedLabel, m_rangeLabel, m_shareLabel})
        if (!l->text().isEmpty())
            out.append(l->text());
    return out;
}

void WinsTable::setPlayedDraws(const DrawMasks::Mask &set, int played, const SharedDraws &draws)
{
    m_set = set;
    m_played = played;
    m_draws = draws;
    m_chartPoints.clear();
    m_chartButton->setEnabled(m_draws && !m_draws->empty());
}

void WinsTable::waitForSpread()
{
    m_spreadPending = true;
    m_rangeLabel->clear();
    m_spreadBar->setRange(0, 0); // busy until the first stretch is told
    m_spreadBar->show();
    setStoppable(true);
}

void WinsTable::showSpreadProgress(int done, int total)
{
    m_spreadBar->setRange(0, total);
    m_spreadBar->setValue(done);
}

void WinsTable::showSpread(const std::shared_ptr<const BalanceSpread> &spread)
{
    m_spreadPending = false;
    m_spreadBar->hide();
    setStoppable(false);
    m_spread = spread && spread->complete ? spread : nullptr;
    m_rangeLabel->setText(m_spread ? spreadRangeText(*m_spread) : stoppedRangeText());
    m_shareLabel->setText(m_spread ? betterOrEqualLine(*m_spread, m_balance.wins) : QString());
    m_shareLabel->setVisible(m_spread != nullptr);
    if (m_chart)
        m_chart->setData(chartData());
}

BalanceChartData WinsTable::chartData()
{
    BalanceChartData out;
    out.heading = QStringList{windowTitle()} + balanceLines();
    if (m_draws && m_chartPoints.isEmpty())
        m_chartPoints = balancePoints(runningBalance(drawPrizes(m_set, m_played, *m_draws, m_shell.prizes)),
                                      MaxChartPoints);
    out.balance = m_chartPoints;
    out.draws = m_draws ? qint64(m_draws->size()) : 0;
    out.meanReturn = m_balance.expectedReturn;
    if (m_spread)
        out.band = m_spread->band;
    return out;
}

BalanceChart *WinsTable::balanceChart() const
{
    return m_chart.data();
}

void WinsTable::showBalanceChart()
{
    if (!m_chart)
        m_chart = BalanceChart::make(m_shell, this);
    // Without the chart module there is none; the user was told.
    if (!m_chart)
        return;
    m_chart->setData(chartData());
    m_chart->showChart();
}

QString WinsTable::totalText() const
{
    flushLines();
    return m_totalLabel->text();
}

bool WinsTable::hasLines() const
{
    flushLines();
    return !m_winLinesEdit->document()->isEmpty();
}

QStringList WinsTable::memoLines() const
{
    flushLines();
    const QString text = m_winLinesEdit->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // a final line break starts no line of its own
    return lines;
}

SheetTable WinsTable::cells() const
{
    SheetTable table;
    table.headings =
        QStringList{QStringLiteral("Data"), QStringLiteral("Trafienia"), QStringLiteral("Wygrana")};
    for (const QString &line : memoLines())
        table.rows.append(winLineCells(line));
    return table;
}

PrintLayout WinsTable::printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const
{
    return layoutFor()(metrics, pageWidth, pageHeight);
}

Printing::LayoutFor WinsTable::layoutFor() const
{
    return [title = windowTitle(), total = m_totalLabel->text(), numbers = m_numbersLine, lines = memoLines(),
            balance = balanceLines()](QPaintDevice *metrics, int pageWidth, int pageHeight) {
        return winsTablePrintLayout(metrics, pageWidth, pageHeight, title, total, numbers, lines, balance);
    };
}

void WinsTable::stopSearch()
{
    m_shell.interruptRequested = true;
    emit stopRequested();
    if (m_stopButton->hasFocus())
        m_closeButton->setFocus();
    m_stopButton->setEnabled(false);
}

void WinsTable::printTable()
{
    if (m_shell.printing.print(QStringLiteral("Tabela wygranych"), layoutFor()) == PrintOutcome::Failed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować tabeli wygranych."));
}

void WinsTable::hideWindow()
{
    hide();
}

void WinsTable::setInFront(bool inFront)
{
    m_inFront = inFront;
    dropPictureLater();
}

bool WinsTable::keepsPicture() const
{
    const QBackingStore *store = backingStore();
    return store && !store->size().isEmpty();
}

bool WinsTable::needsPicture() const
{
    return !isHidden() && (m_inFront || isActiveWindow());
}

void WinsTable::dropPicture()
{
    m_dropPending = false;
    if (needsPicture() || !keepsPicture())
        return;
    // An empty store holds no image; Qt's repaint manager brings it back to
    // the window's size, painting all of it, at the next update.
    backingStore()->resize(QSize(0, 0));
}

void WinsTable::dropPictureLater()
{
    if (m_dropPending || needsPicture())
        return;
    m_dropPending = true;
    // Not at once: a window just covered or just painted is often shown or
    // changed again right after (its first expose, the bar of its random
    // sets), and each new picture costs the window system a round trip.
    QTimer::singleShot(PictureKeptMs, this, [this] { dropPicture(); });
}

bool WinsTable::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The window has just been painted: a table behind the others lets its
    // picture go again.
    if (event->type() == QEvent::UpdateRequest)
        dropPictureLater();
    return handled;
}

void WinsTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system's exposures, and its resizes, reach the window, not the widget.
    if (QWindow *window = windowHandle(); window && !m_watchingWindow) {
        window->installEventFilter(this);
        m_watchingWindow = true;
    }
}

void WinsTable::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        dropPictureLater();
}

void WinsTable::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing shows a hidden window: no reason to wait.
    dropPicture();
}

bool WinsTable::hideOnEscape(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    hide();
    return true;
}

void WinsTable::keyPressEvent(QKeyEvent *event)
{
    if (!hideOnEscape(event))
        QWidget::keyPressEvent(event);
}

bool WinsTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle()) {
        // Uncovered, a window without its picture paints itself whole: the
        // expose alone would only show the empty store.
        if (event->type() == QEvent::Expose && isVisible() && !keepsPicture())
            repaint();
        // An expose or a resize may paint the window without an update: the
        // picture goes once it is shown.
        if (event->type() == QEvent::Expose || event->type() == QEvent::Resize)
            dropPictureLater();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        if (hideOnEscape(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
