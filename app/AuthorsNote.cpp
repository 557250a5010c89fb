#include "app/AuthorsNote.h"

#include "shell/Icons.h"

#include "shell/ListLook.h"
#include "shell/ProgramIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

QString AuthorsNote::NoteText()
{
    return QStringLiteral("Uwagi i pomysły dotyczące\n"
                          "programu ZENTARO prosimy\n"
                          "przekazywać jego twórcom\n"
                          "za pośrednictwem projektu.\n"
                          "Dziękujemy!");
}

AuthorsNote::AuthorsNote(QWidget *parent) : QDialog(parent)
{
    setObjectName("TAboutBox1");
    setWindowTitle(QStringLiteral("Od autora"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    setFixedSize(298, 176);
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(8, 8, 282, 124);

    Memo1 = new QLabel(NoteText(), Panel1);
    Memo1->setObjectName("Memo1");
    Memo1->setTextFormat(Qt::PlainText);
    Memo1->setAlignment(Qt::AlignCenter);
    Memo1->setFont(PixelFont(QStringLiteral("Times New Roman CE"), 19));
    SetTextColour(Memo1, Colours::Maroon());
    SetBackground(Memo1, Colours::Silver());
    Memo1->setGeometry(2, 2, 278, 120);

    OKButton = new QPushButton(Icons::Ok(), QStringLiteral("&OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry(111, 140, 76, 28);
    connect(OKButton, &QPushButton::clicked, this, &QWidget::hide);
}

void AuthorsNote::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
    OKButton->setFocus();
}
