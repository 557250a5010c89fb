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
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSocketNotifier>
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

void CloseOnTerminationSignals(TForm1 *form)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, form);
    QObject::connect(notifier, &QSocketNotifier::activated, form, [form] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[0], &c, 1);
        form->close();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
    // The desktop session ending: write what changed before the program goes.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, form, [form] { form->FormClose(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, [form] { form->FormClose(); });
}
