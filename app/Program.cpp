#include "app/Program.h"

#include "app/Shell.h"
#include "app/HelpViewer.h"
#include "app/Lista_d.h"
#include "app/O_prog.h"
#include "app/Toto1.h"
#include "app/Uwagi.h"
#include "calendar/Brak_wyn.h"
#include "stats/AnalysisPanel.h"
#include "stats/Tabela.h"
#include "generator/DrawCommands.h"
#include "generator/Liczby.h"
#include "generator/Losowan.h"
#include "winnings/WinSearch.h"

#include <QFont>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>
#include <QTranslator>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

ZentaroApp::ZentaroApp(int &argc, char **argv) : QApplication(argc, argv) {}

std::function<void(const QString &)> ZentaroApp::failureSink;

void ZentaroApp::ReportFailure(const QString &text)
{
    if (failureSink) {
        failureSink(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentaro"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool ZentaroApp::notify(QObject *receiver, QEvent *event)
{
    // The event's handling ends here; the program goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ReportFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportFailure(QStringLiteral("Nieoczekiwany błąd programu."));
    }
    return false;
}

void PrepareApplication(QApplication &app)
{
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::Polish, QLocale::Poland), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    QFont::insertSubstitutions("Arial CE", {"Arial", "Liberation Sans"});
    QFont::insertSubstitutions("Times New Roman CE", {"Times New Roman", "Liberation Serif"});
    QFont::insertSubstitutions("Courier New CE", {"Courier New", "Liberation Mono"});
    QFont::insertSubstitutions("Courier CE", {"Courier New", "Liberation Mono"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans"});
}

Program::Program(Shell &s) : shell(s) {}

Program::~Program() = default;

bool Program::Start()
{
    // Two copies on one folder would each write their lists over the
    // other's. The lock of a copy that was killed is taken over: its process
    // is gone. No age makes a lock stale, however long a copy runs.
    m_lock = std::make_unique<QLockFile>(QDir(shell.ProgramDir).filePath(QString::fromLatin1(LockFile)));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError) {
        shell.ShowError(QStringLiteral("Program jest już uruchomiony z tego katalogu."));
        return false;
    }
    // A folder that takes no lock file takes no data file either: the program
    // runs, and the writes report their failure.

    Form1 = std::make_unique<TForm1>(shell);
    if (!Form1->FormCreate())
        return false;
    InstallHelpViewer(shell);
    AnalysisPanel *analysis = Form1->analysis;

    Form3 = std::make_unique<TForm3>(shell);
    analysis->setTableWindow(Form3.get());

    Form4 = std::make_unique<TForm4>(shell);
    TForm4 *form4 = Form4.get();
    analysis->showDrawParams = [form4](int draws) {
        form4->Label10->setText(QStringLiteral("Losowań - ") + QString::number(draws));
        form4->show();
        form4->raise();
    };
    analysis->showDrawParamsWindow = [form4] {
        form4->show();
        form4->raise();
    };
    analysis->drawParamsOnScreen = [form4] { return form4->isVisible(); };
    analysis->recomputeDrawParams = [form4] { form4->FormShow(); };

    Form6 = std::make_unique<TForm6>(shell);
    Form4->setNumbersWindow(Form6.get());
    Form1->drawCommands->setWindows(Form4.get(), Form6.get());
    WinSearch *search = Form1->winSearch;
    Form6->searchDrawnSet = [search](const QList<int> &numbers) { search->SearchDrawnSet(numbers); };

    Form8 = std::make_unique<TForm8>(shell);
    Form20 = std::make_unique<TForm20>(shell);
    AboutBox1 = std::make_unique<TAboutBox1>();
    AboutBox = std::make_unique<TAboutBox>();
    AboutBox->ShowWindows(Form20.get(), AboutBox1.get());
    TAboutBox *about = AboutBox.get();
    Form1->showAbout = [about] { about->ShowAbout(); };
    return true;
}

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    m_steps.setInterval(20);
    connect(&m_steps, &QTimer::timeout, this, &TerminationSignals::step);
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &c, 1);
        m_requested = true;
        step();
        m_steps.start();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
}

void TerminationSignals::setMainWindow(TForm1 *form)
{
    m_form = form;
    // The desktop session ending: write what changed before the program goes.
    connect(qApp, &QGuiApplication::commitDataRequest, form, [form] { form->FormClose(); });
    connect(qApp, &QCoreApplication::aboutToQuit, form, [form] { form->FormClose(); });
}

void TerminationSignals::step()
{
    // Repeated until the program ends: a command may open one box after another.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // The loop of a box just answered is still unwinding; its command has not finished.
    if (QThread::currentThread()->loopLevel() > 1)
        return;
    if (m_form && !m_form->closed()) {
        m_steps.stop();
        m_form->close();
    }
}
