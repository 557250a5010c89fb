#include "shell/ToolWindow.h"

#include "shell/Shell.h"

#include <QKeyEvent>

ToolWindow::ToolWindow(Shell &shell, int helpTopic, Qt::WindowFlags flags, QWidget *parent)
    : QWidget(parent, flags), m_shell(shell), m_helpTopic(helpTopic)
{}

bool ToolWindow::hideOrHelpKey(QKeyEvent *event)
{
    return m_shell.hideOrHelpKey(this, event, m_helpTopic);
}

void ToolWindow::previewChildKeys()
{
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void ToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (!hideOrHelpKey(event))
        QWidget::keyPressEvent(event);
}

bool ToolWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this
        && hideOrHelpKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
