#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class Shell;

// "Lista dealer'ów programu Zentaro": the lines of dealer.txt from the
// program's directory. A window of its own; Enter, Esc, the space bar and
// closing hide it.
class DealerList : public QWidget {
    Q_OBJECT
public:
    explicit DealerList(const QStringList &lines, QWidget *parent = nullptr);

    // The lines of dealer.txt, read once at start-up; a file that cannot be
    // opened or read is reported then, and gives the lines read before it failed.
    static QStringList ReadDealerFile(Shell &shell);

    QListWidget *dealerLinesList;

    static constexpr const char *DealerFile = "dealer.txt";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
