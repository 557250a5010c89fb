#include "generator/DrawnNumbers.h"

#include "shell/Fonts.h"
#include "shell/Icons.h"

#include "shell/Shell.h"
#include "generator/Shape.h"
#include "store/DataFiles.h"
#include "store/Records.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 492;
constexpr int ClientHeight = 60;
constexpr int HelpContext = HelpTopic::DrawnNumbers;
const QColor Navy(0x00, 0x00, 0x80);
const QColor Olive(0x80, 0x80, 0x00);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Yellow(0xFF, 0xFF, 0x00);

void fillWith(QWidget *w, const QColor &c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

DrawnNumbers::DrawnNumbers(Shell &shell, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_shell(shell)
{
    setObjectName("TForm6");
    setWindowTitle(QStringLiteral("Wylosowano liczby"));
    setFixedSize(ClientWidth, ClientHeight);
    move(199, 84);
    fillWith(this, Olive);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(5);
    fillWith(Panel1, Silver);
    Panel1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Panel1, 1);

    QFont numberFont = LayoutFont(QStringLiteral("Arial CE"));
    numberFont.setPixelSize(21);
    numberFont.setBold(true);
    for (int k = 1; k <= 10; ++k) {
        auto *s = new ShapeWidget(ShapeWidget::Circle, Navy, Panel1);
        s->setObjectName(QStringLiteral("Shape%1").arg(k));
        s->setGeometry(10 + 40 * (k - 1), 10, 40, 40);
        s->hide();
        Shape[k] = s;
        auto *l = new QLabel(Panel1);
        l->setObjectName(QStringLiteral("Label%1").arg(k));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(18 + 40 * (k - 1), 18, 24, 24);
        l->setFont(numberFont);
        fillWith(l, Navy);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Yellow);
        l->setPalette(p);
        l->hide();
        Label[k] = l;
    }

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFixedWidth(70);
    layout->addWidget(Panel2);
    auto *buttons = new QVBoxLayout(Panel2);
    buttons->setContentsMargins(3, 3, 3, 3);
    buttons->setSpacing(2);
    BitBtn1 = new QPushButton(QStringLiteral("&Zapisz"), Panel2);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Zapisz w bazie danych"));
    BitBtn1->setIcon(Icons::SaveResults());
    BitBtn2 = new QPushButton(QStringLiteral("&Szukaj"), Panel2);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setToolTip(QStringLiteral("Szukaj wygranych dla takiego zestawu"));
    BitBtn2->setIcon(Icons::Search());
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Zapiszwbaziedanych1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Szukajwygranych1Click(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Zapiszwbaziedanych1 = PopupMenu1->addAction(QStringLiteral("Zapisz w bazie danych"));
    Zapiszwbaziedanych1->setObjectName("Zapiszwbaziedanych1");
    Zapiszwbaziedanych1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Szukajwygranych1 = PopupMenu1->addAction(QStringLiteral("Szukaj wygranych"));
    Szukajwygranych1->setObjectName("Szukajwygranych1");
    Szukajwygranych1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Zamknij1 = PopupMenu1->addAction(QStringLiteral("Zamknij"));
    Zamknij1->setObjectName("Zamknij1");
    Zamknij1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // The shortcuts work while the window is active, not only in the open menu.
    addActions({Zapiszwbaziedanych1, Szukajwygranych1, Zamknij1});
    connect(Zapiszwbaziedanych1, &QAction::triggered, this, [this] { Zapiszwbaziedanych1Click(); });
    connect(Szukajwygranych1, &QAction::triggered, this, [this] { Szukajwygranych1Click(); });
    connect(Zamknij1, &QAction::triggered, this, [this] { Zamknij1Click(); });
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Panel1->mapToGlobal(at)); });

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QList<int> DrawnNumbers::drawnInOrder() const
{
    QList<int> numbers;
    for (int k = 1; k <= 10; ++k)
        if (drawOrder[k] != 0)
            numbers.append(drawOrder[k]);
    return numbers;
}

void DrawnNumbers::FormShow()
{
    Timer1->start();
    GrowStep = 0;
    CircleIndex = 1;
    m_shell.SetsReloadNeeded = false;
    FormHide();
}

void DrawnNumbers::Timer1Timer()
{
    if (GrowStep == 0) {
        if (CircleIndex > 10) { // never more than ten circles
            Timer1->stop();
            return;
        }
        m_current = CircleIndex;
        ++CircleIndex;
        Shape[m_current]->show();
    }
    ++GrowStep;
    ShapeWidget *s = Shape[m_current];
    const int size = 4 * GrowStep;
    const int cx = 40 * m_current - 10, cy = 30;
    s->setGeometry(cx - size / 2, cy - size / 2, size, size);
    s->repaint();
    if (GrowStep >= 10) {
        GrowStep = 0;
        Label[m_current]->show();
        if (m_shell.NumbersToDraw < CircleIndex)
            Timer1->stop();
    }
}

void DrawnNumbers::FormHide()
{
    for (int k = 1; k <= 10; ++k) {
        Shape[k]->hide();
        Label[k]->hide();
    }
}

void DrawnNumbers::Zamknij1Click()
{
    hide();
}

bool DrawnNumbers::FormKeyDown(QKeyEvent *event)
{
    return m_shell.HideOrHelpKey(this, event, HelpContext);
}

void DrawnNumbers::Zapiszwbaziedanych1Click()
{
    SetNameValidator validator;
    const std::optional<QString> answer =
        m_shell.Prompt(QStringLiteral("Typy własne"), QStringLiteral("Podaj nazwę dla zestawu liczb"),
                       QStringLiteral("Proponowane liczby "), &validator,
                       SetNameValidator::RefusalText());
    if (!answer)
        return;
    const QString name = answer->left(DataFiles::MaxNameLength);
    // The dialog's validator already refuses such a name; the file could not hold it.
    if (!DataFiles::fitsWindows1250(name))
        return;
    // The animation runs on while the prompt is open: the numbers shown now count.
    QList<int> numbers;
    for (int k = 1; k <= 10; ++k)
        if (!Label[k]->isHidden())
            numbers.append(Label[k]->text().toInt());
    const QByteArray text = NumbersText::fromNumbers(numbers);
    // A set without numbers would make the sets file unreadable at the next start.
    if (text.isEmpty()) {
        m_shell.ShowError(QStringLiteral("Nie pokazano jeszcze żadnej liczby do zapisania!"));
        return;
    }
    m_shell.store.NumberSets.StoreSet(name, text);
    m_shell.DataChanged = true;
    m_shell.SetsReloadNeeded = true;
}

void DrawnNumbers::Szukajwygranych1Click()
{
    const QList<int> numbers = drawnInOrder();
    if (searchDrawnSet && !numbers.isEmpty())
        searchDrawnSet(numbers);
}

void DrawnNumbers::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void DrawnNumbers::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void DrawnNumbers::closeEvent(QCloseEvent *event)
{
    FormHide();
    event->accept();
}

void DrawnNumbers::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event))
        QWidget::keyPressEvent(event);
}

bool DrawnNumbers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this)
        return FormKeyDown(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}
