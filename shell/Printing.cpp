#include "shell/Printing.h"

#include "store/SafeFile.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPrint, "zentaro.print")

namespace {

// What a job's thread and the window's thread share while it runs.
struct JobState {
    std::atomic_bool stop{false};
    std::atomic_int pages{0}; // known once laid out
    std::atomic_int pagesDone{0};
    PrintOutcome outcome = PrintOutcome::Failed; // read once the thread has finished
};

// The pages done of all, and the way to stop the job.
class PrintProgress : public QDialog {
public:
    PrintProgress(const QString &jobTitle, QWidget *parent) : QDialog(parent)
    {
        setObjectName("PrintProgress");
        setWindowTitle(jobTitle);
        setWindowModality(Qt::ApplicationModal);
        m_text = new QLabel(QStringLiteral("Przygotowanie wydruku..."), this);
        m_text->setObjectName("PrintProgressText");
        m_bar = new QProgressBar(this);
        m_bar->setObjectName("PrintProgressBar");
        m_bar->setRange(0, 0);
        m_bar->setMinimumWidth(300);
        auto *stop = new QPushButton(QStringLiteral("Przerwij"), this);
        stop->setObjectName("PrintStopButton");
        // Enter must not end a job that the user only watches; Esc does (reject).
        stop->setAutoDefault(false);
        connect(stop, &QPushButton::clicked, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        layout->addWidget(m_bar);
        layout->addWidget(stop, 0, Qt::AlignHCenter);
    }
    void showPages(int done, int pages)
    {
        if (pages <= 0)
            return;
        m_bar->setRange(0, pages);
        m_bar->setValue(done);
        m_text->setText(
            QStringLiteral("Drukowanie: strona %1 z %2").arg(std::min(done + 1, pages)).arg(pages));
    }

private:
    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
};

// A new file beside `finalPath` for the PDF while it is written, under the
// mark that the start's clean-up of unfinished writes knows; empty when the
// folder takes no file.
QString newPartialFile(const QString &finalPath)
{
    const QFileInfo info(finalPath);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString path = info.absoluteDir().filePath(
            QFile::decodeName(SafeFile::unfinishedName(QFile::encodeName(info.fileName()))));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A new version keeps the permissions of the file it replaces.
            if (info.isFile())
                f.setPermissions(info.permissions());
            return path;
        }
        if (!QFileInfo::exists(path))
            return {};
    }
    return {};
}

// Qt's PDF writer reports no failed write: a full disk leaves a file cut
// short, or with a piece missing, under a job that ended as printed. The
// file's last line names where its cross-reference table starts; in a whole
// file the table is there.
bool isWholePdf(QFile &f)
{
    const qint64 size = f.size();
    constexpr qint64 TailBytes = 64;
    if (size < TailBytes || !f.seek(size - TailBytes))
        return false;
    const QByteArray tail = f.read(TailBytes);
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0 || !tail.trimmed().endsWith("%%EOF"))
        return false;
    bool ok = false;
    const qint64 table = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && table > 0 && table < size && f.seek(table) && f.read(4) == "xref";
}

// The whole PDF takes the final name: its bytes on the disk first.
bool commitPartialFile(const QString &partial, const QString &finalPath)
{
    QFile f(partial);
    if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0 || !isWholePdf(f))
        return false;
    f.close();
    return std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(finalPath).constData()) == 0;
}

} // namespace

Printing::Printing() = default;

Printing::~Printing() = default;

QPrinter *Printing::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

PrintOutcome Printing::print(const QString &jobTitle, LayoutFor layoutFor)
{
    // A print asked for while one runs (only through a box the job did not
    // open) waits for no one: the running job goes on alone.
    if (m_running)
        return PrintOutcome::Stopped;
    QPrinter *p = printer();
    if (!printToPdf.isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printToPdf);
    }
    p->setDocName(jobTitle);
    const QString target = p->outputFileName();
    const bool toFile = p->outputFormat() == QPrinter::PdfFormat;
    // A file marked read-only stays as it is, as when it was written in place.
    const QString finalPath = SafeFile::linkTarget(target).path;
    const QString partial = toFile && !target.isEmpty() && !SafeFile::isProtected(finalPath)
                                ? newPartialFile(finalPath)
                                : QString();

    PrintOutcome outcome = PrintOutcome::Failed;
    if (p->isValid() && (!toFile || !partial.isEmpty())) {
        if (toFile)
            p->setOutputFileName(partial);
        outcome = runJob(jobTitle, std::move(layoutFor));
        if (toFile && p->printerState() != QPrinter::Active)
            p->setOutputFileName(target);
        if (outcome == PrintOutcome::Printed && toFile && !commitPartialFile(partial, finalPath))
            outcome = PrintOutcome::Failed;
    }
    if (!partial.isEmpty() && outcome != PrintOutcome::Printed)
        QFile::remove(partial);
    if (outcome == PrintOutcome::Stopped)
        qCInfo(lcPrint, "the printout \"%s\" was stopped", qUtf8Printable(jobTitle));
    if (outcome != PrintOutcome::Failed)
        return outcome;
    qCWarning(lcPrint, "the printout \"%s\" failed on %s", qUtf8Printable(jobTitle),
              qUtf8Printable(toFile ? QStringLiteral("the PDF file \"%1\"").arg(target)
                                    : QStringLiteral("the printer \"%1\"").arg(p->printerName())));
    replaceFailedPrinter(target);
    return outcome;
}

PrintOutcome Printing::runJob(const QString &jobTitle, LayoutFor layoutFor)
{
    QPrinter *p = m_printer.get();
    const auto job = std::make_shared<JobState>();
    const std::unique_ptr<QThread> worker(QThread::create([p, job, layoutFor = std::move(layoutFor)] {
        try {
            const PrintLayout layout = layoutFor(p, p->width(), p->height());
            job->pages = layout.pageCount();
            job->outcome = job->stop ? PrintOutcome::Stopped : printOut(p, layout, [&job](int done) {
                job->pagesDone = done;
                return !job->stop;
            });
        } catch (...) {
            job->outcome = PrintOutcome::Failed;
        }
    }));
    worker->setObjectName("PrintJob");

    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer showProgress;
    showProgress.setSingleShot(true);
    QObject::connect(&showProgress, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_running = true;
    worker->start();
    showProgress.start(progressDelayMs);
    // Until the box is up, input waits (it is not lost) while timers and
    // painting go on: no window can be closed or print again under the job.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!worker->isFinished() && !showProgress.isActive()) {
        // The box keeps every window from input while it is up; it is the
        // active window's, which cannot be closed meanwhile.
        QPointer<PrintProgress> box = new PrintProgress(jobTitle, QApplication::activeWindow());
        QObject::connect(box, &QDialog::rejected, box, [job] { job->stop = true; });
        QTimer ticks;
        ticks.setInterval(50);
        QObject::connect(&ticks, &QTimer::timeout, box,
                         [job, box] { box->showPages(job->pagesDone, job->pages); });
        box->showPages(job->pagesDone, job->pages);
        box->show();
        ticks.start();
        loop.exec();
        delete box.data();
    }
    // The loop ends early only when the program quits: the job stops with it.
    if (!worker->isFinished())
        job->stop = true;
    worker->wait();
    m_running = false;
    return job->outcome;
}

void Printing::replaceFailedPrinter(const QString &outputFileName)
{
    const QPrinter &old = *m_printer;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (old.outputFormat() == QPrinter::NativeFormat && !old.printerName().isEmpty())
        fresh->setPrinterName(old.printerName());
    else
        fresh->setOutputFormat(old.outputFormat());
    fresh->setOutputFileName(outputFileName);
    fresh->setPageLayout(old.pageLayout());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setColorMode(old.colorMode());
    fresh->setDuplex(old.duplex());
    fresh->setPageOrder(old.pageOrder());
    fresh->setPrintRange(old.printRange());
    fresh->setFromTo(old.fromPage(), old.toPage());
    m_printer = std::move(fresh);
}
