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

PrintLayout WinsTablePrintLayout(QPaintDevice *metrics, int W, int H, const QString &title,
                                 const QString &total, const QString &setNumbersLine,
                                 const QStringList &lines)
{
    PrintLayout out;
    out.title = QStringLiteral("Tabela wygranych");

    const int x03 = RoundHalfEven(0.03 * W);
    const int x97 = RoundHalfEven(0.97 * W);
    const int x05 = RoundHalfEven(0.05 * W);
    const int x55 = RoundHalfEven(0.55 * W);

    // On a narrow page the header gets smaller too: the title between the
    // rules, the total and the numbers side by side.
    const QString totalText = QStringLiteral("Łączna wygrana :  ") + total + QLatin1Char('x');
    const QString s = QStringLiteral("Liczby: ") + setNumbersLine;
    QFont head = LayoutFont(QStringLiteral("Times New Roman CE"));
    head.setBold(true);
    for (int size = 14; size >= 1; --size) {
        head.setPointSize(size);
        if (TextWidth(metrics, head, title) <= x97 - x03
            && TextWidth(metrics, head, totalText + QStringLiteral("  ") + s) <= W - x03 - x05)
            break;
    }
    const int t1 = TextHeight(metrics, head);
    out.text(head, (W - TextWidth(metrics, head, title)) / 2, 2 * t1, title);
    out.line(x03, 3 * t1, x97, 3 * t1);
    out.text(head, x05, 4 * t1, totalText);

    const int t2 = TextHeight(metrics, head);
    out.text(head, W - x03 - TextWidth(metrics, head, s), 4 * t2, s);
    out.line(x03, 5 * t2, x97, 5 * t2);

    // The body starts below the header whatever size its font ends up with.
    QFont body = LayoutFont(QStringLiteral("Courier CE"));
    body.setPointSize(12);
    const int top = 6 * TextHeight(metrics, body);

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
            w = std::max(w, TextWidth(metrics, body, l));
        return w;
    };
    // A line cut at the page's edge or printed over its neighbour shows a
    // wrong prize: the font gets smaller until the widest line fits its column,
    // and below 8 points the lines go into one column instead.
    bool fits = false;
    for (int size = 12; size >= 8 && !fits; --size) {
        body.setPointSize(size);
        fits = widest(left) + TextWidth(metrics, body, QStringLiteral(" ")) <= x55 - x05
               && widest(right) <= x97 - x55;
    }
    if (!fits) {
        for (const QString &l : std::as_const(right))
            left.append(withoutLeadingBlanks(l));
        right.clear();
        for (int size = 12; size >= 1 && !fits; --size) {
            body.setPointSize(size);
            fits = widest(left) <= x97 - x05;
        }
    }

    const int h = TextHeight(metrics, body);
    int y = top;
    for (int i = 0; i < left.size(); ++i) {
        if (y + h > H) {
            out.newPage();
            y = h; // one line height below the top edge of the new page
        }
        out.text(body, x05, y, left.at(i));
        if (i < right.size())
            out.text(body, x55, y, right.at(i));
        y += h;
    }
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

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setFont(PixelFont(QStringLiteral("Arial CE"), 16));
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(3);

    const QFont buttonFont = PixelFont(QStringLiteral("Times New Roman CE"), 13);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, Panel1);
        b->setObjectName(QLatin1String(name));
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        b->setFixedWidth(80); // the bar fits the window's 457 pixels
        bar->addWidget(b);
        return b;
    };
    BitBtn1 = button("BitBtn1", QStringLiteral("&Przerwij"));
    BitBtn2 = button("BitBtn2", QStringLiteral("&Drukuj"));
    BitBtn3 = button("BitBtn3", QStringLiteral("&Zamknij"));
    bar->addStretch(1);

    Label2 = plainLabel(QStringLiteral("Label2"), QStringLiteral("Łączna wygrana"), Panel1);
    Label2->setFont(PixelFont(QStringLiteral("Arial CE"), 13));
    QPalette maroon = Label2->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Label2->setPalette(maroon);
    bar->addWidget(Label2);

    Label1 = plainLabel(QStringLiteral("Label1"), QStringLiteral("0"), Panel1);
    Label1->setFont(PixelFont(QStringLiteral("Arial CE"), 16, true));
    Label1->setFixedWidth(75);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(Label1);

    Label3 = plainLabel(QStringLiteral("Label3"), QStringLiteral("x"), Panel1);
    Label3->setFont(PixelFont(QStringLiteral("Arial CE"), 16, true));
    bar->addWidget(Label3);
    outer->addWidget(Panel1);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(22);
    auto *numbersRow = new QHBoxLayout(Panel3);
    numbersRow->setContentsMargins(0, 0, 0, 0);
    Label4 = plainLabel(QStringLiteral("Label4"), QString(), Panel3);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(PixelFont(QStringLiteral("Times New Roman CE"), 16, true));
    QPalette navy = Label4->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label4->setPalette(navy);
    numbersRow->addWidget(Label4);
    outer->addWidget(Panel3);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setLineWidth(2);
    auto *memoBox = new QVBoxLayout(Panel2);
    memoBox->setContentsMargins(2, 2, 2, 2);
    Memo1 = new QPlainTextEdit(Panel2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(PixelFont(QStringLiteral("Courier New CE"), 16));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette aqua = Memo1->palette();
    aqua.setColor(QPalette::Base, QColor(0, 255, 255));
    aqua.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(aqua);
    memoBox->addWidget(Memo1);
    outer->addWidget(Panel2, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &WinsTable::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &WinsTable::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &WinsTable::BitBtn3Click);

    // Key preview: Esc closes the window whichever control has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    BitBtn2->setEnabled(false);
    BitBtn3->setFocus();
}

void WinsTable::beginSearch()
{
    Label1->setText(QStringLiteral("0"));
    Label4->clear();
    m_pendingLines.clear();
    Memo1->clear();
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(false);
    BitBtn3->setFocus();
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
    // One paragraph a line, as appending them one by one makes.
    Memo1->appendPlainText(m_pendingLines.join(QLatin1Char('\n')));
    m_pendingLines.clear();
    Label1->setText(QString::number(m_pendingTotal));
}

void WinsTable::endSearch()
{
    flushLines();
    BitBtn2->setEnabled(hasLines());
    if (BitBtn1->hasFocus())
        BitBtn3->setFocus();
    BitBtn1->setEnabled(false);
}

bool WinsTable::hasLines() const
{
    flushLines();
    return !Memo1->document()->isEmpty();
}

QStringList WinsTable::memoLines() const
{
    flushLines();
    const QString text = Memo1->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // a final line break starts no line of its own
    return lines;
}

PrintLayout WinsTable::printLayout(QPaintDevice *metrics, int W, int H) const
{
    return WinsTablePrintLayout(metrics, W, H, windowTitle(), Label1->text(), SetNumbersLine,
                                memoLines());
}

void WinsTable::BitBtn1Click()
{
    m_shell.InterruptRequested = true;
    if (BitBtn1->hasFocus())
        BitBtn3->setFocus();
    BitBtn1->setEnabled(false);
}

void WinsTable::BitBtn2Click()
{
    const bool printed = m_shell.Print(QStringLiteral("Tabela wygranych"), [this](QPrinter *printer) {
        return printLayout(printer, printer->width(), printer->height());
    });
    if (!printed)
        m_shell.ShowError(QStringLiteral("Nie udało się wydrukować tabeli wygranych."));
}

void WinsTable::BitBtn3Click()
{
    hide();
}

bool WinsTable::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    hide();
    return true;
}

void WinsTable::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event))
        QWidget::keyPressEvent(event);
}

bool WinsTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        if (FormKeyDown(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
