#pragma once

#include "shell/OnDemand.h"

#include <QList>
#include <QObject>

#include <array>

class QAction;
class Shell;
class DrawParameters;
class DrawnNumbers;

// The main window's menu "&Losowanie": the draw mode, the count of numbers to
// draw and the draw command. The main window puts the actions in its menus and
// tool bar and connects the requests below to the analysis panel.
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

signals:
    // What the analysis panel is asked to do:
    void analysisPanelRequested(); // the panel opened, as its toolbar button does
    void panelForDrawRequested();  // the panel shown without its output choices
    void analysisRequested();      // its analyse button pressed

private:
    Shell &m_shell;
    OnDemand<DrawParameters> *m_drawParams;
    OnDemand<DrawnNumbers> *m_drawnNumbers;
};
