#include "calendar/MissingResults.h"

#include "shell/Icons.h"

#include "shell/ListLook.h"
#include "shell/Shell.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

// Puts the window in front of the dialog boxes' parent while it asks, so that a
// window that stays on top never hides its own question.
class DialogParent {
public:
    DialogParent(Shell &shell, QWidget *w) : m_shell(shell), m_saved(shell.mainWindow)
    {
        shell.mainWindow = w;
    }
    ~DialogParent() { m_shell.mainWindow = m_saved; }

private:
    Shell &m_shell;
    QWidget *m_saved;
};

} // namespace

// Sees every mouse press of the program while the list is up.
class ClickWatcher : public QObject {
public:
    explicit ClickWatcher(MissingResults *list) : QObject(list), m_list(list)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_list->mousePressedSomewhere(watched);
        else if (event->type() == QEvent::Show)
            m_list->windowShownSomewhere(watched);
        return false;
    }

private:
    MissingResults *m_list;
};

MissingResults::MissingResults(Shell &s, QWidget *parent) : QWidget(parent, Qt::Window), shell(s)
{
    setObjectName("TForm8");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Brak wyników losowania"));
    setFixedSize(167, 196);
    setAttribute(Qt::WA_QuitOnClose, false);

    backgroundPanel = new QFrame(this);
    backgroundPanel->setObjectName("Panel1");
    backgroundPanel->setFrameShape(QFrame::Panel);
    backgroundPanel->setFrameShadow(QFrame::Raised);
    backgroundPanel->setLineWidth(2);
    backgroundPanel->setGeometry(0, 0, 167, 196);

    titleLabel = new QLabel(QStringLiteral("Brak następujących wyników losowania"), backgroundPanel);
    titleLabel->setObjectName("Label1");
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    setTextColour(titleLabel, Colours::navy());
    titleLabel->setGeometry(6, 4, 155, 36);

    totalFrame = new QFrame(backgroundPanel);
    totalFrame->setObjectName("Bevel1");
    totalFrame->setFrameShape(QFrame::Box);
    totalFrame->setFrameShadow(QFrame::Sunken);
    totalFrame->setGeometry(8, 42, 151, 22);

    totalLabel = new QLabel(QStringLiteral("Razem - 0"), backgroundPanel);
    totalLabel->setObjectName("Label2");
    totalLabel->setTextFormat(Qt::PlainText);
    totalLabel->setAlignment(Qt::AlignCenter);
    totalLabel->setFont(bold);
    setTextColour(totalLabel, Colours::red());
    totalLabel->setGeometry(10, 44, 147, 18);

    missingDayList = new QListWidget(backgroundPanel);
    missingDayList->setObjectName("ListBox1");
    missingDayList->setSortingEnabled(false);
    missingDayList->setSelectionMode(QAbstractItemView::SingleSelection);
    missingDayList->setUniformItemSizes(true);
    missingDayList->setItemDelegate(new FixedHeightDelegate(21, missingDayList));
    missingDayList->setFont(pixelFont(QStringLiteral("Courier New CE"), 19));
    setTextColour(missingDayList, Colours::red());
    missingDayList->setGeometry(8, 68, 151, 92);

    okButton = new QPushButton(Icons::ok(), QStringLiteral("&OK"), backgroundPanel);
    okButton->setObjectName("BitBtn1");
    okButton->setDefault(true);
    okButton->setGeometry(6, 164, 60, 26);

    voidDayButton = new QPushButton(Icons::discard(), QStringLiteral("&Unieważnij"), backgroundPanel);
    voidDayButton->setObjectName("BitBtn2");
    voidDayButton->setToolTip(QStringLiteral("Unieważnia losowanie w zaznaczonym dniu"));
    voidDayButton->setEnabled(false);
    voidDayButton->setGeometry(68, 164, 93, 26);

    connect(missingDayList, &QListWidget::itemSelectionChanged, this, &MissingResults::updateVoidButton);
    connect(missingDayList, &QListWidget::itemDoubleClicked, this, [this] { voidSelectedDay(); });
    connect(okButton, &QPushButton::clicked, this, &MissingResults::dismiss);
    connect(voidDayButton, &QPushButton::clicked, this, &MissingResults::voidSelectedDay);

    // Key preview: the window sees Enter and Escape before the focused control.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    fillAndShow();
}

void MissingResults::fillAndShow()
{
    const QList<QDate> missing = shell.days().missingResultDays(shell.store.results);
    QStringList texts;
    texts.reserve(missing.size());
    for (const QDate &d : missing)
        texts.append(shell.dateText(d));
    missingDayList->addItems(texts);
    totalLabel->setText(QStringLiteral("Razem - ") + QString::number(texts.size()));
    if (texts.isEmpty())
        return;

    centreOnScreen(this);
    show();
    raise();
    m_clicks = new ClickWatcher(this);
    QTimer::singleShot(0, this, [this] {
        if (m_finished || !isVisible())
            return;
        raise();
        activateWindow();
    });
}

void MissingResults::updateVoidButton()
{
    voidDayButton->setEnabled(!missingDayList->selectedItems().isEmpty());
}

void MissingResults::dismiss()
{
    finish();
}

void MissingResults::voidSelectedDay()
{
    const QList<QListWidgetItem *> sel = missingDayList->selectedItems();
    if (sel.isEmpty() || m_asking)
        return;
    const QString text = sel.first()->text();
    m_asking = true;
    {
        DialogParent parentForBoxes(shell, this);
        if (shell.dialogs().askConfirm(QStringLiteral("Czy na pewno w dniu ") + text
                                       + QStringLiteral(" nie odbyło się losowanie Zentaro?"))) {
            const QDate day = shell.dateFromText(text);
            if (day.isValid() && !shell.store.addNoDrawDate(day))
                shell.dialogs().showWriteError(
                    QString::fromLatin1(DataStore::NoDrawFile),
                    shell.store.writeFailure(QString::fromLatin1(DataStore::NoDrawFile)));
        }
    }
    m_asking = false;
    finish();
}

bool MissingResults::handleKey(QKeyEvent *key)
{
    m_interacted = true;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The first move key selects an entry: the newest one, or the oldest for End.
        // (The list's own first step would start from an unselected current entry.)
        if (missingDayList->selectedItems().isEmpty() && missingDayList->count() > 0
            && focusWidget() == missingDayList) {
            const int row = key->key() == Qt::Key_End ? missingDayList->count() - 1 : 0;
            missingDayList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        if (voidDayButton->isEnabled())
            voidSelectedDay();
        else
            finish();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Enter on the focused Unieważnij button presses it; anywhere else it is OK.
        if (focusWidget() == voidDayButton)
            voidSelectedDay();
        else
            dismiss();
        return true;
    default:
        return false;
    }
}

void MissingResults::finishOnDeactivation()
{
    if (m_interacted && !m_asking)
        finish();
}

void MissingResults::finish()
{
    m_finished = true;
    delete m_clicks;
    m_clicks = nullptr;
    hide();
}

bool MissingResults::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this)
        return handleKey(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

void MissingResults::windowShownSomewhere(QObject *receiver)
{
    // A command of the program opening a dialog or window means the user has
    // gone on; only the main window's own showing at start-up does not count.
    if (m_finished || m_asking || !receiver->isWidgetType())
        return;
    auto *w = static_cast<QWidget *>(receiver);
    if (w->isWindow() && w != this && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip
        && !qobject_cast<QMainWindow *>(w))
        finish();
}

void MissingResults::mousePressedSomewhere(QObject *receiver)
{
    if (m_finished || m_asking || !receiver->isWidgetType())
        return;
    QWidget *w = static_cast<QWidget *>(receiver)->window();
    if (w == this)
        m_interacted = true;
    else if (w->windowType() != Qt::Popup && !qobject_cast<QDialog *>(w))
        finish();
}

bool MissingResults::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::WindowDeactivate:
        finishOnDeactivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
