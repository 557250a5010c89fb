#include "winnings/SetBalances.h"

#include "shell/Fonts.h"
#include "shell/ListLook.h"
#include "shell/Placement.h"
#include "shell/Shell.h"
#include "shell/TableExport.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

const char *const Title = "Bilans zestawów";

// The columns' widths on the screen, the last one taking what is left.
constexpr int ColumnWidths[BalanceColumn::Count] = {150, 44, 80, 86, 92, 76, 168, 130};

// What the headings tell on a pointer's rest.
QString headerHint(int column)
{
    switch (column) {
    case BalanceColumn::Stakes:
        return QStringLiteral("Stawki: jedna na każde losowanie");
    case BalanceColumn::Wins:
        return QStringLiteral("Wygrane zestawu");
    case BalanceColumn::Expected:
        return QStringLiteral("Wygrane średnio oczekiwane przy tej ilości liczb");
    case BalanceColumn::Range:
        return QStringLiteral("Wygrane 90% losowych zestawów tej wielkości na tych samych losowaniach");
    case BalanceColumn::Share:
        return QStringLiteral("Ile losowych zestawów tej wielkości wygrało tyle samo lub więcej");
    default:
        return QString();
    }
}

// "Obliczono 0 z 1 zestawu", "Obliczono 120 z 16 000 zestawów".
QString countedText(int done, int of)
{
    return QStringLiteral("Obliczono ") + groupedDigits(quint64(done)) + QStringLiteral(" z ")
           + groupedDigits(quint64(of))
           + (of == 1 ? QStringLiteral(" zestawu") : QStringLiteral(" zestawów"));
}

} // namespace

// ---------------------------------------------------------------- SetBalanceModel

// The rows in the order of the column sorted by, and the total row after
// them whatever the order. Rows are added in batches and put in place at
// once; the rows a view holds (its current one, its selection) follow them.
class SetBalanceModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_order.size()) + 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : BalanceColumn::Count;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    void clear();
    void append(const QList<SetBalanceRow> &rows);
    int setRows() const { return int(m_order.size()); }
    bool isTotal(int row) const { return row == int(m_order.size()); }
    const SetBalanceRow &at(int row) const { return m_rows[std::size_t(m_order[std::size_t(row)])]; }
    QStringList texts(int row) const;
    // A row's cells for a spreadsheet, the figures as numbers.
    QStringList cells(int row) const
    {
        return isTotal(row) ? setBalanceTotalCells(m_totals) : setBalanceCells(at(row));
    }

private:
    void putInOrder();

    std::vector<SetBalanceRow> m_rows;        // as they came
    mutable std::vector<QStringList> m_texts; // of m_rows, made when first shown
    std::vector<int> m_order;                 // the rows shown, as places in m_rows
    SetBalanceTotals m_totals;
    int m_column = BalanceColumn::Name;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

QStringList SetBalanceModel::texts(int row) const
{
    if (isTotal(row))
        return setBalanceTotalTexts(m_totals);
    const std::size_t i = std::size_t(m_order[std::size_t(row)]);
    if (m_texts[i].isEmpty())
        m_texts[i] = setBalanceTexts(m_rows[i]);
    return m_texts[i];
}

QVariant SetBalanceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return texts(index.row()).value(index.column());
    case Qt::TextAlignmentRole:
        return index.column() == BalanceColumn::Name ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                     : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (isTotal(index.row())) {
            QFont bold = pixelFont(QStringLiteral("Arial CE"), 13, true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        return isTotal(index.row()) ? QVariant(Colours::silver()) : QVariant();
    default:
        return {};
    }
}

QVariant SetBalanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return setBalanceHeaders().value(section);
    if (role == Qt::ToolTipRole) {
        const QString hint = headerHint(section);
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    return {};
}

void SetBalanceModel::sort(int column, Qt::SortOrder order)
{
    m_column = column;
    m_sortOrder = order;
    putInOrder();
}

void SetBalanceModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_texts.clear();
    m_order.clear();
    m_totals = SetBalanceTotals();
    endResetModel();
}

void SetBalanceModel::append(const QList<SetBalanceRow> &rows)
{
    if (rows.isEmpty())
        return;
    // In before the total row, then in place.
    const int first = int(m_order.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (const SetBalanceRow &row : rows) {
        m_order.push_back(int(m_rows.size()));
        m_rows.push_back(row);
        m_texts.emplace_back();
        m_totals.add(row);
    }
    endInsertRows();
    // The total's cells changed too.
    emit dataChanged(index(rowCount() - 1, 0), index(rowCount() - 1, BalanceColumn::Count - 1));
    putInOrder();
}

void SetBalanceModel::putInOrder()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> before = m_order;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Equal figures in name order either way.
    std::stable_sort(m_order.begin(), m_order.end(), [this, descending](int x, int y) {
        const SetBalanceRow &a = m_rows[std::size_t(x)], &b = m_rows[std::size_t(y)];
        const int c = compareSetBalances(a, b, m_column);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a.nameRank < b.nameRank;
    });
    std::vector<int> placeOf(m_rows.size());
    for (std::size_t r = 0; r < m_order.size(); ++r)
        placeOf[std::size_t(m_order[r])] = int(r);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from) {
        const int row = isTotal(i.row()) ? i.row() : placeOf[std::size_t(before[std::size_t(i.row())])];
        to.append(index(row, i.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ------------------------------------------------------------ setBalancesPrintLayout

PrintLayout setBalancesPrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight,
                                   const QString &scopeText, const QList<QStringList> &rows,
                                   const QStringList &totalRow)
{
    PrintLayout out;
    const QString title = QString::fromUtf8(Title);
    out.title = title;
    const int x03 = roundHalfEven(0.03 * pageWidth);
    const int x97 = roundHalfEven(0.97 * pageWidth);

    // The heading: the title, the draws under it, a rule.
    QFont head = layoutFont(QStringLiteral("Times New Roman CE"));
    head.setBold(true);
    shrinkToFit(head, 14, 1, [&] { return textWidth(metrics, head, title) <= x97 - x03; });
    QFont scopeFont = layoutFont(QStringLiteral("Times New Roman CE"));
    shrinkToFit(scopeFont, 12, 1, [&] { return textWidth(metrics, scopeFont, scopeText) <= x97 - x03; });
    const int t1 = textHeight(metrics, head), t2 = textHeight(metrics, scopeFont);
    out.text(head, (pageWidth - textWidth(metrics, head, title)) / 2, 2 * t1, title);
    out.text(scopeFont, (pageWidth - textWidth(metrics, scopeFont, scopeText)) / 2, 3 * t1, scopeText);
    out.line(x03, 3 * t1 + t2 + t2 / 2, x97, 3 * t1 + t2 + t2 / 2);
    const int top = 3 * t1 + 2 * t2;

    // Each column as wide as its widest cell, a blank's width or more between
    // two; the font gets smaller until they all fit between the margins.
    const QStringList headers = setBalanceHeaders();
    QFont body = layoutFont(QStringLiteral("Times New Roman CE"));
    QFont bold = body;
    bold.setBold(true);
    std::vector<int> widths(BalanceColumn::Count, 0);
    int gap = 0;
    auto measure = [&] {
        bold.setPointSize(body.pointSize());
        for (int c = 0; c < BalanceColumn::Count; ++c) {
            int w = std::max(textWidth(metrics, bold, headers.value(c)),
                             textWidth(metrics, bold, totalRow.value(c)));
            for (const QStringList &row : rows)
                w = std::max(w, textWidth(metrics, body, row.value(c)));
            widths[std::size_t(c)] = w;
        }
        gap = 2 * textWidth(metrics, body, QStringLiteral(" "));
        int sum = gap * (BalanceColumn::Count - 1);
        for (int w : widths)
            sum += w;
        return sum <= x97 - x03;
    };
    shrinkToFit(body, 11, 1, measure);
    measure();
    // What is left over widens the gaps evenly.
    int used = 0;
    for (int w : widths)
        used += w;
    const int spacing = std::max(gap, (x97 - x03 - used) / (BalanceColumn::Count - 1));
    std::vector<int> starts(widths.size());
    for (std::size_t c = 0, x = std::size_t(x03); c < widths.size(); ++c) {
        starts[c] = int(x);
        x += std::size_t(widths[c] + spacing);
    }
    const int h = textHeight(metrics, body);
    auto cells = [&](const QFont &font, int y, const QStringList &texts) {
        for (int c = 0; c < BalanceColumn::Count; ++c) {
            const QString t = texts.value(c);
            if (t.isEmpty())
                continue;
            const std::size_t k = std::size_t(c);
            const int x =
                c == BalanceColumn::Name ? starts[k] : starts[k] + widths[k] - textWidth(metrics, font, t);
            out.text(font, x, y, t);
        }
    };

    // The headings of the columns open every page, with a rule under them.
    int y = top;
    auto columnHeadings = [&] {
        cells(bold, y, headers);
        out.line(x03, y + h + h / 4, x97, y + h + h / 4);
        y += h + h / 2;
    };
    columnHeadings();
    auto room = [&](int lines) {
        if (y + lines * h <= pageHeight)
            return;
        out.newPage();
        y = h; // one line height below the top edge, under the page number
        columnHeadings();
    };
    for (const QStringList &row : rows) {
        room(1);
        cells(body, y, row);
        y += h;
    }
    // The total under a rule of its own, on the page of the last row when it fits.
    room(2);
    out.line(x03, y + h / 4, x97, y + h / 4);
    y += h / 2;
    cells(bold, y, totalRow);

    QFont pageFont = body;
    shrinkToFit(pageFont, body.pointSize(), 1,
                [&] { return textHeight(metrics, pageFont) <= std::min(h, t1); });
    out.numberPages(metrics, pageFont, x97, 0);
    return out;
}

// ---------------------------------------------------------------------- SetBalances

SetBalances::SetBalances(Shell &shell, QWidget *parent)
    : ToolWindow(shell, HelpTopic::SetBalances, FrameWithoutMaximize | Qt::WindowMaximizeButtonHint, parent)
{
    setObjectName(QStringLiteral("SetBalances"));
    setWindowTitle(QString::fromUtf8(Title));
    setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    resize(860, 480);

    m_model = new SetBalanceModel(this);
    m_flushTimer = new QTimer(this);
    m_flushTimer->setSingleShot(true);
    // Rows that came meanwhile go in together a few times a second: each
    // batch put in place and painted on its own would keep the loop busy.
    m_flushTimer->setInterval(100);
    connect(m_flushTimer, &QTimer::timeout, this, &SetBalances::flushRows);

    buildButtonBar();
    buildScopeLabel();
    buildTable();
    buildTableCommands();
    // The bar and the draws keep their height; the table takes the rest.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonBar);
    layout->addWidget(m_scopeLabel);
    layout->addWidget(m_table, 1);

    connect(m_stopButton, &QPushButton::clicked, this, &SetBalances::stopRun);
    connect(m_printButton, &QPushButton::clicked, this, &SetBalances::printTable);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_table, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { requestWinsTable(index.row()); });
    connect(&m_run, &SetBalanceRun::rowsArrived, this, &SetBalances::takeRows);
    connect(&m_run, &SetBalanceRun::progressed, this, &SetBalances::showProgress);
    connect(&m_run, &SetBalanceRun::finished, this, &SetBalances::runEnded);

    m_stopButton->setEnabled(false);
    m_printButton->setEnabled(false);
    m_progressBar->hide();
    // Key preview: Esc and F1 whichever control has the focus, Enter on the table.
    previewChildKeys();
}

SetBalances::~SetBalances()
{
    m_run.stop();
    m_run.wait();
}

// The buttons on the left, the progress beside them.
void SetBalances::buildButtonBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setFixedHeight(41);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    m_buttonBar = bar;

    const QFont buttonFont = pixelFont(QStringLiteral("Times New Roman CE"), 13);
    auto button = [&](const char *name, const QString &text) {
        auto *b = new QPushButton(text, bar);
        b->setObjectName(QLatin1String(name));
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        return b;
    };
    m_stopButton = button("BitBtn1", QStringLiteral("&Przerwij"));
    m_printButton = button("BitBtn2", QStringLiteral("&Drukuj"));
    m_closeButton = button("BitBtn3", QStringLiteral("&Zamknij"));
    m_progressBar = new QProgressBar(bar);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressLabel = new QLabel(bar);
    m_progressLabel->setObjectName(QStringLiteral("Label1"));
    m_progressLabel->setTextFormat(Qt::PlainText);

    placeAll(bar, {
                      {"BitBtn1", QRect(4, 4, 80, 33)},
                      {"BitBtn2", QRect(88, 4, 80, 33)},
                      {"BitBtn3", QRect(172, 4, 80, 33)},
                      {"ProgressBar1", QRect(264, 11, 180, 19)},
                      {"Label1", QRect(452, 4, 400, 33)},
                  });
}

// The draws the rows are about, centred in navy.
void SetBalances::buildScopeLabel()
{
    m_scopeLabel = new QLabel(this);
    m_scopeLabel->setObjectName(QStringLiteral("Label2"));
    m_scopeLabel->setTextFormat(Qt::PlainText);
    m_scopeLabel->setFixedHeight(22);
    m_scopeLabel->setAlignment(Qt::AlignCenter);
    m_scopeLabel->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 16, true));
    setTextColour(m_scopeLabel, Colours::navy());
}

// Whole rows selected, one at a time; a click on a heading sorts by its column.
void SetBalances::buildTable()
{
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("balanceTable"));
    m_table->setAccessibleName(QStringLiteral("Bilans zestawów"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // Fixed heights and widths: thousands of rows are never measured.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView *header = m_table->horizontalHeader();
    for (int c = 0; c < BalanceColumn::Count; ++c)
        header->resizeSection(c, ColumnWidths[c]);
    header->setStretchLastSection(true);
    header->setSortIndicatorShown(true);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(BalanceColumn::Name, Qt::AscendingOrder);
}

// The table's pop-up: "Kopiuj" and "Eksportuj CSV...".
void SetBalances::buildTableCommands()
{
    const TableCommands commands = makeTableCommands(
        this, m_shell, [this] { return cells(); }, "exportCsvAction", "copyAction");
    m_exportAction = commands.exportCsv;
    m_copyAction = commands.copy;
    m_table->addAction(m_copyAction);
    m_table->addAction(m_exportAction);
    // The keyboard's way to what a click on a heading does: the pop-up's
    // "Porządkuj według" sorts by a column, again by it the other way.
    auto *sortMenu = new QMenu(QStringLiteral("&Porządkuj według"), this);
    sortMenu->menuAction()->setObjectName(QStringLiteral("sortMenuAction"));
    for (int c = 0; c < m_model->columnCount(); ++c)
        connect(sortMenu->addAction(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()),
                &QAction::triggered, this, [this, c] {
                    const QHeaderView *h = m_table->horizontalHeader();
                    const bool again =
                        h->sortIndicatorSection() == c && h->sortIndicatorOrder() == Qt::AscendingOrder;
                    m_table->sortByColumn(c, again ? Qt::DescendingOrder : Qt::AscendingOrder);
                });
    m_table->addAction(sortMenu->menuAction());
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    copyOnCopyKey(m_table, m_copyAction);
}

bool SetBalances::running() const
{
    return m_run.running();
}

int SetBalances::rowCount() const
{
    return m_model->rowCount();
}

QStringList SetBalances::rowTexts(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    return m_model->texts(row);
}

QString SetBalances::progressText() const
{
    return m_progressLabel->text();
}

PrintLayout SetBalances::printLayout(QPaintDevice *metrics, int pageWidth, int pageHeight) const
{
    return layoutFor()(metrics, pageWidth, pageHeight);
}

Printing::LayoutFor SetBalances::layoutFor() const
{
    QList<QStringList> rows;
    rows.reserve(m_model->setRows());
    for (int r = 0; r < m_model->setRows(); ++r)
        rows.append(m_model->texts(r));
    return [scope = m_scopeText, rows, total = m_model->texts(m_model->setRows())](
               QPaintDevice *metrics, int pageWidth, int pageHeight) {
        return setBalancesPrintLayout(metrics, pageWidth, pageHeight, scope, rows, total);
    };
}

SheetTable SetBalances::cells() const
{
    SheetTable table;
    table.headings = setBalanceCellHeadings();
    for (int r = 0; r < m_model->rowCount(); ++r)
        table.rows.append(m_model->cells(r));
    return table;
}

void SetBalances::showBalances(const QList<NumberSet> &sets, const DrawWindow &scope)
{
    m_run.stop();
    m_flushTimer->stop();
    m_pendingRows.clear();
    m_model->clear();

    SetBalanceInput input;
    input.sets = sets;
    input.results = m_shell.store.results.items();
    input.scope = scope;
    input.prizes = m_shell.prizes;
    m_scopeText =
        drawWindowText(scope, input.results, [this](const QDate &d) { return m_shell.dateText(d); });
    m_scopeLabel->setText(m_scopeText);

    m_setCount = 0;
    for (const NumberSet &set : sets)
        m_setCount += set.numbers.size() >= 1 && set.numbers.size() <= 10 ? 1 : 0;
    m_doneCount = 0;
    m_progressLabel->setText(countedText(0, m_setCount));
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_stopButton->setEnabled(true);
    m_printButton->setEnabled(false);

    m_run.start(std::move(input));
    showInFront(this);
    m_table->setFocus();
}

void SetBalances::stopRun()
{
    m_run.stop();
    if (m_stopButton->hasFocus())
        m_table->setFocus();
    m_stopButton->setEnabled(false);
}

void SetBalances::takeRows(const QList<SetBalanceRow> &rows)
{
    m_pendingRows += rows;
    // The first rows at once, the others together.
    if (m_model->setRows() == 0)
        flushRows();
    else if (!m_flushTimer->isActive())
        m_flushTimer->start();
}

void SetBalances::flushRows()
{
    m_flushTimer->stop();
    if (m_pendingRows.isEmpty())
        return;
    m_model->append(m_pendingRows);
    m_doneCount += int(m_pendingRows.size());
    m_pendingRows.clear();
    m_progressLabel->setText(countedText(m_doneCount, m_setCount));
}

void SetBalances::showProgress(qint64 done, qint64 total)
{
    m_progressBar->setValue(total > 0 ? int(1000 * done / total) : 0);
}

void SetBalances::runEnded(const SetBalanceOutcome &outcome)
{
    flushRows();
    m_progressBar->hide();
    if (m_stopButton->hasFocus())
        m_table->setFocus();
    m_stopButton->setEnabled(false);
    m_printButton->setEnabled(m_model->setRows() > 0);
    const QString counted = countedText(m_doneCount, m_setCount);
    m_progressLabel->setText(outcome.stopped ? QStringLiteral("Przerwano. ") + counted : counted);
}

void SetBalances::requestWinsTable(int row)
{
    if (row >= 0 && row < m_model->setRows())
        emit winsTableRequested(m_model->at(row).name);
}

void SetBalances::printTable()
{
    if (m_shell.printing.print(QString::fromUtf8(Title), layoutFor()) == PrintOutcome::Failed)
        m_shell.dialogs().showError(QStringLiteral("Nie udało się wydrukować bilansu zestawów."));
}

void SetBalances::hideEvent(QHideEvent *event)
{
    // Closed, not minimised: the work is no longer wanted.
    if (!event->spontaneous() && m_run.running())
        stopRun();
    ToolWindow::hideEvent(event);
}

bool SetBalances::eventFilter(QObject *watched, QEvent *event)
{
    if (ToolWindow::eventFilter(watched, event))
        return true;
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier) {
            requestWinsTable(m_table->currentIndex().row());
            return true;
        }
    }
    return false;
}
