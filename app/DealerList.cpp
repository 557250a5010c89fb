#include "app/DealerList.h"

#include "shell/ListLook.h"
#include "shell/ProgramIcon.h"
#include "shell/Shell.h"

#include "store/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QStringConverter>
#include <QTextStream>

DealerList::DealerList(const QStringList &lines, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("TForm20");
    setWindowTitle(QStringLiteral("Lista dealer'ów programu Zentaro"));
    setWindowIcon(ProgramIcon());
    resize(435, 254);
    setAttribute(Qt::WA_QuitOnClose, false);

    dealerLinesList = new QListWidget(this);
    dealerLinesList->setObjectName("ListBox1");
    dealerLinesList->setSortingEnabled(false);
    dealerLinesList->setUniformItemSizes(true);
    dealerLinesList->setItemDelegate(new FixedHeightDelegate(19, dealerLinesList));
    dealerLinesList->setFont(PixelFont(QStringLiteral("Times New Roman CE"), 16));
    SetTextColour(dealerLinesList, Qt::black);
    dealerLinesList->setGeometry(5, 5, 425, 244);

    dealerLinesList->installEventFilter(this);
    installEventFilter(this);

    dealerLinesList->addItems(lines);
}

QStringList DealerList::ReadDealerFile(Shell &shell)
{
    const QString path = QDir(shell.ShareDir).filePath(QString::fromLatin1(DealerFile));
    // Only a regular file, and no further than its size: a FIFO or a device
    // in its place must not hold the start.
    QFile file;
    qint64 size = 0;
    QString reason;
    if (SafeFile::openRegular(file, path, size, &reason) != SafeFile::Opened::Ok) {
        shell.dialogs().reportFailure(QStringLiteral("Nie można otworzyć pliku ")
                                      + QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
        return {};
    }
    QByteArray bytes = file.read(size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&buffer);
    in.setEncoding(QStringConverter::Utf8);
    QStringList lines;
    QString line;
    while (in.readLineInto(&line))
        lines.append(line);
    if (in.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
        shell.dialogs().reportFailure(QStringLiteral("Błąd odczytu pliku ") + QDir::toNativeSeparators(path)
                                      + QStringLiteral(": ") + file.errorString());
    return lines;
}

bool DealerList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space) {
            hide();
            return true;
        }
    }
    if (event->type() == QEvent::Resize && watched == this)
        dealerLinesList->setGeometry(rect().adjusted(5, 5, -5, -5));
    return QWidget::eventFilter(watched, event);
}
