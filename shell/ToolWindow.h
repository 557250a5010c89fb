#pragma once

#include <QWidget>

class QKeyEvent;
class Shell;

// A window of its own beside the main window that lives as long as the
// program: Esc (alone) hides it and F1 opens its help topic, also while one
// of its controls has the focus once the window previews their keys.
// Whether a close only hides the window or ends something is the window's own.
class ToolWindow : public QWidget {
    Q_OBJECT

public:
    // The frame of most tool windows: title, system menu, minimize and close, no maximize.
    static constexpr Qt::WindowFlags FrameWithoutMaximize =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint;

    ToolWindow(Shell &shell, int helpTopic, Qt::WindowFlags flags, QWidget *parent);

protected:
    // Esc hides the window, F1 opens its help; true when the key was used.
    bool hideOrHelpKey(QKeyEvent *event);
    // The window sees the keys of every control it has now before the control does.
    void previewChildKeys();

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Shell &m_shell;

private:
    int m_helpTopic;
};
