#include "shell/Printing.h"

#include <QLoggingCategory>
#include <QPrinter>

Q_LOGGING_CATEGORY(lcPrint, "zentaro.print")

Printing::Printing() = default;

Printing::~Printing() = default;

QPrinter *Printing::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

bool Printing::print(const QString &jobTitle, const std::function<PrintLayout(QPrinter *)> &layoutFor)
{
    QPrinter *p = printer();
    if (!printToPdf.isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printToPdf);
    }
    p->setDocName(jobTitle);
    if (p->isValid() && printOut(p, layoutFor(p)))
        return true;
    qCWarning(lcPrint, "the printout \"%s\" failed on %s", qUtf8Printable(jobTitle),
              qUtf8Printable(p->outputFormat() == QPrinter::PdfFormat
                                 ? QStringLiteral("the PDF file \"%1\"").arg(p->outputFileName())
                                 : QStringLiteral("the printer \"%1\"").arg(p->printerName())));
    replaceFailedPrinter();
    return false;
}

void Printing::replaceFailedPrinter()
{
    const QPrinter &old = *m_printer;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (old.outputFormat() == QPrinter::NativeFormat && !old.printerName().isEmpty())
        fresh->setPrinterName(old.printerName());
    else
        fresh->setOutputFormat(old.outputFormat());
    fresh->setOutputFileName(old.outputFileName());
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
