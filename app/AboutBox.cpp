#include "app/AboutBox.h"

#include "shell/Icons.h"

#include "shell/ListLook.h"
#include "shell/ProgramIcon.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

QLabel *plainLabel(const QString &text, QWidget *parent, const char *name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName("TAboutBox");
    setWindowTitle(QStringLiteral("O programie"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(::ProgramIcon());
    setFixedSize(297, 270);
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(8, 8, 281, 214);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(ProgramIconPixmap(32));
    ProgramIcon->setGeometry(8, 8, 32, 32);

    ProductName = plainLabel(QStringLiteral("Program ZENTARO"), Panel1, "ProductName");
    ProductName->setFont(PixelFont(QStringLiteral("Times New Roman CE"), 19, true));
    SetTextColour(ProductName, Colours::Navy());
    ProductName->setGeometry(56, 8, 217, 24);

    Version = plainLabel(QStringLiteral("Wersja 1.0 "), Panel1, "Version");
    Version->setFont(PixelFont(QStringLiteral("Arial CE"), 13, true));
    SetTextColour(Version, Colours::Maroon());
    Version->setGeometry(56, 34, 217, 18);

    Copyright = plainLabel(QStringLiteral("Generalny dystrybutor :"), Panel1, "Copyright");
    Copyright->setFont(PixelFont(QStringLiteral("Courier New CE"), 13));
    Copyright->setAlignment(Qt::AlignCenter);
    SetTextColour(Copyright, Colours::Green());
    Copyright->setGeometry(8, 70, 265, 20);

    // Only what is true of this program: who distributes it and how.
    Comments = plainLabel(QStringLiteral("Projekt Zentaro\n"
                                         "(twórcy programu)\n"
                                         "Program rozpowszechniany\n"
                                         "wraz z kodem źródłowym."),
                          Panel1, "Comments");
    Comments->setFont(PixelFont(QStringLiteral("Times New Roman CE"), 16));
    Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(Comments, Colours::Red());
    Comments->setGeometry(8, 96, 265, 108);

    OKButton = new QPushButton(Icons::Ok(), QStringLiteral("&OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry(8, 232, 78, 28);

    DealersButton = new QPushButton(QStringLiteral("&Lista dealer'ów"), this);
    DealersButton->setObjectName("DealersButton");
    DealersButton->setAutoDefault(false);
    DealersButton->setGeometry(92, 232, 116, 28);

    NotesButton = new QPushButton(QStringLiteral("Uwagi ..."), this);
    NotesButton->setObjectName("NotesButton");
    NotesButton->setAutoDefault(false);
    NotesButton->setGeometry(214, 232, 75, 28);

    connect(OKButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(DealersButton, &QPushButton::clicked, this, [this] {
        if (showDealerList)
            showDealerList();
    });
    connect(NotesButton, &QPushButton::clicked, this, [this] {
        if (showAuthorNotes)
            showAuthorNotes();
    });

    // Key preview: Enter, Esc and the space bar hide the box wherever the focus is.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

void AboutBox::ShowWindows(QWidget *dealerList, QWidget *authorNotes)
{
    showDealerList = [dealerList] { ShowInFront(dealerList); };
    showAuthorNotes = [authorNotes] { ShowInFront(authorNotes); };
}

void AboutBox::ShowAbout()
{
    ShowInFront(this);
    OKButton->setFocus();
}

void AboutBox::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // Centred once; later showings keep the place the user left it at.
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
    OKButton->setFocus();
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space) {
            hide();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
