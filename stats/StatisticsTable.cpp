#include "stats/StatisticsTable.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "stats/Frequency.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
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

StatsListBox::StatsListBox(QWidget *parent) : QListWidget(parent) {}

void StatsListBox::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (!sorted)
        return;
    QStringList all = lines();
    std::stable_sort(all.begin(), all.end(), TableLineLess);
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
        if (CompareTableLines(item(mid)->text(), line) <= 0)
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

// ------------------------------------------------------------ StatsPrintLayout

PrintLayout StatsPrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight,
                             const QString &spanStartText, const QString &spanEndText,
                             const QString &caption, const QStringList &lines)
{
    const int W = pageWidth;
    PrintLayout layout;
    layout.title = QString::fromUtf8(PrintTitle);

    // The largest size up to `size` at which `fits` holds (1 point at the least).
    auto shrink = [](QFont &font, int size, const std::function<bool()> &fits) {
        for (; size >= 1; --size) {
            font.setPointSize(size);
            if (fits())
                return;
        }
    };

    QFont titleFont = LayoutFont(QStringLiteral("Times New Roman CE"));
    titleFont.setBold(true);
    const QString title = QString::fromUtf8(PrintTitle);
    shrink(titleFont, 16, [&] { return TextWidth(metrics, titleFont, title) <= W; });
    layout.text(titleFont, (W - TextWidth(metrics, titleFont, title)) / 2,
                3 * TextHeight(metrics, titleFont), title);

    QFont spanFont = LayoutFont(QStringLiteral("Times New Roman CE"));
    const QString span = QStringLiteral("w okresie : od dnia ") + spanStartText
                         + QStringLiteral(" do dnia ") + spanEndText + QStringLiteral("   - ")
                         + caption;
    shrink(spanFont, 12, [&] { return TextWidth(metrics, spanFont, span) <= W; });
    const int spanHeight = TextHeight(metrics, spanFont);
    layout.text(spanFont, (W - TextWidth(metrics, spanFont, span)) / 2, 7 * spanHeight, span);
    const int y0 = 10 * spanHeight;

    // How often drawn, the number in bold, when last drawn: where each piece
    // of a row starts in the left and in the right half, and where the last
    // one must end (the line between the halves, the end of the rules).
    const double starts[2][3] = {{0.02, 0.20, 0.25}, {0.52, 0.70, 0.75}};
    int x[2][4];
    for (int half = 0; half < 2; ++half)
        for (int piece = 0; piece < 3; ++piece)
            x[half][piece] = RoundHalfEven(starts[half][piece] * W);
    x[0][3] = W / 2;
    x[1][3] = W - 40;
    auto pieceOf = [](const QString &line, int piece) {
        return piece == 0 ? line.mid(0, 18) : piece == 1 ? line.mid(18, 4) : line.mid(22, 26);
    };

    QFont rowFont = LayoutFont(QStringLiteral("Courier CE"));
    rowFont.setStyleHint(QFont::TypeWriter);
    rowFont.setFixedPitch(true);
    QFont numberFont = rowFont;
    numberFont.setBold(true);
    // A piece cut at the edge or printed over the next one misreads: the rows
    // get smaller until each piece fits its place and the 42 rows the page.
    shrink(rowFont, 8, [&] {
        numberFont.setPointSize(rowFont.pointSize());
        if (y0 + 42 * TextHeight(metrics, rowFont) > pageHeight)
            return false;
        for (int i = 0; i < lines.size() && i < 80; ++i)
            for (int piece = 0; piece < 3; ++piece) {
                const int half = i < 40 ? 0 : 1;
                const QFont &f = piece == 1 ? numberFont : rowFont;
                if (x[half][piece] + TextWidth(metrics, f, pieceOf(lines.at(i), piece)) > x[half][piece + 1])
                    return false;
            }
        return true;
    });
    numberFont.setPointSize(rowFont.pointSize());
    const int h = TextHeight(metrics, rowFont);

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
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_shell(shell)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Ilość losowań: "));
    // 512 x 400 outside, the frame taken off.
    resize(504, 373);
    move(295, 113);

    const QString hint = QStringLiteral("Użyj prawego przycisku myszy w celu uzyskania innej kolejności");

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(22);
    Panel1->setToolTip(hint);
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("           Ile razy wylosowano              Liczba            "
                                   "Kiedy  wylosowano po raz ostatni"));
    QFont headFont = LayoutFont(QStringLiteral("Arial"));
    headFont.setPixelSize(11);
    headFont.setBold(true);
    Label1->setFont(headFont);
    QPalette headPalette = Label1->palette();
    headPalette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Label1->setPalette(headPalette);
    Label1->move(8, 2);
    Label1->adjustSize();
    Label1->setToolTip(hint);
    Label1->setContextMenuPolicy(Qt::CustomContextMenu);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setLineWidth(1);

    ListBox1 = new StatsListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont rowFont = LayoutFont(QStringLiteral("Courier New CE"));
    rowFont.setPixelSize(16);
    rowFont.setStyleHint(QFont::TypeWriter);
    rowFont.setFixedPitch(true);
    ListBox1->setFont(rowFont);
    ListBox1->setItemDelegate(new RowHeightDelegate(ListBox1));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: yellow; }"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->installEventFilter(this);

    ListBox2 = new StatsListBox(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(ListBox1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto makeItem = [this](const char *name, const QString &caption, const QKeySequence &key,
                           void (StatisticsTable::*handler)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        addAction(a); // the shortcuts work without opening the menu
        return a;
    };
    w1 = makeItem("w1", QStringLiteral("według ilości wylosowanych"), QKeySequence(Qt::CTRL | Qt::Key_L),
                  &StatisticsTable::w1Click);
    w2 = makeItem("w2", QStringLiteral("według numerów"), QKeySequence(Qt::CTRL | Qt::Key_E),
                  &StatisticsTable::w2Click);
    w3 = makeItem("w3", QStringLiteral("według ostatniego wystąpienia"),
                  QKeySequence(Qt::CTRL | Qt::Key_Y), &StatisticsTable::w3Click);
    Drukuj1 = makeItem("Drukuj1", QStringLiteral("Drukuj tabelę"), QKeySequence(Qt::CTRL | Qt::Key_D),
                       &StatisticsTable::Drukuj1Click);
    PopupMenu1->addAction(w1);
    PopupMenu1->addAction(w2);
    PopupMenu1->addAction(w3);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Drukuj1);

    for (QWidget *w : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(Label1),
                       static_cast<QWidget *>(ListBox1)})
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &pos) { showPopup(w, pos); });

    // At start: the order by count.
    ListBox1->setSorted(true);
    setOrder(w1, 40, 110);
}

void StatisticsTable::Fill(int drawCount, const QStringList &linesInNumberOrder)
{
    setWindowTitle(QStringLiteral("Ilość losowań: ") + QString::number(drawCount));
    ListBox1->clear();
    for (const QString &line : linesInNumberOrder)
        ListBox1->addLine(line);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
}

void StatisticsTable::setOrder(QAction *current, int bevelLeft, int bevelWidth)
{
    Bevel1->setGeometry(bevelLeft, 16, bevelWidth, 2);
    for (QAction *a : {w1, w2, w3})
        a->setEnabled(a != current);
}

void StatisticsTable::w1Click()
{
    setOrder(w1, 40, 110);
    ListBox1->setSorted(true);
}

void StatisticsTable::reorder(QString (*key)(const QString &), QString (*line)(const QString &))
{
    ListBox1->setSorted(false);
    ListBox2->setSorted(true);
    ListBox2->clear();
    for (const QString &l : ListBox1->lines())
        ListBox2->addLine(key(l));
    ListBox2->setSorted(false);
    ListBox1->clear();
    for (const QString &k : ListBox2->lines())
        ListBox1->addLine(line(k));
}

void StatisticsTable::w2Click()
{
    setOrder(w2, 180, 60);
    reorder(NumberOrderKey, LineFromNumberOrderKey);
}

void StatisticsTable::w3Click()
{
    setOrder(w3, 265, 185);
    reorder(LastDrawOrderKey, LineFromLastDrawOrderKey);
}

void StatisticsTable::Drukuj1Click()
{
    const bool printed = m_shell.Print(QString::fromUtf8(PrintTitle), [this](QPrinter *printer) {
        return StatsPrintLayout(printer, printer->width(), printer->height(),
                                m_shell.DateText(m_shell.analysis.SpanStart),
                                m_shell.DateText(m_shell.analysis.SpanEnd), windowTitle(), lines());
    });
    if (!printed)
        m_shell.ShowError(QStringLiteral("Nie udało się wydrukować tabeli: drukarka jest "
                                         "niedostępna lub odrzuciła wydruk."));
}

void StatisticsTable::showPopup(QWidget *from, const QPoint &pos)
{
    const QPoint global = from == ListBox1 ? ListBox1->viewport()->mapToGlobal(pos)
                                           : from->mapToGlobal(pos);
    PopupMenu1->popup(global);
}

void StatisticsTable::closeEvent(QCloseEvent *event)
{
    // The window lives as long as the program: closing only hides it.
    event->ignore();
    hide();
}

void StatisticsTable::keyPressEvent(QKeyEvent *event)
{
    if (!m_shell.HideOrHelpKey(this, event, HelpTopic::Analysis))
        QWidget::keyPressEvent(event);
}

bool StatisticsTable::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees the keys before its list does.
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
            || key->key() == Qt::Key_F1) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
