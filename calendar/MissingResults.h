#pragma once

#include <QWidget>

class ClickWatcher;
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
class MissingResults : public QWidget {
    Q_OBJECT
public:
    explicit MissingResults(Shell &shell, QWidget *parent = nullptr);

    QFrame *backgroundPanel;
    QLabel *titleLabel;
    QFrame *totalFrame;
    QLabel *totalLabel;
    QListWidget *missingDayList;
    QPushButton *okButton;
    QPushButton *voidDayButton;

    void updateVoidButton();
    void dismiss();
    void voidSelectedDay();
    // A mouse button pressed anywhere in the program.
    void mousePressedSomewhere(QObject *receiver);
    // A window shown anywhere in the program.
    void windowShownSomewhere(QObject *receiver);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fillAndShow();
    bool handleKey(QKeyEvent *key);
    void finishOnDeactivation();
    void finish();

    Shell &shell;
    // The window goes when the user leaves it: a click into another window of
    // the program, or a loss of activation after the user has worked in it.
    // The main window appearing after it at start-up, and taking the
    // activation from it, must not hide it.
    bool m_interacted = false;
    ClickWatcher *m_clicks = nullptr;
    bool m_asking = false;
    bool m_finished = false;
};
