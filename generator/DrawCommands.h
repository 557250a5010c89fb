#pragma once

#include "shell/OnDemand.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QAction;
class Shell;
class DrawParameters;
class DrawnNumbers;

// The main window's menu "&Losowanie": the draw mode, the count of numbers to
// draw and the draw command. The main window puts the actions in its menus and
// tool bar and wires the hooks to the analysis panel.
class DrawCommands : public QObject {
    Q_OBJECT
public:
    DrawCommands(Shell &shell, OnDemand<DrawParameters> *drawParams, OnDemand<DrawnNumbers> *drawnNumbers,
                 QObject *parent = nullptr);

    QAction *randomDrawAction = nullptr;          // "na &chybił trafił"
    QAction *parametersDrawAction = nullptr;      // "&określone parametry"
    std::array<QAction *, 11> drawCountActions{}; // il1..il10, "&1".."1&0"
    QAction *drawAction = nullptr;                // "&Losuj"
    // The "&Ilość liczb" submenu's items from il10 down to il1, as the menu lists them.
    QList<QAction *> countActions() const;

    // Hooks to the analysis panel:
    std::function<void()> openAnalysisPanel; // the panel opened, as its toolbar button does
    std::function<void()> showPanelForDraw;  // the panel shown without its output choices
    std::function<void()> runAnalysis;       // its analyse button pressed

    void chooseDrawMode(QAction *item);
    void chooseDrawCount(QAction *item);
    // The draw: at random at once, or from the classes of the last analysis
    // (running one first when none was done yet).
    void runDraw();

    // The windows belong to the program, which makes them on first use.
    void setWindows(OnDemand<DrawParameters> *drawParams, OnDemand<DrawnNumbers> *drawnNumbers)
    {
        m_drawParams = drawParams;
        m_drawnNumbers = drawnNumbers;
    }

private:
    Shell &m_shell;
    OnDemand<DrawParameters> *m_drawParams;
    OnDemand<DrawnNumbers> *m_drawnNumbers;
};
