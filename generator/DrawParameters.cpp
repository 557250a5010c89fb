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
#include <QKeyEvent>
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

QString DrawParameters::ClassName(int k)
{
    switch (k) {
    case 1: return QStringLiteral("Najczęściej losowane");
    case 2: return QStringLiteral("Często losowane");
    case 3: return QStringLiteral("Rzadko losowane");
    case 4: return QStringLiteral("Najrzadziej losowane");
    case 5: return QStringLiteral("Nigdy nie losowane");
    }
    return QString();
}

QColor DrawParameters::ClassColour(int k)
{
    switch (k) {
    case 1: return QColor(0xFF, 0x00, 0x00); // red
    case 2: return QColor(0xFF, 0xFF, 0x00); // yellow
    case 3: return QColor(0x00, 0x80, 0x00); // green
    case 4: return QColor(0x00, 0x00, 0xFF); // blue
    case 5: return QColor(0x00, 0x00, 0x80); // navy
    }
    return QColor();
}

DrawParameters::DrawParameters(Shell &shell, DrawnNumbers *numbersWindow, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_shell(shell), m_numbers(numbersWindow)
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
    BitBtn1 = new QPushButton(QStringLiteral("&Losuj"), strip);
    BitBtn1->setObjectName("BitBtn1");
    QFont big = BitBtn1->font();
    big.setBold(true);
    big.setPixelSize(19);
    BitBtn1->setFont(big);
    BitBtn1->setIcon(Icons::Draw());
    BitBtn1->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("&Anuluj"), strip);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setIcon(Icons::Cancel());
    stripLayout->addWidget(BitBtn1, 3);
    stripLayout->addWidget(BitBtn2, 2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Body: the bar of class sizes and the class table.
    auto *body = new QWidget(this);
    body->setObjectName("Body");
    body->setGeometry(0, StripHeight, ClientWidth, BodyHeight);
    for (int k = 1; k <= Classes::ClassCount; ++k) {
        auto *s = new ShapeWidget(ShapeWidget::Rectangle, ClassColour(k), body);
        s->setObjectName(QStringLiteral("Shape%1").arg(k));
        s->setGeometry(Classes::FirstBarLeft, 10, 0, 33);
        connect(s, &ShapeWidget::mousePressed, this,
                [this, k](Qt::MouseButton b) { Shape1MouseDown(k, b); });
        Shape[k] = s;
    }
    Label10 = plainLabel(QString(), body);
    Label10->setObjectName("Label10");
    QFont boldItalic = Label10->font();
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    Label10->setFont(boldItalic);
    Label10->setGeometry(12, 48, 130, 18);
    Label19 = plainLabel(QStringLiteral("Ilość liczb"), body);
    Label19->setObjectName("Label19");
    Label19->setGeometry(144, 56, 76, 16);
    Bevel1 = new QFrame(body);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(7, 72, 210, 97);
    static const char *const classLabelNames[6] = {"", "Label1", "Label2", "Label3", "Label4", "Label11"};
    QFont sizeFont = Label10->font();
    sizeFont.setItalic(false);
    sizeFont.setPixelSize(16);
    for (int k = 1; k <= Classes::ClassCount; ++k) {
        const int y = 80 + 16 * (k - 1);
        auto *name = plainLabel(ClassName(k), body);
        name->setObjectName(classLabelNames[k]);
        setTextColour(name, ClassColour(k));
        name->setGeometry(10, y, 148, 16);
        ClassLabel[k] = name;
        auto *size = plainLabel(QStringLiteral("0"), body);
        size->setObjectName(QStringLiteral("Label%1").arg(4 + k));
        size->setFont(sizeFont);
        size->setGeometry(160, y, 50, 16);
        SizeLabel[k] = size;
    }

    // Bottom: the classes chosen for the draw.
    GroupBox1 = new QGroupBox(QStringLiteral("Wybierz do losowania"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(4, StripHeight + BodyHeight, ClientWidth - 8,
                           ClientHeight - StripHeight - BodyHeight - 4);
    GroupBox1->setFont(boldItalic);
    GroupBox1->setAutoFillBackground(true);
    QPalette silver = GroupBox1->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    GroupBox1->setPalette(silver);
    auto *grid = new QGridLayout(GroupBox1);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    static const char *const boxTexts[5] = {"", "&najczęstsze", "&częste", "&rzadkie", "najrza&dsze"};
    for (int k = 1; k <= 4; ++k) {
        auto *c = new QCheckBox(QString::fromUtf8(boxTexts[k]), GroupBox1);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        setTextColour(c, ClassColour(k));
        // The bold italic is the group's title only: the boxes' texts fit their columns.
        QFont plain = c->font();
        plain.setBold(false);
        plain.setItalic(false);
        c->setFont(plain);
        grid->addWidget(c, (k - 1) % 2, (k - 1) / 2);
        connect(c, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
        CheckBox[k] = c;
    }
    CheckBox[1]->setChecked(true);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSortingEnabled(true);
    ListBox1->hide();

    // Keyboard preview: the window sees keys before its controls do.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

std::array<bool, 5> DrawParameters::checkedBoxes() const
{
    std::array<bool, 5> checked{};
    for (int k = 1; k <= 4; ++k)
        checked[k] = CheckBox[k]->isChecked();
    return checked;
}

void DrawParameters::FormShow()
{
    m_classes = Classes::ComputeClasses(m_shell.analysis.TimesDrawn);
    const std::array<int, 6> lefts = Classes::BarLefts(m_classes);
    for (int k = 1; k <= Classes::ClassCount; ++k) {
        Shape[k]->setToolTip(Classes::MembersText(m_classes.Members[k]));
        SizeLabel[k]->setText(QString::number(m_classes.ClassSize[k]));
        Shape[k]->setGeometry(lefts[k], Shape[k]->y(), Classes::BarWidth(m_classes.ClassSize[k]),
                              Shape[k]->height());
    }
    for (int k = 1; k <= 4; ++k)
        CheckBox[k]->setEnabled(Classes::CheckBoxEnabled(m_classes, k));
    CheckBox1Click();
}

void DrawParameters::CheckBox1Click()
{
    BitBtn1->setEnabled(Classes::DrawEnabled(m_shell.NumbersToDraw, m_classes, checkedBoxes()));
}

void DrawParameters::Shape1MouseDown(int shape, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || shape < 1 || shape > 5)
        return;
    QCheckBox *box = CheckBox[shape == 5 ? 4 : shape];
    box->setChecked(!box->isChecked());
    CheckBox1Click();
}

void DrawParameters::BitBtn1Click()
{
    if (m_numbers && m_numbers->isVisible())
        m_numbers->hide();
    DrawPool = Classes::PoolOf(m_classes, checkedBoxes());
    // The count may have changed on the main window since the button was enabled.
    if (Classes::PoolSize(DrawPool) < m_shell.NumbersToDraw) {
        CheckBox1Click();
        return;
    }
    DrawNumbers();
}

void DrawParameters::BitBtn2Click()
{
    hide();
}

void DrawParameters::DrawNumbers()
{
    if (!m_numbers)
        return;
    m_numbers->drawOrder.fill(0);
    ListBox1->clear();
    // Seeded anew at every draw, with the clock's full resolution, so that two
    // draws in the same second differ.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937 gen = Classes::SeededGenerator(quint64(ticks));
    const int count = m_shell.NumbersToDraw;
    const QList<int> drawn = Classes::DrawNumbers(DrawPool, count, gen);
    for (int j = 0; j < drawn.size(); ++j) {
        m_numbers->drawOrder[j + 1] = quint8(drawn[j]);
        ListBox1->addItem(QStringLiteral("%1").arg(drawn[j], 2));
    }

    m_numbers->show();
    m_numbers->setWindowState(m_numbers->windowState() & ~Qt::WindowMinimized);
    m_numbers->setFixedWidth(40 * count + 94);
    m_numbers->raise();
    for (int i = 1; i <= count && i <= ListBox1->count(); ++i)
        m_numbers->Label[i]->setText(ListBox1->item(i - 1)->text().trimmed());
}

bool DrawParameters::FormKeyDown(QKeyEvent *event)
{
    return m_shell.HideOrHelpKey(this, event, HelpContext);
}

void DrawParameters::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void DrawParameters::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        FormShow();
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
        CheckBox1Click();
}

void DrawParameters::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event))
        QWidget::keyPressEvent(event);
}

bool DrawParameters::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this)
        return FormKeyDown(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}
