#include "winnings/WinsTable.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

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

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    buttonBarPanel = new QFrame(this);
    buttonBarPanel->setObjectName(QStringLiteral("Panel1"));
    buttonBarPanel->setFixedHeight(41);
    buttonBarPanel->setFrameShape(QFrame::Panel);
    buttonBarPanel->setFrameShadow(QFrame::Raised);
    buttonBarPanel->setFont(pixelFont(QStringLiteral("Arial CE"), 16));
    auto *bar = new QHBoxLayout(buttonBarPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(3);

    const QFont buttonFont = pixelFont(QStringLiteral("Times New Roman CE"), 13);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, buttonBarPanel);
        b->setObjectName(QLatin1String(name));
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        b->setFixedWidth(80); // the bar fits the window's 457 pixels
        bar->addWidget(b);
        return b;
    };
    stopButton = button("BitBtn1", QStringLiteral("&Przerwij"));
    printButton = button("BitBtn2", QStringLiteral("&Drukuj"));
    closeButton = button("BitBtn3", QStringLiteral("&Zamknij"));
    bar->addStretch(1);

    totalCaptionLabel =
        plainLabel(QStringLiteral("Label2"), QStringLiteral("Łączna wygrana"), buttonBarPanel);
    totalCaptionLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    QPalette maroon = totalCaptionLabel->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    totalCaptionLabel->setPalette(maroon);
    bar->addWidget(totalCaptionLabel);

    totalLabel = plainLabel(QStringLiteral("Label1"), QStringLiteral("0"), buttonBarPanel);
    totalLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 16, true));
    totalLabel->setFixedWidth(75);
    totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(totalLabel);

    totalUnitLabel = plainLabel(QStringLiteral("Label3"), QStringLiteral("x"), buttonBarPanel);
    totalUnitLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 16, true));
    bar->addWidget(totalUnitLabel);
    outer->addWidget(buttonBarPanel);

    setNumbersPanel = new QFrame(this);
    setNumbersPanel->setObjectName(QStringLiteral("Panel3"));
    setNumbersPanel->setFixedHeight(22);
    auto *numbersRow = new QHBoxLayout(setNumbersPanel);
    numbersRow->setContentsMargins(0, 0, 0, 0);
    setNumbersLabel = plainLabel(QStringLiteral("Label4"), QString(), setNumbersPanel);
    setNumbersLabel->setAlignment(Qt::AlignCenter);
    setNumbersLabel->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 16, true));
    QPalette navy = setNumbersLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setNumbersLabel->setPalette(navy);
    numbersRow->addWidget(setNumbersLabel);
    outer->addWidget(setNumbersPanel);

    balancePanel = new QFrame(this);
    balancePanel->setObjectName(QStringLiteral("Panel4"));
    auto *balanceRows = new QVBoxLayout(balancePanel);
    balanceRows->setContentsMargins(6, 1, 6, 3);
    balanceRows->setSpacing(0);
    balanceLabel = plainLabel(QStringLiteral("Label5"), QString(), balancePanel);
    balanceLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13, true));
    expectedLabel = plainLabel(QStringLiteral("Label6"), QString(), balancePanel);
    expectedLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    QPalette maroonText = balanceLabel->palette();
    maroonText.setColor(QPalette::WindowText, QColor(128, 0, 0));
    expectedLabel->setPalette(maroonText);
    balanceRows->addWidget(balanceLabel);
    balanceRows->addWidget(expectedLabel);
    outer->addWidget(balancePanel);

    winLinesPanel = new QFrame(this);
    winLinesPanel->setObjectName(QStringLiteral("Panel2"));
    winLinesPanel->setFrameShape(QFrame::Panel);
    winLinesPanel->setFrameShadow(QFrame::Sunken);
    winLinesPanel->setLineWidth(2);
    auto *memoBox = new QVBoxLayout(winLinesPanel);
    memoBox->setContentsMargins(2, 2, 2, 2);
    winLinesEdit = new QPlainTextEdit(winLinesPanel);
    winLinesEdit->setObjectName(QStringLiteral("Memo1"));
    winLinesEdit->setFont(pixelFont(QStringLiteral("Courier New CE"), 16));
    winLinesEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette aqua = winLinesEdit->palette();
    aqua.setColor(QPalette::Base, QColor(0, 255, 255));
    aqua.setColor(QPalette::Text, Qt::black);
    winLinesEdit->setPalette(aqua);
    memoBox->addWidget(winLinesEdit);
    outer->addWidget(winLinesPanel, 1);

    connect(stopButton, &QPushButton::clicked, this, &WinsTable::stopSearch);
    connect(printButton, &QPushButton::clicked, this, &WinsTable::printTable);
    connect(closeButton, &QPushButton::clicked, this, &WinsTable::hideWindow);

    // Key preview: Esc closes the window whichever control has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    printButton->setEnabled(false);
    closeButton->setFocus();
}

void WinsTable::beginSearch()
{
    totalLabel->setText(QStringLiteral("0"));
    setNumbersLabel->clear();
    balanceLabel->clear();
    expectedLabel->clear();
    m_pendingLines.clear();
    winLinesEdit->clear();
    stopButton->setEnabled(true);
    printButton->setEnabled(false);
    closeButton->setFocus();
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
    QScrollBar *bar = winLinesEdit->verticalScrollBar();
    const int at = bar->value();
    winLinesEdit->appendPlainText(m_pendingLines.join(QLatin1Char('\n')));
    bar->setValue(at);
    m_pendingLines.clear();
    totalLabel->setText(groupedDigits(quint64(m_pendingTotal)));
}

void WinsTable::endSearch()
{
    flushLines();
    printButton->setEnabled(hasLines());
    if (stopButton->hasFocus())
        closeButton->setFocus();
    stopButton->setEnabled(false);
}

void WinsTable::showBalance(const WinBalance &balance)
{
    balanceLabel->setText(balanceLine(balance));
    expectedLabel->setText(expectedLine(balance));
}

QStringList WinsTable::balanceLines() const
{
    QStringList out;
    for (const QLabel *l : {balanceLabel, expectedLabel})
        if (!l->text().isEmpty())
            out.append(l->text());
    return out;
}

bool WinsTable::hasLines() const
{
    flushLines();
    return !winLinesEdit->document()->isEmpty();
}

QStringList WinsTable::memoLines() const
{
    flushLines();
    const QString text = winLinesEdit->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // a final line break starts no line of its own
    return lines;
}

PrintLayout WinsTable::printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const
{
    return winsTablePrintLayout(metrics, pageWidth, pageHeight, windowTitle(), totalLabel->text(),
                                setNumbersLine, memoLines(), balanceLines());
}

void WinsTable::stopSearch()
{
    m_shell.interruptRequested = true;
    if (stopButton->hasFocus())
        closeButton->setFocus();
    stopButton->setEnabled(false);
}

void WinsTable::printTable()
{
    const bool printed =
        m_shell.printing.print(QStringLiteral("Tabela wygranych"), [this](QPrinter *printer) {
            return printLayout(printer, printer->width(), printer->height());
        });
    if (!printed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować tabeli wygranych."));
}

void WinsTable::hideWindow()
{
    hide();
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
    if (event->type() == QEvent::KeyPress) {
        if (hideOnEscape(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
