#pragma once

#include "shell/SetNameValidator.h"
#include "shell/ToolWindow.h"

#include <QList>
#include <QValidator>
#include <QWidget>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class Shell;
class ShapeWidget;

// "Wylosowano liczby": the numbers of the last draw as navy circles that grow
// one after another, each showing its number when full grown. The proposal can
// be stored as an own set or searched for wins. Created by the first draw.
class DrawnNumbers : public ToolWindow {
    Q_OBJECT
public:
    explicit DrawnNumbers(Shell &shell, QWidget *parent = nullptr);

    QFrame *circlesPanel = nullptr;
    QFrame *buttonsPanel = nullptr;
    std::array<ShapeWidget *, 11> numberCircles{}; // Shape1..Shape10
    std::array<QLabel *, 11> numberLabels{};       // Label1..Label10
    QPushButton *saveSetButton = nullptr;          // "&Zapisz"
    QPushButton *searchWinsButton = nullptr;       // "&Szukaj"
    QTimer *animationTimer = nullptr;
    QMenu *numbersMenu = nullptr;
    QAction *saveSetAction = nullptr;
    QAction *searchWinsAction = nullptr;
    QAction *closeAction = nullptr;

    // The numbers of the last draw in the order drawn (index 1..10); 0 marks an
    // empty slot. Written by the draw, kept until the next one.
    std::array<quint8, 11> drawOrder{};
    QList<int> drawnInOrder() const;

    // Animation state: the step of the growing circle (0: the next tick starts
    // a circle) and the number of the next circle to start.
    int growStep = 0;
    int circleIndex = 1;

    void startAnimation();
    void advanceAnimation();
    void hideCircles();
    void hideWindow();
    // Stores the numbers shown so far as an own set under a name the user gives.
    void saveAsOwnSet();
    void searchWins();

signals:
    // The win search for a set of numbers, in the order drawn.
    void drawnSetSearchRequested(const QList<int> &numbersInDrawOrder);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    int m_current = 0; // the circle being animated
};
