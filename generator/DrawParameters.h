#pragma once

#include "shell/OnDemand.h"
#include "shell/ToolWindow.h"
#include "generator/model/Classes.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class Shell;
class ShapeWidget;
class DrawnNumbers;

// "Parametry losowania": the frequency classes of the last analysis as a
// coloured bar and a table, and the draw from the classes the user checks.
// Created hidden on first use; only ever shown and hidden.
class DrawParameters : public ToolWindow {
    Q_OBJECT
public:
    // The draw shows its numbers in numbersWindow.
    explicit DrawParameters(Shell &shell, OnDemand<DrawnNumbers> *numbersWindow = nullptr,
                            QWidget *parent = nullptr);

    QPushButton *drawButton = nullptr;        // "&Losuj"
    QPushButton *cancelButton = nullptr;      // "&Anuluj"
    std::array<ShapeWidget *, 6> classBars{}; // Shape1..Shape5
    QLabel *analysedDrawsLabel = nullptr;     // "Losowań - N", set by the analysis
    QLabel *classSizeHeadingLabel = nullptr;
    QFrame *classTableFrame = nullptr;
    std::array<QLabel *, 6> classNameLabels{}; // Label1..Label4, Label11: class names
    std::array<QLabel *, 6> classSizeLabels{}; // Label5..Label9: class sizes
    QGroupBox *classChoiceGroupBox = nullptr;
    std::array<QCheckBox *, 5> classCheckBoxes{}; // CheckBox1..CheckBox4
    QListWidget *sortedDrawnList = nullptr;       // hidden, sorted work list

    // The numbers the next draw may pick.
    Classes::Pool drawPool{};
    const Classes::FrequencyClasses &classes() const { return m_classes; }

    static QString className(int k);
    static QColor classColour(int k);

    // The class computation from the counts of the last analysis; runs on
    // showing and resizing, and when an analysis ends while the window is shown.
    void recomputeClasses();
    // Enables "&Losuj" when the checked classes hold enough numbers.
    void updateDrawButton();
    // A left click on a bar toggles its class's check box.
    void toggleClassOfBar(int shape, Qt::MouseButton button);
    // Draw from the checked classes.
    void drawFromChosenClasses();
    void hideWindow();
    // Draws numbersToDraw numbers of drawPool and shows them in the drawn numbers window.
    void drawNumbers();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::array<bool, 5> checkedBoxes() const;

    OnDemand<DrawnNumbers> *m_numbers;
    Classes::FrequencyClasses m_classes;
};
