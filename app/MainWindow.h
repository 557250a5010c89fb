#pragma once

#include <QList>
#include <QMainWindow>

#include <functional>

class AnalysisPanel;
class DayView;
class DrawCommands;
class Entry;
class NumberBoard;
class OwnSets;
class WinSearch;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class Shell;

// The main window: hosts every command of the program, runs the start-up,
// the 200 ms refresh tick, the activation steps and the close.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Shell &shell);
    ~MainWindow() override;

    // The start-up sequence; false when the program must end at once.
    bool FormCreate();
    void FormActivate();
    // Writes changed data; runs once, however the program ends.
    void FormClose();
    // Writes the lists changed since their last write; a file that cannot be
    // written is reported once, until it has been written again.
    void WriteChanges();
    // How long after the last change the changed lists are written.
    static constexpr int WriteDelayMs = 2000;
    void Timer2Timer();
    void Label7MouseDown(Qt::MouseButton button);
    // Help for the focused element, or the contents.
    void HelpForFocus();

    Shell &shell() { return m_shell; }

    // Parts of the main window.
    NumberBoard *board = nullptr;
    DayView *dayView = nullptr;
    Entry *entry = nullptr;
    OwnSets *ownSets = nullptr;
    WinSearch *winSearch = nullptr;
    DrawCommands *drawCommands = nullptr;
    AnalysisPanel *analysis = nullptr;

    // Controls.
    QWidget *Panel1 = nullptr;  // top bar
    QWidget *Panel3 = nullptr;  // lower bar
    QWidget *Panel11 = nullptr; // status bar
    QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label7 = nullptr;
    QLabel *Label11 = nullptr;
    QToolButton *SpeedButton7 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QMenu *PopupMenu2 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *writeTimer = nullptr;
    QAction *Importuj1 = nullptr, *Exportuj1 = nullptr, *Ustawdruk1 = nullptr, *Koniec1 = nullptr;
    QAction *Zawartosc1 = nullptr, *Jakkorzystac1 = nullptr, *Oprogramie1 = nullptr;
    QMenu *MenuPliki = nullptr, *MenuLiczby = nullptr, *MenuStatystyka = nullptr;
    QMenu *MenuTypowania = nullptr, *MenuLosowanie = nullptr, *MenuIloscLiczb = nullptr;
    QMenu *MenuWygrane = nullptr, *MenuPomoc = nullptr;

    int ExportRevealCounter() const { return m_exportReveal; }
    bool closed() const { return m_closed; }

    // Windows shown by commands of this window; set by the program.
    std::function<void()> showAbout;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildControls();
    void buildMenus();
    QToolButton *toolButton(const char *name, const QString &hint, const QIcon &icon, int x);
    void updateFileCommands();

    Shell &m_shell;
    int m_exportReveal = 0;
    bool m_closed = false;
    bool m_activatedOnce = false;
    bool m_activateOnReturn = false;
    bool m_resultsFailureShown = false;
    bool m_setsFailureShown = false;
};
