#pragma once

#include "shell/PrintLayout.h"

#include <QString>

#include <functional>
#include <memory>

class QPaintDevice;
class QPrinter;

// The printer chosen with "Ustaw druk...", which every printout uses.
class Printing {
public:
    Printing();
    ~Printing();

    // A printout's layout for a page `pageWidth` by `pageHeight` in the units
    // of `metrics`. It runs on the print job's own thread, so it may use only
    // what it holds by value (copies taken from the window), never a widget.
    using LayoutFor = std::function<PrintLayout(QPaintDevice *metrics, int pageWidth, int pageHeight)>;

    QPrinter *printer();
    // Lays out and prints one job titled jobTitle, through the printer or to
    // printToPdf when that is set, on a thread of its own while the windows go
    // on; returns when the job is over. A job that is not over at once shows
    // its pages in a box that stops it ("Przerwij", Esc) and keeps every other
    // window from input meanwhile. A PDF file takes the printout whole or not
    // at all: a stopped or failed job leaves an earlier file of the name as it
    // was. Failed (the caller says so) when the job could not be done.
    PrintOutcome print(const QString &jobTitle, LayoutFor layoutFor);
    // A PDF file that takes the printouts in place of the printer (the tests').
    QString printToPdf;
    // How long a job runs before its progress shows (the tests' is shorter).
    int progressDelayMs = 400;

private:
    PrintOutcome runJob(const QString &jobTitle, LayoutFor layoutFor);
    // A printer whose job could not start stays "active" in Qt and refuses
    // every later change of printer or file: it is replaced by a fresh one
    // with the same settings, printing to `outputFileName`.
    void replaceFailedPrinter(const QString &outputFileName);

    std::unique_ptr<QPrinter> m_printer;
    bool m_running = false;
};
