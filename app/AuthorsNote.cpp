#include "app/AuthorsNote.h"

#include "shell/Icons.h"

#include "shell/ListLook.h"
#include "shell/ProgramIcon.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

QString AuthorsNote::noteText()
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
    setWindowIcon(programIcon());
    setFixedSize(298, 176);
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);

    notePanel = new QFrame(this);
    notePanel->setObjectName("Panel1");
    notePanel->setFrameShape(QFrame::Panel);
    notePanel->setFrameShadow(QFrame::Sunken);
    notePanel->setGeometry(8, 8, 282, 124);

    noteLabel = new QLabel(noteText(), notePanel);
    noteLabel->setObjectName("Memo1");
    noteLabel->setTextFormat(Qt::PlainText);
    noteLabel->setAlignment(Qt::AlignCenter);
    noteLabel->setFont(pixelFont(QStringLiteral("Times New Roman CE"), 19));
    setTextColour(noteLabel, Colours::maroon());
    setBackground(noteLabel, Colours::silver());
    noteLabel->setGeometry(2, 2, 278, 120);

    okButton = new QPushButton(Icons::ok(), QStringLiteral("&OK"), this);
    okButton->setObjectName("OKButton");
    okButton->setDefault(true);
    okButton->setGeometry(111, 140, 76, 28);
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
}

void AuthorsNote::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
    okButton->setFocus();
}
