#pragma once

#include <QWidget>

class QFrame;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;
class Shell;

// The missing results window: at start-up it lists the draw days whose result
// is due but not stored, newest first, and lets the user void one of them (no
// draw took place that day). It is filled and shown once, when it is created,
// and hidden for good by OK, Escape, a voiding or the loss of activation.
class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(Shell &shell, QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *Label1;
    QFrame *Bevel1;
    QLabel *Label2;
    QListWidget *ListBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void ListBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormCreate();
    bool FormKeyDown(QKeyEvent *key);
    void FormDeactivate();
    void finish();

    Shell &shell;
    // Deactivations count only once the window has been brought to the front
    // on the running event loop: the main window showing up after it at
    // start-up must not hide it.
    bool m_armed = false;
    bool m_activeOnce = false;
    bool m_asking = false;
    bool m_finished = false;
};
