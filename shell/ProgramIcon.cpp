#include "shell/ProgramIcon.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace {
// One draw's 20 numbers, lit on the board.
constexpr int Lit[20] = {3, 7, 12, 18, 21, 26, 30, 34, 39, 41, 45, 50, 53, 58, 62, 66, 69, 73, 77, 80};

const QColor Frame(0, 0, 128);
const QColor LitColour(255, 215, 0);
const QColor Unlit(192, 192, 192);

bool isLit(int n)
{
    for (int x : Lit)
        if (x == n)
            return true;
    return false;
}

// The drawing at a size: a rounded frame, and a lit number as a disc, the
// others as squares.
struct Shapes {
    QRectF frame;
    qreal corner;
    QList<QRectF> cells; // numbers 1 to 80
};

Shapes shapesAt(qreal s)
{
    Shapes shapes{QRectF(0.5, 0.5, s - 1, s - 1), s / 8, {}};
    // 10 columns by 8 rows, centred, with a margin of about a tenth.
    const qreal margin = s * 0.09;
    const qreal pitch = (s - 2 * margin) / 10;
    const qreal top = (s - 8 * pitch) / 2;
    const qreal cell = pitch * 0.78;
    for (int n = 1; n <= 80; ++n) {
        const int col = (n - 1) % 10, row = (n - 1) / 10;
        shapes.cells.append(QRectF(margin + col * pitch + (pitch - cell) / 2,
                                   top + row * pitch + (pitch - cell) / 2, cell, cell));
    }
    return shapes;
}
} // namespace

QImage programIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const Shapes shapes = shapesAt(size);
    QPainterPath frame;
    frame.addRoundedRect(shapes.frame, shapes.corner, shapes.corner);
    p.fillPath(frame, Frame);
    p.setPen(Qt::NoPen);
    for (int n = 1; n <= 80; ++n) {
        const QRectF &r = shapes.cells.at(n - 1);
        p.setBrush(isLit(n) ? LitColour : Unlit);
        if (isLit(n))
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    return image;
}

QPixmap programIconPixmap(int size)
{
    return QPixmap::fromImage(programIconImage(size));
}

QIcon programIcon()
{
    // Drawn once: the application and three windows take it at start. Never
    // destroyed, so no pixmap outlives the application object at exit.
    static const QIcon *icon = [] {
        auto *i = new QIcon;
        for (int size : {16, 32, 48})
            i->addPixmap(programIconPixmap(size));
        return i;
    }();
    return *icon;
}

QByteArray programIconSvg()
{
    const int size = 256;
    const Shapes shapes = shapesAt(size);
    auto num = [](qreal v) { return QByteArray::number(v, 'g', 6); };
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                     + num(size) + "\" height=\"" + num(size) + "\" viewBox=\"0 0 " + num(size) + ' '
                     + num(size) + "\">\n";
    svg += "  <rect x=\"" + num(shapes.frame.x()) + "\" y=\"" + num(shapes.frame.y()) + "\" width=\""
           + num(shapes.frame.width()) + "\" height=\"" + num(shapes.frame.height()) + "\" rx=\""
           + num(shapes.corner) + "\" fill=\"" + Frame.name().toLatin1() + "\"/>\n";
    for (int n = 1; n <= 80; ++n) {
        const QRectF &r = shapes.cells.at(n - 1);
        if (isLit(n))
            svg += "  <circle cx=\"" + num(r.center().x()) + "\" cy=\"" + num(r.center().y()) + "\" r=\""
                   + num(r.width() / 2) + "\" fill=\"" + LitColour.name().toLatin1() + "\"/>\n";
        else
            svg += "  <rect x=\"" + num(r.x()) + "\" y=\"" + num(r.y()) + "\" width=\"" + num(r.width())
                   + "\" height=\"" + num(r.height()) + "\" fill=\"" + Unlit.name().toLatin1() + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
