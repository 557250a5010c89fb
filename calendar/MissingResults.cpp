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
    DialogParent(Shell &shell, QWidget *w) : m_shell(shell), m_saved(shell.mainWindow) { shell.mainWindow = w; }
    ~DialogParent() { m_shell.mainWindow = m_saved; }

private:
    Shell &m_shell;
    QWidget *m_saved;
};

} // namespace

// Sees every mouse press of the program while the list is up.
class ClickWatcher : public QObject {
public:
    explicit ClickWatcher(MissingResults *form) : QObject(form), m_form(form) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_form->mousePressedSomewhere(watched);
        else if (event->type() == QEvent::Show)
            m_form->windowShownSomewhere(watched);
        return false;
    }

private:
    MissingResults *m_form;
};

MissingResults::MissingResults(Shell &shell, QWidget *parent) : QWidget(parent, Qt::Window), shell(shell)
{
    setObjectName("TForm8");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Brak wyników losowania"));
    setFixedSize(167, 196);
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(0, 0, 167, 196);

    Label1 = new QLabel(QStringLiteral("Brak następujących wyników losowania"), Panel1);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    SetTextColour(Label1, Colours::Navy());
    Label1->setGeometry(6, 4, 155, 36);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 42, 151, 22);

    Label2 = new QLabel(QStringLiteral("Razem - 0"), Panel1);
    Label2->setObjectName("Label2");
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(bold);
    SetTextColour(Label2, Colours::Red());
    Label2->setGeometry(10, 44, 147, 18);

    ListBox1 = new QListWidget(Panel1);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setSortingEnabled(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new FixedHeightDelegate(21, ListBox1));
    ListBox1->setFont(PixelFont(QStringLiteral("Courier New CE"), 19));
    SetTextColour(ListBox1, Colours::Red());
    ListBox1->setGeometry(8, 68, 151, 92);

    BitBtn1 = new QPushButton(Icons::Ok(), QStringLiteral("&OK"), Panel1);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(6, 164, 60, 26);

    BitBtn2 = new QPushButton(Icons::Discard(),
                              QStringLiteral("&Unieważnij"), Panel1);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setToolTip(QStringLiteral("Unieważnia losowanie w zaznaczonym dniu"));
    BitBtn2->setEnabled(false);
    BitBtn2->setGeometry(68, 164, 93, 26);

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &MissingResults::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &MissingResults::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &MissingResults::BitBtn2Click);

    // Key preview: the window sees Enter and Escape before the focused control.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    FormCreate();
}

void MissingResults::FormCreate()
{
    const QList<QDate> missing = shell.days().MissingResultDays(shell.store.Results);
    QStringList texts;
    texts.reserve(missing.size());
    for (const QDate &d : missing)
        texts.append(shell.DateText(d));
    ListBox1->addItems(texts);
    Label2->setText(QStringLiteral("Razem - ") + QString::number(texts.size()));
    if (texts.isEmpty())
        return;

    CentreOnScreen(this);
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

void MissingResults::ListBox1Click()
{
    BitBtn2->setEnabled(!ListBox1->selectedItems().isEmpty());
}

void MissingResults::BitBtn1Click()
{
    finish();
}

void MissingResults::BitBtn2Click()
{
    const QList<QListWidgetItem *> sel = ListBox1->selectedItems();
    if (sel.isEmpty() || m_asking)
        return;
    const QString text = sel.first()->text();
    m_asking = true;
    {
        DialogParent parentForBoxes(shell, this);
        if (shell.AskConfirm(QStringLiteral("Czy na pewno w dniu ") + text
                             + QStringLiteral(" nie odbyło się losowanie Zentaro?"))) {
            const QDate day = shell.DateFromText(text);
            if (day.isValid() && !shell.store.AddNoDrawDate(day))
                shell.ShowError(QStringLiteral("Błąd zapisu danych lub plik zabezpieczony przed zapisem!"));
        }
    }
    m_asking = false;
    finish();
}

bool MissingResults::FormKeyDown(QKeyEvent *key)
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
        if (ListBox1->selectedItems().isEmpty() && ListBox1->count() > 0 && focusWidget() == ListBox1) {
            const int row = key->key() == Qt::Key_End ? ListBox1->count() - 1 : 0;
            ListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        if (BitBtn2->isEnabled())
            BitBtn2Click();
        else
            finish();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Enter on the focused Unieważnij button presses it; anywhere else it is OK.
        if (focusWidget() == BitBtn2)
            BitBtn2Click();
        else
            BitBtn1Click();
        return true;
    default:
        return false;
    }
}

void MissingResults::FormDeactivate()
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
        return FormKeyDown(static_cast<QKeyEvent *>(event));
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
        if (FormKeyDown(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::WindowDeactivate:
        FormDeactivate();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
