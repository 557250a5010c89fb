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
    setWindowIcon(::programIcon());
    setFixedSize(297, 270);
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);

    infoPanel = new QFrame(this);
    infoPanel->setObjectName("Panel1");
    infoPanel->setFrameShape(QFrame::Panel);
    infoPanel->setFrameShadow(QFrame::Sunken);
    infoPanel->setGeometry(8, 8, 281, 214);

    iconLabel = new QLabel(infoPanel);
    iconLabel->setObjectName("ProgramIcon");
    iconLabel->setPixmap(programIconPixmap(32));
    iconLabel->setGeometry(8, 8, 32, 32);

    productNameLabel = plainLabel(QStringLiteral("Program ZENTARO"), infoPanel, "ProductName");
    productNameLabel->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 19, true));
    setTextColour(productNameLabel, Colours::navy());
    productNameLabel->setGeometry(56, 8, 217, 24);

    versionLabel = plainLabel(QStringLiteral("Wersja 1.0 "), infoPanel, "Version");
    versionLabel->setFont(pixelFont(QStringLiteral("Arial CE"), 13, true));
    setTextColour(versionLabel, Colours::maroon());
    versionLabel->setGeometry(56, 34, 217, 18);

    distributorHeadingLabel = plainLabel(QStringLiteral("Generalny dystrybutor :"), infoPanel, "Copyright");
    distributorHeadingLabel->setFont(pixelFont(QStringLiteral("Courier New CE"), 13));
    distributorHeadingLabel->setAlignment(Qt::AlignCenter);
    setTextColour(distributorHeadingLabel, Colours::green());
    distributorHeadingLabel->setGeometry(8, 70, 265, 20);

    // Only what is true of this program: who distributes it and how.
    distributorLabel = plainLabel(QStringLiteral("Projekt Zentaro\n"
                                                 "(twórcy programu)\n"
                                                 "Program rozpowszechniany\n"
                                                 "wraz z kodem źródłowym."),
                                  infoPanel, "Comments");
    distributorLabel->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 16));
    distributorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColour(distributorLabel, Colours::red());
    distributorLabel->setGeometry(8, 96, 265, 108);

    okButton = new QPushButton(Icons::ok(), QStringLiteral("&OK"), this);
    okButton->setObjectName("OKButton");
    okButton->setDefault(true);
    okButton->setGeometry(8, 232, 78, 28);

    dealersButton = new QPushButton(QStringLiteral("&Lista dealer'ów"), this);
    dealersButton->setObjectName("DealersButton");
    dealersButton->setAutoDefault(false);
    dealersButton->setGeometry(92, 232, 116, 28);

    notesButton = new QPushButton(QStringLiteral("&Uwagi ..."), this);
    notesButton->setObjectName("NotesButton");
    notesButton->setAutoDefault(false);
    notesButton->setGeometry(214, 232, 75, 28);

    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(dealersButton, &QPushButton::clicked, this, &AboutBox::dealerListRequested);
    connect(notesButton, &QPushButton::clicked, this, &AboutBox::authorNotesRequested);

    // Key preview: Enter, Esc and the space bar hide the box wherever the focus is.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

void AboutBox::showAbout()
{
    showInFront(this);
    okButton->setFocus();
}

void AboutBox::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // Centred once; later showings keep the place the user left it at.
        m_placed = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
    okButton->setFocus();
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
