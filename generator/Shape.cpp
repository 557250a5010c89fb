#include "generator/Shape.h"

#include <QMouseEvent>
#include <QPainter>

ShapeWidget::ShapeWidget(Kind kind, const QColor &fill, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_fill(fill)
{}

void ShapeWidget::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, m_kind == Circle);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_fill);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Circle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

void ShapeWidget::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button());
    event->accept();
}
