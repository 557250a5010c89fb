#include "shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// One draw's 20 numbers, lit on the board.
constexpr int Lit[20] = {3, 7, 12, 18, 21, 26, 30, 34, 39, 41, 45, 50, 53, 58, 62, 66, 69, 73, 77, 80};

bool isLit(int n)
{
    for (int x : Lit)
        if (x == n)
            return true;
    return false;
}
} // namespace

QPixmap ProgramIconPixmap(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal s = size;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 8, s / 8);
    p.fillPath(frame, QColor(0, 0, 128));

    // 10 columns by 8 rows, centred, with a margin of about a tenth.
    const qreal margin = s * 0.09;
    const qreal pitch = (s - 2 * margin) / 10;
    const qreal top = (s - 8 * pitch) / 2;
    const qreal cell = pitch * 0.78;
    p.setPen(Qt::NoPen);
    for (int n = 1; n <= 80; ++n) {
        const int col = (n - 1) % 10, row = (n - 1) / 10;
        const QRectF r(margin + col * pitch + (pitch - cell) / 2, top + row * pitch + (pitch - cell) / 2,
                       cell, cell);
        p.setBrush(isLit(n) ? QColor(255, 215, 0) : QColor(192, 192, 192));
        if (isLit(n))
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    return pm;
}

QIcon ProgramIcon()
{
    // Drawn once: the application and three windows take it at start. Never
    // destroyed, so no pixmap outlives the application object at exit.
    static const QIcon *icon = [] {
        auto *i = new QIcon;
        for (int size : {16, 32, 48})
            i->addPixmap(ProgramIconPixmap(size));
        return i;
    }();
    return *icon;
}
