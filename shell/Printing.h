#pragma once

#include "shell/PrintLayout.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

// The printer chosen with "Ustaw druk...", which every printout uses.
class Printing {
public:
    Printing();
    ~Printing();

    QPrinter *printer();
    // Prints the layout made for the printer's page, as one job titled jobTitle,
    // through the printer or to printToPdf when that is set. False when the job
    // failed; the caller says so.
    bool print(const QString &jobTitle, const std::function<PrintLayout(QPrinter *)> &layoutFor);
    // A PDF file that takes the printouts in place of the printer (the tests').
    QString printToPdf;

private:
    // A printer whose job could not start stays "active" in Qt and refuses
    // every later change of printer or file: it is replaced by a fresh one
    // with the same settings.
    void replaceFailedPrinter();

    std::unique_ptr<QPrinter> m_printer;
};
