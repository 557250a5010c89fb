#pragma once

#include "shell/Fonts.h"

#include <QColor>
#include <QPalette>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

// Small helpers for the look of the program's windows.

// Every list entry one fixed height; with uniform item sizes thousands of
// entries lay out at once.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

inline void setTextColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

inline void setBackground(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

namespace Colours {
inline QColor navy()
{
    return QColor(0, 0, 128);
}
inline QColor maroon()
{
    return QColor(128, 0, 0);
}
inline QColor green()
{
    return QColor(0, 128, 0);
}
inline QColor red()
{
    return QColor(255, 0, 0);
}
inline QColor silver()
{
    return QColor(192, 192, 192);
}
} // namespace Colours

// Shows a window of its own in front, restored when it was minimised.
inline void showInFront(QWidget *w)
{
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
}

// Puts a window in the middle of its screen, frame included.
inline void centreOnScreen(QWidget *w)
{
    if (const QScreen *s = w->screen()) {
        QRect r(QPoint(), w->frameGeometry().size());
        r.moveCenter(s->availableGeometry().center());
        w->move(r.topLeft());
    }
}
