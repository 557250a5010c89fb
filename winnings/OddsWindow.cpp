#include "winnings/OddsWindow.h"

#include "shell/Fonts.h"
#include "shell/ListLook.h"
#include "shell/Shell.h"
#include "winnings/model/Odds.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

OddsWindow::OddsWindow(Shell &shell, QWidget *parent)
    : ToolWindow(shell, HelpTopic::Odds, FrameWithoutMaximize, parent)
{
    setObjectName(QStringLiteral("OddsWindow"));
    setWindowTitle(QStringLiteral("Szanse wygranej"));
    setFont(pixelFont(QStringLiteral("Arial CE"), 13));
    resize(430, 440);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);

    auto *sizeRow = new QHBoxLayout;
    QLabel *sizeCaption = plainLabel(QStringLiteral("sizeCaptionLabel"), this);
    sizeCaption->setText(QStringLiteral("Ilość liczb w zestawie:"));
    sizeSelector = new QSpinBox(this);
    sizeSelector->setObjectName(QStringLiteral("sizeSelector"));
    sizeSelector->setRange(1, 10);
    sizeSelector->setValue(10);
    sizeCaption->setBuddy(sizeSelector);
    sizeRow->addWidget(sizeCaption);
    sizeRow->addWidget(sizeSelector);
    sizeRow->addStretch(1);
    outer->addLayout(sizeRow);

    oddsTable = new QTableWidget(0, ColumnCount, this);
    oddsTable->setObjectName(QStringLiteral("oddsTable"));
    oddsTable->setHorizontalHeaderLabels({QStringLiteral("Trafienia"), QStringLiteral("Szansa"),
                                          QStringLiteral("Procent"), QStringLiteral("Wygrana")});
    oddsTable->verticalHeader()->hide();
    oddsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    oddsTable->setSelectionMode(QAbstractItemView::NoSelection);
    oddsTable->setFocusPolicy(Qt::NoFocus);
    oddsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    oddsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    oddsTable->verticalHeader()->setDefaultSectionSize(22);
    outer->addWidget(oddsTable, 1);

    prizeChanceLabel = plainLabel(QStringLiteral("prizeChanceLabel"), this);
    returnLabel = plainLabel(QStringLiteral("returnLabel"), this);
    QFont bold = font();
    bold.setBold(true);
    prizeChanceLabel->setFont(bold);
    returnLabel->setFont(bold);
    setTextColour(returnLabel, Colours::maroon());
    returnSentenceLabel = plainLabel(QStringLiteral("returnSentenceLabel"), this);
    returnSentenceLabel->setWordWrap(true);
    outer->addWidget(prizeChanceLabel);
    outer->addWidget(returnLabel);
    outer->addWidget(returnSentenceLabel);

    connect(sizeSelector, &QSpinBox::valueChanged, this, &OddsWindow::showOdds);
    showOdds(sizeSelector->value());

    // Key preview: Esc and F1 whichever control has the focus.
    previewChildKeys();
}

void OddsWindow::showForSize(int played)
{
    setSize(played);
    showInFront(this);
}

void OddsWindow::setSize(int played)
{
    sizeSelector->setValue(played);
}

int OddsWindow::chosenSize() const
{
    return sizeSelector->value();
}

void OddsWindow::showOdds(int played)
{
    const SetOdds odds = oddsFor(played, m_shell.prizes);
    oddsTable->setRowCount(int(odds.rows.size()));
    for (int r = 0; r < odds.rows.size(); ++r) {
        const HitChance &row = odds.rows.at(r);
        const QString texts[ColumnCount] = {QString::number(row.hits), oneInText(row.draws, Odds::allDraws()),
                                            percentText(row.probability),
                                            m_shell.prizes.prizeText(played, row.hits)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(c == HitsColumn ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            if (row.prize > 0)
                item->setForeground(Colours::navy());
            oddsTable->setItem(r, c, item);
        }
    }

    const double back = odds.expectedReturn();
    prizeChanceLabel->setText(QStringLiteral("Szansa jakiejkolwiek wygranej: ")
                              + oneInText(odds.prizeDraws, Odds::allDraws()));
    returnLabel->setText(QStringLiteral("Średni zwrot ze stawki: ") + decimalText(100 * back, 1)
                         + QLatin1Char('%'));
    returnSentenceLabel->setText(QStringLiteral("Z każdych postawionych 100 zł wraca średnio około ")
                                 + decimalText(100 * back, 0)
                                 + QStringLiteral(" zł, bez względu na to, jakie liczby się wybierze."));
}
