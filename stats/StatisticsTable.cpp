#include "stats/StatisticsTable.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "stats/model/Frequency.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const char *const PrintTitle = "Analiza wylosowanych liczb";

// Rows of a fixed 18 pixels, as the table was laid out for.
class RowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(18);
        return s;
    }
};

} // namespace

// ---------------------------------------------------------------- StatsListBox

StatsListBox::StatsListBox(QWidget *parent) : QListWidget(parent)
{}

void StatsListBox::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (!sorted)
        return;
    QStringList all = lines();
    std::stable_sort(all.begin(), all.end(), tableLineLess);
    clear();
    addItems(all);
}

void StatsListBox::addLine(const QString &line)
{
    if (!m_sorted) {
        addItem(line);
        return;
    }
    // After the lines that are not greater, so equal lines keep their order of adding.
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareTableLines(item(mid)->text(), line) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    insertItem(lo, line);
}

QStringList StatsListBox::lines() const
{
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i)
        out.append(item(i)->text());
    return out;
}

// ------------------------------------------------------------ statsPrintLayout

PrintLayout statsPrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight,
                             const QString &spanStartText, const QString &spanEndText, const QString &caption,
                             const QStringList &lines)
{
    const int W = pageWidth;
    PrintLayout layout;
    layout.title = QString::fromUtf8(PrintTitle);

    QFont titleFont = layoutFont(QStringLiteral("Times New Roman CE"));
    titleFont.setBold(true);
    const QString title = QString::fromUtf8(PrintTitle);
    shrinkToFit(titleFont, 16, 1, [&] { return textWidth(metrics, titleFont, title) <= W; });
    layout.text(titleFont, (W - textWidth(metrics, titleFont, title)) / 2, 3 * textHeight(metrics, titleFont),
                title);

    QFont spanFont = layoutFont(QStringLiteral("Times New Roman CE"));
    const QString span = QStringLiteral("w okresie : od dnia ") + spanStartText + QStringLiteral(" do dnia ")
                         + spanEndText + QStringLiteral("   - ") + caption;
    shrinkToFit(spanFont, 12, 1, [&] { return textWidth(metrics, spanFont, span) <= W; });
    const int spanHeight = textHeight(metrics, spanFont);
    layout.text(spanFont, (W - textWidth(metrics, spanFont, span)) / 2, 7 * spanHeight, span);
    const int y0 = 10 * spanHeight;

    // How often drawn, the number in bold, when last drawn: where each piece
    // of a row starts in the left and in the right half, and where the last
    // one must end (the line between the halves, the end of the rules).
    const double starts[2][3] = {{0.02, 0.20, 0.25}, {0.52, 0.70, 0.75}};
    int x[2][4];
    for (int half = 0; half < 2; ++half)
        for (int piece = 0; piece < 3; ++piece)
            x[half][piece] = roundHalfEven(starts[half][piece] * W);
    x[0][3] = W / 2;
    x[1][3] = W - 40;
    auto pieceOf = [](const QString &line, int piece) {
        return piece == 0 ? line.mid(0, 18) : piece == 1 ? line.mid(18, 4) : line.mid(22, 26);
    };

    QFont rowFont = layoutFont(QStringLiteral("Courier CE"));
    rowFont.setStyleHint(QFont::TypeWriter);
    rowFont.setFixedPitch(true);
    QFont numberFont = rowFont;
    numberFont.setBold(true);
    // A piece cut at the edge or printed over the next one misreads: the rows
    // get smaller until each piece fits its place and the 42 rows the page.
    shrinkToFit(rowFont, 8, 1, [&] {
        numberFont.setPointSize(rowFont.pointSize());
        if (y0 + 42 * textHeight(metrics, rowFont) > pageHeight)
            return false;
        for (int i = 0; i < lines.size() && i < 80; ++i)
            for (int piece = 0; piece < 3; ++piece) {
                const int half = i < 40 ? 0 : 1;
                const QFont &f = piece == 1 ? numberFont : rowFont;
                if (x[half][piece] + textWidth(metrics, f, pieceOf(lines.at(i), piece)) > x[half][piece + 1])
                    return false;
            }
        return true;
    });
    numberFont.setPointSize(rowFont.pointSize());
    const int h = textHeight(metrics, rowFont);

    layout.line(20, y0, W - 40, y0);
    layout.line(20, y0 + 42 * h, W - 40, y0 + 42 * h);
    layout.line(W / 2, y0, W / 2, y0 + 42 * h);

    auto row = [&](const QString &line, int y, int half) {
        for (int piece = 0; piece < 3; ++piece)
            layout.text(piece == 1 ? numberFont : rowFont, x[half][piece], y, pieceOf(line, piece));
    };
    int y = y0;
    for (int i = 0; i < 40; ++i) {
        y += h;
        // A table with fewer lines prints what it has.
        if (i < lines.size())
            row(lines.at(i), y, 0);
        if (i + 40 < lines.size())
            row(lines.at(i + 40), y, 1);
    }
    return layout;
}

// ---------------------------------------------------------------------- StatisticsTable

StatisticsTable::StatisticsTable(Shell &shell, QWidget *parent)
    : ToolWindow(shell, HelpTopic::Analysis, FrameWithoutMaximize, parent)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Ilość losowań: "));
    // 512 x 400 outside, the frame taken off.
    resize(504, 373);
    move(295, 113);

    const QString hint = QStringLiteral("Użyj prawego przycisku myszy w celu uzyskania innej kolejności");

    headingPanel = new QWidget(this);
    headingPanel->setObjectName(QStringLiteral("Panel1"));
    headingPanel->setFixedHeight(22);
    headingPanel->setToolTip(hint);
    headingPanel->setContextMenuPolicy(Qt::CustomContextMenu);

    headingLabel = new QLabel(headingPanel);
    headingLabel->setObjectName(QStringLiteral("Label1"));
    headingLabel->setTextFormat(Qt::PlainText);
    headingLabel->setText(QStringLiteral("           Ile razy wylosowano              Liczba            "
                                         "Kiedy  wylosowano po raz ostatni"));
    QFont headFont = layoutFont(QStringLiteral("Arial"));
    headFont.setPixelSize(11);
    headFont.setBold(true);
    headingLabel->setFont(headFont);
    QPalette headPalette = headingLabel->palette();
    headPalette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    headingLabel->setPalette(headPalette);
    headingLabel->move(8, 2);
    headingLabel->adjustSize();
    headingLabel->setToolTip(hint);
    headingLabel->setContextMenuPolicy(Qt::CustomContextMenu);

    orderMarkerLine = new QFrame(headingPanel);
    orderMarkerLine->setObjectName(QStringLiteral("Bevel1"));
    orderMarkerLine->setFrameShape(QFrame::HLine);
    orderMarkerLine->setFrameShadow(QFrame::Sunken);
    orderMarkerLine->setLineWidth(1);

    tableList = new StatsListBox(this);
    tableList->setObjectName(QStringLiteral("ListBox1"));
    QFont rowFont = layoutFont(QStringLiteral("Courier New CE"));
    rowFont.setPixelSize(16);
    rowFont.setStyleHint(QFont::TypeWriter);
    rowFont.setFixedPitch(true);
    tableList->setFont(rowFont);
    tableList->setItemDelegate(new RowHeightDelegate(tableList));
    tableList->setUniformItemSizes(true);
    tableList->setStyleSheet(QStringLiteral("QListWidget { background: yellow; }"));
    tableList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window sees the list's Esc and F1 before the list does.
    tableList->installEventFilter(this);

    reorderList = new StatsListBox(this);
    reorderList->setObjectName(QStringLiteral("ListBox2"));
    reorderList->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headingPanel);
    layout->addWidget(tableList);

    tableMenu = new QMenu(this);
    tableMenu->setObjectName(QStringLiteral("PopupMenu1"));
    auto makeItem = [this](const char *name, const QString &caption, const QKeySequence &key,
                           void (StatisticsTable::*handler)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        addAction(a); // the shortcuts work without opening the menu
        return a;
    };
    orderByCountAction = makeItem("w1", QStringLiteral("według ilości wylosowanych"),
                                  QKeySequence(Qt::CTRL | Qt::Key_L), &StatisticsTable::orderByCount);
    orderByNumberAction = makeItem("w2", QStringLiteral("według numerów"), QKeySequence(Qt::CTRL | Qt::Key_E),
                                   &StatisticsTable::orderByNumber);
    orderByLastDrawAction = makeItem("w3", QStringLiteral("według ostatniego wystąpienia"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Y), &StatisticsTable::orderByLastDraw);
    printAction = makeItem("Drukuj1", QStringLiteral("Drukuj tabelę"), QKeySequence(Qt::CTRL | Qt::Key_D),
                           &StatisticsTable::printTable);
    tableMenu->addAction(orderByCountAction);
    tableMenu->addAction(orderByNumberAction);
    tableMenu->addAction(orderByLastDrawAction);
    chartAction = new QAction(QStringLiteral("Wykres"), this);
    chartAction->setObjectName(QStringLiteral("Wykres2"));
    chartAction->setEnabled(false);
    tableMenu->addSeparator();
    tableMenu->addAction(printAction);
    tableMenu->addAction(chartAction);

    for (QWidget *w : {static_cast<QWidget *>(headingPanel), static_cast<QWidget *>(headingLabel),
                       static_cast<QWidget *>(tableList)})
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { showPopup(w, pos); });

    // At start: the order by count.
    tableList->setSorted(true);
    setOrder(orderByCountAction, 40, 110);
}

void StatisticsTable::fill(int drawCount, const QStringList &linesInNumberOrder, const QDate &spanStart,
                           const QDate &spanEnd)
{
    m_spanStart = spanStart;
    m_spanEnd = spanEnd;
    setWindowTitle(QStringLiteral("Ilość losowań: ") + QString::number(drawCount));
    tableList->clear();
    for (const QString &line : linesInNumberOrder)
        tableList->addLine(line);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
}

void StatisticsTable::followChartCommand(QAction *command)
{
    chartAction->setEnabled(command->isEnabled());
    connect(chartAction, &QAction::triggered, command, &QAction::trigger);
    connect(command, &QAction::enabledChanged, chartAction, &QAction::setEnabled);
}

void StatisticsTable::setOrder(QAction *current, int bevelLeft, int bevelWidth)
{
    orderMarkerLine->setGeometry(bevelLeft, 16, bevelWidth, 2);
    for (QAction *a : {orderByCountAction, orderByNumberAction, orderByLastDrawAction})
        a->setEnabled(a != current);
}

void StatisticsTable::orderByCount()
{
    setOrder(orderByCountAction, 40, 110);
    tableList->setSorted(true);
}

void StatisticsTable::reorder(QString (*key)(const QString &), QString (*line)(const QString &))
{
    tableList->setSorted(false);
    reorderList->setSorted(true);
    reorderList->clear();
    for (const QString &l : tableList->lines())
        reorderList->addLine(key(l));
    reorderList->setSorted(false);
    tableList->clear();
    for (const QString &k : reorderList->lines())
        tableList->addLine(line(k));
}

void StatisticsTable::orderByNumber()
{
    setOrder(orderByNumberAction, 180, 60);
    reorder(numberOrderKey, lineFromNumberOrderKey);
}

void StatisticsTable::orderByLastDraw()
{
    setOrder(orderByLastDrawAction, 265, 185);
    reorder(lastDrawOrderKey, lineFromLastDrawOrderKey);
}

void StatisticsTable::printTable()
{
    // The span of the lines shown: the panel's span may have been chosen
    // since for the win search or the draw parameters.
    const bool printed = m_shell.printing.print(QString::fromUtf8(PrintTitle), [this](QPrinter *printer) {
        return statsPrintLayout(printer, printer->width(), printer->height(), m_shell.dateText(m_spanStart),
                                m_shell.dateText(m_spanEnd), windowTitle(), lines());
    });
    if (!printed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować tabeli: drukarka jest "
                                                   "niedostępna lub odrzuciła wydruk."));
}

void StatisticsTable::showPopup(QWidget *from, const QPoint &pos)
{
    const QPoint global =
        from == tableList ? tableList->viewport()->mapToGlobal(pos) : from->mapToGlobal(pos);
    tableMenu->popup(global);
}

void StatisticsTable::closeEvent(QCloseEvent *event)
{
    // The window lives as long as the program: closing only hides it.
    event->ignore();
    hide();
}
