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
    : ToolWindow(shell, HelpContext, FrameWithoutMaximize | Qt::CustomizeWindowHint, parent)
{
    setObjectName("TForm6");
    setWindowTitle(QStringLiteral("Wylosowano liczby"));
    setFixedSize(ClientWidth, ClientHeight);
    move(199, 84);
    fillWith(this, Olive);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    circlesPanel = new QFrame(this);
    circlesPanel->setObjectName("Panel1");
    circlesPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    circlesPanel->setLineWidth(5);
    fillWith(circlesPanel, Silver);
    circlesPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(circlesPanel, 1);

    QFont numberFont = layoutFont(QStringLiteral("Arial CE"));
    numberFont.setPixelSize(21);
    numberFont.setBold(true);
    for (int k = 1; k <= 10; ++k) {
        auto *s = new ShapeWidget(ShapeWidget::Circle, Navy, circlesPanel);
        s->setObjectName(QStringLiteral("Shape%1").arg(k));
        s->setGeometry(10 + 40 * (k - 1), 10, 40, 40);
        s->hide();
        numberCircles[k] = s;
        auto *l = new QLabel(circlesPanel);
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
        numberLabels[k] = l;
    }

    buttonsPanel = new QFrame(this);
    buttonsPanel->setObjectName("Panel2");
    buttonsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonsPanel->setFixedWidth(70);
    layout->addWidget(buttonsPanel);
    auto *buttons = new QVBoxLayout(buttonsPanel);
    buttons->setContentsMargins(3, 3, 3, 3);
    buttons->setSpacing(2);
    saveSetButton = new QPushButton(QStringLiteral("&Zapisz"), buttonsPanel);
    saveSetButton->setObjectName("BitBtn1");
    saveSetButton->setToolTip(QStringLiteral("Zapisz w bazie danych"));
    saveSetButton->setIcon(Icons::saveResults());
    searchWinsButton = new QPushButton(QStringLiteral("&Szukaj"), buttonsPanel);
    searchWinsButton->setObjectName("BitBtn2");
    searchWinsButton->setToolTip(QStringLiteral("Szukaj wygranych dla takiego zestawu"));
    searchWinsButton->setIcon(Icons::search());
    buttons->addWidget(saveSetButton);
    buttons->addWidget(searchWinsButton);
    connect(saveSetButton, &QPushButton::clicked, this, [this] { saveAsOwnSet(); });
    connect(searchWinsButton, &QPushButton::clicked, this, [this] { searchWins(); });

    animationTimer = new QTimer(this);
    animationTimer->setObjectName("Timer1");
    animationTimer->setInterval(50);
    connect(animationTimer, &QTimer::timeout, this, [this] { advanceAnimation(); });

    numbersMenu = new QMenu(this);
    numbersMenu->setObjectName("PopupMenu1");
    saveSetAction = numbersMenu->addAction(QStringLiteral("Zapisz w bazie danych"));
    saveSetAction->setObjectName("Zapiszwbaziedanych1");
    saveSetAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    searchWinsAction = numbersMenu->addAction(QStringLiteral("Szukaj wygranych"));
    searchWinsAction->setObjectName("Szukajwygranych1");
    searchWinsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    numbersMenu->addSeparator();
    closeAction = numbersMenu->addAction(QStringLiteral("Zamknij"));
    closeAction->setObjectName("Zamknij1");
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // The shortcuts work while the window is active, not only in the open menu.
    addActions({saveSetAction, searchWinsAction, closeAction});
    connect(saveSetAction, &QAction::triggered, this, [this] { saveAsOwnSet(); });
    connect(searchWinsAction, &QAction::triggered, this, [this] { searchWins(); });
    connect(closeAction, &QAction::triggered, this, [this] { hideWindow(); });
    connect(circlesPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { numbersMenu->popup(circlesPanel->mapToGlobal(at)); });

    previewChildKeys();
}

QList<int> DrawnNumbers::drawnInOrder() const
{
    QList<int> numbers;
    for (int k = 1; k <= 10; ++k)
        if (drawOrder[k] != 0)
            numbers.append(drawOrder[k]);
    return numbers;
}

void DrawnNumbers::startAnimation()
{
    animationTimer->start();
    growStep = 0;
    circleIndex = 1;
    m_shell.setsReloadNeeded = false;
    hideCircles();
}

void DrawnNumbers::advanceAnimation()
{
    if (growStep == 0) {
        if (circleIndex > 10) { // never more than ten circles
            animationTimer->stop();
            return;
        }
        m_current = circleIndex;
        ++circleIndex;
        numberCircles[m_current]->show();
    }
    ++growStep;
    ShapeWidget *s = numberCircles[m_current];
    const int size = 4 * growStep;
    const int cx = 40 * m_current - 10, cy = 30;
    s->setGeometry(cx - size / 2, cy - size / 2, size, size);
    s->repaint();
    if (growStep >= 10) {
        growStep = 0;
        numberLabels[m_current]->show();
        if (m_shell.numbersToDraw < circleIndex)
            animationTimer->stop();
    }
}

void DrawnNumbers::hideCircles()
{
    for (int k = 1; k <= 10; ++k) {
        numberCircles[k]->hide();
        numberLabels[k]->hide();
    }
}

void DrawnNumbers::hideWindow()
{
    hide();
}

void DrawnNumbers::saveAsOwnSet()
{
    SetNameValidator validator;
    const std::optional<QString> answer = m_shell.dialogs().prompt(
        QStringLiteral("Typy własne"), QStringLiteral("Podaj nazwę dla zestawu liczb"),
        QStringLiteral("Proponowane liczby "), &validator, SetNameValidator::refusalText());
    if (!answer)
        return;
    const QString name = answer->left(DataFiles::MaxNameLength);
    // The dialog's validator already refuses such a name; the file could not hold it.
    if (!DataFiles::fitsWindows1250(name))
        return;
    // The animation runs on while the prompt is open: the numbers shown now count.
    QList<int> numbers;
    for (int k = 1; k <= 10; ++k)
        if (!numberLabels[k]->isHidden())
            numbers.append(numberLabels[k]->text().toInt());
    const QByteArray text = NumbersText::fromNumbers(numbers);
    // A set without numbers would make the sets file unreadable at the next start.
    if (text.isEmpty()) {
        m_shell.dialogs().showError(QStringLiteral("Nie pokazano jeszcze żadnej liczby do zapisania!"));
        return;
    }
    m_shell.store.numberSets.store(name, text);
    m_shell.dataChanged = true;
    m_shell.setsReloadNeeded = true;
}

void DrawnNumbers::searchWins()
{
    const QList<int> numbers = drawnInOrder();
    if (!numbers.isEmpty())
        emit drawnSetSearchRequested(numbers);
}

void DrawnNumbers::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        startAnimation();
}

void DrawnNumbers::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        hideCircles();
}

void DrawnNumbers::closeEvent(QCloseEvent *event)
{
    hideCircles();
    event->accept();
}
