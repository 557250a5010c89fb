#pragma once

#include <QColor>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

// A painted rectangle or circle filling its geometry, reporting which mouse
// button was pressed on it.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum Kind { Rectangle, Circle };
    ShapeWidget(Kind kind, const QColor &fill, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QColor fill() const { return m_fill; }

signals:
    void mousePressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Kind m_kind;
    QColor m_fill;
};
