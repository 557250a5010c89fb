#include "generator/DrawParameters.h"

#include "shell/Icons.h"

#include "shell/Shell.h"
#include "generator/DrawnNumbers.h"
#include "generator/Shape.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include <chrono>

namespace {

constexpr int StripHeight = 40;
constexpr int BodyHeight = 177;
constexpr int ClientWidth = 223;
constexpr int ClientHeight = 291;
constexpr int HelpContext = HelpTopic::DrawnNumbers;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

void setTextColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace

QString DrawParameters::className(int k)
{
    switch (k) {
    case 1:
        return QStringLiteral("Najczęściej losowane");
    case 2:
        return QStringLiteral("Często losowane");
    case 3:
        return QStringLiteral("Rzadko losowane");
    case 4:
        return QStringLiteral("Najrzadziej losowane");
    case 5:
        return QStringLiteral("Nigdy nie losowane");
    }
    return QString();
}

QColor DrawParameters::classColour(int k)
{
    switch (k) {
    case 1:
        return QColor(0xFF, 0x00, 0x00); // red
    case 2:
        return QColor(0xFF, 0xFF, 0x00); // yellow
    case 3:
        return QColor(0x00, 0x80, 0x00); // green
    case 4:
        return QColor(0x00, 0x00, 0xFF); // blue
    case 5:
        return QColor(0x00, 0x00, 0x80); // navy
    }
    return QColor();
}

DrawParameters::DrawParameters(Shell &shell, OnDemand<DrawnNumbers> *numbersWindow, QWidget *parent)
    : ToolWindow(shell, HelpContext, FrameWithoutMaximize | Qt::CustomizeWindowHint, parent),
      m_numbers(numbersWindow)
{
    setObjectName("TForm4");
    setWindowTitle(QStringLiteral("Parametry losowania"));
    setFixedSize(ClientWidth, ClientHeight);
    move(196, 92);

    // Top strip: the two commands.
    auto *strip = new QWidget(this);
    strip->setGeometry(0, 0, ClientWidth, StripHeight);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(6, 4, 6, 4);
    drawButton = new QPushButton(QStringLiteral("&Losuj"), strip);
    drawButton->setObjectName("BitBtn1");
    QFont big = drawButton->font();
    big.setBold(true);
    big.setPixelSize(19);
    drawButton->setFont(big);
    drawButton->setIcon(Icons::draw());
    drawButton->setEnabled(false);
    cancelButton = new QPushButton(QStringLiteral("&Anuluj"), strip);
    cancelButton->setObjectName("BitBtn2");
    cancelButton->setIcon(Icons::cancel());
    stripLayout->addWidget(drawButton, 3);
    stripLayout->addWidget(cancelButton, 2);
    connect(drawButton, &QPushButton::clicked, this, [this] { drawFromChosenClasses(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { hideWindow(); });

    // Body: the bar of class sizes and the class table.
    auto *body = new QWidget(this);
    body->setObjectName("Body");
    body->setGeometry(0, StripHeight, ClientWidth, BodyHeight);
    for (int k = 1; k <= Classes::ClassCount; ++k) {
        auto *s = new ShapeWidget(ShapeWidget::Rectangle, classColour(k), body);
        s->setObjectName(QStringLiteral("Shape%1").arg(k));
        s->setGeometry(Classes::FirstBarLeft, 10, 0, 33);
        connect(s, &ShapeWidget::mousePressed, this,
                [this, k](Qt::MouseButton b) { toggleClassOfBar(k, b); });
        classBars[k] = s;
    }
    analysedDrawsLabel = plainLabel(QString(), body);
    analysedDrawsLabel->setObjectName("Label10");
    QFont boldItalic = analysedDrawsLabel->font();
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    analysedDrawsLabel->setFont(boldItalic);
    analysedDrawsLabel->setGeometry(12, 48, 130, 18);
    classSizeHeadingLabel = plainLabel(QStringLiteral("Ilość liczb"), body);
    classSizeHeadingLabel->setObjectName("Label19");
    classSizeHeadingLabel->setGeometry(144, 56, 76, 16);
    classTableFrame = new QFrame(body);
    classTableFrame->setObjectName("Bevel1");
    classTableFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    classTableFrame->setGeometry(7, 72, 210, 97);
    static const char *const classLabelNames[6] = {"", "Label1", "Label2", "Label3", "Label4", "Label11"};
    QFont sizeFont = analysedDrawsLabel->font();
    sizeFont.setItalic(false);
    sizeFont.setPixelSize(16);
    for (int k = 1; k <= Classes::ClassCount; ++k) {
        const int y = 80 + 16 * (k - 1);
        auto *name = plainLabel(className(k), body);
        name->setObjectName(classLabelNames[k]);
        setTextColour(name, classColour(k));
        name->setGeometry(10, y, 148, 16);
        classNameLabels[k] = name;
        auto *size = plainLabel(QStringLiteral("0"), body);
        size->setObjectName(QStringLiteral("Label%1").arg(4 + k));
        size->setFont(sizeFont);
        size->setGeometry(160, y, 50, 16);
        classSizeLabels[k] = size;
    }

    // Bottom: the classes chosen for the draw.
    classChoiceGroupBox = new QGroupBox(QStringLiteral("Wybierz do losowania"), this);
    classChoiceGroupBox->setObjectName("GroupBox1");
    classChoiceGroupBox->setGeometry(4, StripHeight + BodyHeight, ClientWidth - 8,
                                     ClientHeight - StripHeight - BodyHeight - 4);
    classChoiceGroupBox->setFont(boldItalic);
    classChoiceGroupBox->setAutoFillBackground(true);
    QPalette silver = classChoiceGroupBox->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    classChoiceGroupBox->setPalette(silver);
    auto *grid = new QGridLayout(classChoiceGroupBox);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    static const char *const boxTexts[5] = {"", "&najczęstsze", "&częste", "&rzadkie", "najrza&dsze"};
    for (int k = 1; k <= 4; ++k) {
        auto *c = new QCheckBox(QString::fromUtf8(boxTexts[k]), classChoiceGroupBox);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        setTextColour(c, classColour(k));
        // The bold italic is the group's title only: the boxes' texts fit their columns.
        QFont plain = c->font();
        plain.setBold(false);
        plain.setItalic(false);
        c->setFont(plain);
        grid->addWidget(c, (k - 1) % 2, (k - 1) / 2);
        connect(c, &QCheckBox::clicked, this, [this] { updateDrawButton(); });
        classCheckBoxes[k] = c;
    }
    classCheckBoxes[1]->setChecked(true);

    sortedDrawnList = new QListWidget(this);
    sortedDrawnList->setObjectName("ListBox1");
    sortedDrawnList->setSortingEnabled(true);
    sortedDrawnList->hide();

    // Keyboard preview: the window sees keys before its controls do.
    previewChildKeys();
}

std::array<bool, 5> DrawParameters::checkedBoxes() const
{
    std::array<bool, 5> checked{};
    for (int k = 1; k <= 4; ++k)
        checked[k] = classCheckBoxes[k]->isChecked();
    return checked;
}

void DrawParameters::recomputeClasses()
{
    m_classes = Classes::computeClasses(m_shell.analysis.timesDrawn);
    const std::array<int, 6> lefts = Classes::barLefts(m_classes);
    for (int k = 1; k <= Classes::ClassCount; ++k) {
        classBars[k]->setToolTip(Classes::membersText(m_classes.members[k]));
        classSizeLabels[k]->setText(QString::number(m_classes.classSize[k]));
        classBars[k]->setGeometry(lefts[k], classBars[k]->y(), Classes::barWidth(m_classes.classSize[k]),
                                  classBars[k]->height());
    }
    for (int k = 1; k <= 4; ++k)
        classCheckBoxes[k]->setEnabled(Classes::checkBoxEnabled(m_classes, k));
    updateDrawButton();
}

void DrawParameters::updateDrawButton()
{
    drawButton->setEnabled(Classes::drawEnabled(m_shell.numbersToDraw, m_classes, checkedBoxes()));
}

void DrawParameters::toggleClassOfBar(int shape, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || shape < 1 || shape > 5)
        return;
    QCheckBox *box = classCheckBoxes[shape == 5 ? 4 : shape];
    box->setChecked(!box->isChecked());
    updateDrawButton();
}

void DrawParameters::drawFromChosenClasses()
{
    if (m_numbers && m_numbers->shown())
        m_numbers->created()->hide();
    drawPool = Classes::poolOf(m_classes, checkedBoxes());
    // The count may have changed on the main window since the button was enabled.
    if (Classes::poolSize(drawPool) < m_shell.numbersToDraw) {
        updateDrawButton();
        return;
    }
    drawNumbers();
}

void DrawParameters::hideWindow()
{
    hide();
}

void DrawParameters::drawNumbers()
{
    if (!m_numbers)
        return;
    DrawnNumbers &numbers = **m_numbers;
    numbers.drawOrder.fill(0);
    sortedDrawnList->clear();
    // Seeded anew at every draw, with the clock's full resolution, so that two
    // draws in the same second differ.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937 gen = Classes::seededGenerator(quint64(ticks));
    const int count = m_shell.numbersToDraw;
    const QList<int> drawn = Classes::drawNumbers(drawPool, count, gen);
    for (int j = 0; j < drawn.size(); ++j) {
        numbers.drawOrder[j + 1] = quint8(drawn[j]);
        sortedDrawnList->addItem(QStringLiteral("%1").arg(drawn[j], 2));
    }

    numbers.show();
    numbers.setWindowState(numbers.windowState() & ~Qt::WindowMinimized);
    numbers.setFixedWidth(40 * count + 94);
    numbers.raise();
    for (int i = 1; i <= count && i <= sortedDrawnList->count(); ++i)
        numbers.numberLabels[i]->setText(sortedDrawnList->item(i - 1)->text().trimmed());
}

void DrawParameters::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    recomputeClasses();
}

void DrawParameters::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        recomputeClasses();
}

void DrawParameters::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

void DrawParameters::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateDrawButton();
}
