#include "stats/StatisticsTable.h"

#include "shell/Fonts.h"
#include "shell/Placement.h"
#include "shell/Shell.h"
#include "shell/TableExport.h"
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
    buildHeading(hint);
    buildList();
    // The window can be resized: the heading keeps its height, the list takes the rest.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_headingPanel);
    layout->addWidget(m_tableList);
    buildMenu();

    for (QWidget *w :
         {m_headingPanel, static_cast<QWidget *>(m_headingLabel), static_cast<QWidget *>(m_tableList)})
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { showPopup(w, pos); });

    // At start: the order by count.
    m_tableList->setSorted(true);
    setOrder(m_orderByCountAction);
}

// The column titles over the list, and the line under the title of the order shown.
void StatisticsTable::buildHeading(const QString &hint)
{
    m_headingPanel = new QWidget(this);
    m_headingPanel->setObjectName(QStringLiteral("Panel1"));
    m_headingPanel->setFixedHeight(22);
    m_headingPanel->setToolTip(hint);
    m_headingPanel->setContextMenuPolicy(Qt::CustomContextMenu);

    m_headingLabel = new QLabel(m_headingPanel);
    m_headingLabel->setObjectName(QStringLiteral("Label1"));
    m_headingLabel->setTextFormat(Qt::PlainText);
    m_headingLabel->setText(QStringLiteral("           Ile razy wylosowano              Liczba            "
                                           "Kiedy  wylosowano po raz ostatni"));
    QFont headFont = layoutFont(QStringLiteral("Arial"));
    headFont.setPixelSize(11);
    headFont.setBold(true);
    m_headingLabel->setFont(headFont);
    QPalette headPalette = m_headingLabel->palette();
    headPalette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    m_headingLabel->setPalette(headPalette);
    m_headingLabel->setToolTip(hint);
    m_headingLabel->setContextMenuPolicy(Qt::CustomContextMenu);

    m_orderMarkerLine = new QFrame(m_headingPanel);
    m_orderMarkerLine->setObjectName(QStringLiteral("Bevel1"));
    m_orderMarkerLine->setFrameShape(QFrame::HLine);
    m_orderMarkerLine->setFrameShadow(QFrame::Sunken);
    m_orderMarkerLine->setLineWidth(1);

    // The titles at their own size, whatever the font; the marker line is placed by setOrder.
    placeAll(m_headingPanel, {{"Label1", QRect(QPoint(8, 2), m_headingLabel->sizeHint())}});
}

void StatisticsTable::buildList()
{
    m_tableList = new StatsListBox(this);
    m_tableList->setObjectName(QStringLiteral("ListBox1"));
    m_tableList->setAccessibleName(QStringLiteral("Tabela częstości"));
    QFont rowFont = layoutFont(QStringLiteral("Courier New CE"));
    rowFont.setPixelSize(16);
    rowFont.setStyleHint(QFont::TypeWriter);
    rowFont.setFixedPitch(true);
    m_tableList->setFont(rowFont);
    m_tableList->setItemDelegate(new RowHeightDelegate(m_tableList));
    m_tableList->setUniformItemSizes(true);
    m_tableList->setStyleSheet(QStringLiteral("QListWidget { background: yellow; }"));
    m_tableList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window sees the list's Esc and F1 before the list does.
    m_tableList->installEventFilter(this);

    // Never shown: the other orders are sorted through it.
    m_reorderList = new StatsListBox(this);
    m_reorderList->setObjectName(QStringLiteral("ListBox2"));
    m_reorderList->hide();
}

void StatisticsTable::buildMenu()
{
    m_tableMenu = new QMenu(this);
    m_tableMenu->setObjectName(QStringLiteral("PopupMenu1"));
    auto makeItem = [this](const char *name, const QString &caption, const QKeySequence &key,
                           void (StatisticsTable::*handler)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        addAction(a); // the shortcuts work without opening the menu
        return a;
    };
    m_orderByCountAction = makeItem("w1", QStringLiteral("według ilości wylosowanych"),
                                    QKeySequence(Qt::CTRL | Qt::Key_L), &StatisticsTable::orderByCount);
    m_orderByNumberAction = makeItem("w2", QStringLiteral("według numerów"),
                                     QKeySequence(Qt::CTRL | Qt::Key_E), &StatisticsTable::orderByNumber);
    m_orderByLastDrawAction = makeItem("w3", QStringLiteral("według ostatniego wystąpienia"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Y), &StatisticsTable::orderByLastDraw);
    m_printAction = makeItem("Drukuj1", QStringLiteral("Drukuj tabelę"), QKeySequence(Qt::CTRL | Qt::Key_D),
                             &StatisticsTable::printTable);
    // The table's outputs together after the orders: printed, copied,
    // exported; the chart, as ever, last.
    const TableCommands commands = makeTableCommands(
        this, m_shell, [this] { return cells(); }, "EksportCsv1", "Kopiuj1");
    m_exportAction = commands.exportCsv;
    m_copyAction = commands.copy;
    copyOnCopyKey(m_tableList, m_copyAction);
    m_tableMenu->addAction(m_orderByCountAction);
    m_tableMenu->addAction(m_orderByNumberAction);
    m_tableMenu->addAction(m_orderByLastDrawAction);
    m_chartAction = new QAction(QStringLiteral("Wykres"), this);
    m_chartAction->setObjectName(QStringLiteral("Wykres2"));
    m_chartAction->setEnabled(false);
    m_tableMenu->addSeparator();
    m_tableMenu->addAction(m_printAction);
    m_tableMenu->addAction(m_copyAction);
    m_tableMenu->addAction(m_exportAction);
    m_tableMenu->addAction(m_chartAction);
}

void StatisticsTable::fill(int drawCount, const QStringList &linesInNumberOrder, const QDate &spanStart,
                           const QDate &spanEnd)
{
    m_spanStart = spanStart;
    m_spanEnd = spanEnd;
    setWindowTitle(QStringLiteral("Ilość losowań: ") + QString::number(drawCount));
    m_tableList->clear();
    for (const QString &line : linesInNumberOrder)
        m_tableList->addLine(line);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
}

void StatisticsTable::followChartCommand(QAction *command)
{
    m_chartAction->setEnabled(command->isEnabled());
    connect(m_chartAction, &QAction::triggered, command, &QAction::trigger);
    connect(command, &QAction::enabledChanged, m_chartAction, &QAction::setEnabled);
}

void StatisticsTable::setOrder(QAction *current)
{
    // The marker line under "Ile razy wylosowano", "Liczba" or "Kiedy wylosowano po raz ostatni".
    const struct {
        QAction *order;
        QRect marker;
    } marks[] = {{m_orderByCountAction, QRect(40, 16, 110, 2)},
                 {m_orderByNumberAction, QRect(180, 16, 60, 2)},
                 {m_orderByLastDrawAction, QRect(265, 16, 185, 2)}};
    for (const auto &m : marks) {
        if (m.order == current)
            m_orderMarkerLine->setGeometry(m.marker);
        m.order->setEnabled(m.order != current);
    }
}

void StatisticsTable::orderByCount()
{
    setOrder(m_orderByCountAction);
    m_tableList->setSorted(true);
}

void StatisticsTable::reorder(QString (*key)(const QString &), QString (*line)(const QString &))
{
    m_tableList->setSorted(false);
    m_reorderList->setSorted(true);
    m_reorderList->clear();
    for (const QString &l : m_tableList->lines())
        m_reorderList->addLine(key(l));
    m_reorderList->setSorted(false);
    m_tableList->clear();
    for (const QString &k : m_reorderList->lines())
        m_tableList->addLine(line(k));
}

void StatisticsTable::orderByNumber()
{
    setOrder(m_orderByNumberAction);
    reorder(numberOrderKey, lineFromNumberOrderKey);
}

void StatisticsTable::orderByLastDraw()
{
    setOrder(m_orderByLastDrawAction);
    reorder(lastDrawOrderKey, lineFromLastDrawOrderKey);
}

void StatisticsTable::printTable()
{
    // The span of the lines shown: the panel's span may have been chosen
    // since for the win search or the draw parameters.
    const PrintOutcome printed =
        m_shell.printing.print(QString::fromUtf8(PrintTitle),
                               [from = m_shell.dateText(m_spanStart), to = m_shell.dateText(m_spanEnd),
                                title = windowTitle(), lines = lines()](QPaintDevice *metrics, int w, int h) {
                                   return statsPrintLayout(metrics, w, h, from, to, title, lines);
                               });
    if (printed == PrintOutcome::Failed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować tabeli: drukarka jest "
                                                   "niedostępna lub odrzuciła wydruk."));
}

SheetTable StatisticsTable::cells() const
{
    SheetTable table;
    table.headings = QStringList{QStringLiteral("Ile razy wylosowano"), QStringLiteral("Liczba"),
                                 QStringLiteral("Kiedy wylosowano po raz ostatni (losowań wstecz)")};
    for (const QString &line : lines())
        table.rows.append(tableLineCells(line));
    return table;
}

void StatisticsTable::showPopup(QWidget *from, const QPoint &pos)
{
    const QPoint global =
        from == m_tableList ? m_tableList->viewport()->mapToGlobal(pos) : from->mapToGlobal(pos);
    m_tableMenu->popup(global);
}

void StatisticsTable::closeEvent(QCloseEvent *event)
{
    // The window lives as long as the program: closing only hides it.
    event->ignore();
    hide();
}
