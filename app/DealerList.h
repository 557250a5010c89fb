#pragma once

#include <QWidget>

class QListWidget;
class Shell;

// "Lista dealer'ów programu Zentaro": the lines of dealer.txt from the
// program's directory, read once when the window is created. A window of its
// own; Enter, Esc, the space bar and closing hide it.
class DealerList : public QWidget {
    Q_OBJECT
public:
    explicit DealerList(Shell &shell, QWidget *parent = nullptr);

    QListWidget *dealerLinesList;

    static constexpr const char *DealerFile = "dealer.txt";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readDealerFile(Shell &shell);
};
