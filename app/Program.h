#pragma once

#include <QApplication>

#include <functional>
#include <memory>

class Shell;
class TForm1;
class TAboutBox;
class TAboutBox1;
class TForm20;
class TForm3;
class TForm4;
class TForm6;
class TForm8;

// The application object: the general error report for failures that escape
// an event handler.
class ZentaroApp : public QApplication {
    Q_OBJECT
public:
    ZentaroApp(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Shows a failure that escaped an event handler: a message box with its text.
    static void ReportFailure(const QString &text);
    // Where the report goes instead, in tests.
    static std::function<void(const QString &)> failureSink;
};

// Settings every run needs before the first window: Polish standard buttons,
// the font names of the layouts.
void PrepareApplication(QApplication &app);

// The windows of the program, created in their order; the main window first.
class Program {
public:
    explicit Program(Shell &shell);
    ~Program();
    // Creates the windows; false when the start-up ended the program.
    bool Start();

    Shell &shell;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm8> Form8;
    std::unique_ptr<TForm20> Form20;
    std::unique_ptr<TAboutBox1> AboutBox1;
    std::unique_ptr<TAboutBox> AboutBox;
};

// Ending the program through the desktop or a signal closes the main window
// the normal way, so changed data is written.
void CloseOnTerminationSignals(TForm1 *form);
