#include "shell/Shell.h"

#include "shell/FailureReport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

const char *const StatusTexts[14] = {
    "",
    "Komputer oczekuje na wybór funkcji przez Ciebie",
    "Wprowadzasz nowe wyniki losowania lub własne typy",
    "Wybierz czasookres analizy statystycznej i naciśnij \"Analizuj\"",
    "Wybierasz datę losowania",
    "Wprowadzasz nowe wyniki losowania",
    "Zapisano wyniki losowania",
    "Zapisujesz typowany zestaw liczb",
    "Przeglądasz liczby dla zaznaczonego zestawu",
    "Przglądasz wyniki analizy statystycznej za dany okres",
    "Losujesz liczby na chybił trafił",
    "Losujesz liczby według określonych parametrów",
    "Wygrane dla ",
    "Wybierz czasookres i naciśnij \"Akceptuj\"",
};

constexpr int MaxMessage = 255;

} // namespace

Shell::Shell(const QString &programDir, QObject *parent)
    : QObject(parent), ProgramDir(programDir), store(programDir), DataChanged(store.DataChanged),
      m_dateFormat(ShortDateFormat()), m_days(store.NoDraw, [this] { return clock.now(); })
{
    for (int i = 0; i < 14; ++i)
        m_statusTexts[i] = QString::fromUtf8(StatusTexts[i]);
}

Shell::~Shell() = default;

void Shell::ShowStatus(int index)
{
    if (index < Status::AwaitingCommand || index > Status::ChoosingSpanToAccept)
        return;
    currentStatus = index;
    emit statusChanged(index);
}

QString Shell::StatusText(int index) const
{
    return index >= Status::AwaitingCommand && index <= Status::ChoosingSpanToAccept ? m_statusTexts[index] : QString();
}

void Shell::SetWinsStatusText(const QString &text)
{
    m_statusTexts[Status::WinsOf] = text.left(66);
}

void Shell::ShowError(const QString &text)
{
    const QString t = text.left(MaxMessage);
    if (scripted) {
        errorsShown.append(t);
        return;
    }
    QApplication::beep();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("UWAGA !"), t, QMessageBox::Ok,
                    mainWindow);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void Shell::ShowInfo(const QString &text)
{
    if (scripted) {
        infosShown.append(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("INFORMACJA"), text, QMessageBox::Ok,
                    mainWindow);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool Shell::AskConfirm(const QString &text)
{
    const QString t = text.left(MaxMessage);
    if (scripted) {
        questionsAsked.append(t);
        return !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
    }
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("POTWIERDZENIE"), t,
                    QMessageBox::Ok | QMessageBox::Cancel, mainWindow);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Ok;
}

void Shell::ReportFailure(const QString &text)
{
    if (scripted) {
        failuresReported.append(text);
        return;
    }
    FailureReport::show(text);
}

std::optional<QString> Shell::Prompt(const QString &title, const QString &label,
                                     const QString &initial, QValidator *validator,
                                     const QString &refusalText)
{
    if (scripted) {
        promptsShown.append(title + "|" + label + "|" + initial);
        if (promptAnswers.isEmpty())
            return std::nullopt;
        return promptAnswers.takeFirst();
    }
    QInputDialog dlg(mainWindow);
    dlg.setWindowTitle(title);
    dlg.setLabelText(label);
    dlg.setTextValue(initial);
    dlg.setInputMode(QInputDialog::TextInput);
    if (validator) {
        if (QLineEdit *edit = dlg.findChild<QLineEdit *>()) {
            edit->setValidator(validator);
            // A refused key would otherwise do nothing at all.
            if (!refusalText.isEmpty())
                connect(edit, &QLineEdit::inputRejected, &dlg, [&dlg, label, refusalText] {
                    dlg.setLabelText(label + QLatin1Char('\n') + refusalText);
                });
        }
    }
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString Shell::OpenFileName(const QString &title, const QString &filter)
{
    if (scripted)
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    return QFileDialog::getOpenFileName(mainWindow, title, ProgramDir, filter);
}

QString Shell::SaveFileName(const QString &title, const QString &filter)
{
    if (scripted)
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    return QFileDialog::getSaveFileName(mainWindow, title, ProgramDir, filter);
}

QDate Shell::PickDate(const QDate &start)
{
    if (scripted && !dateAnswers.isEmpty())
        return dateAnswers.takeFirst();
    return datePicker ? datePicker(start) : start;
}

void Shell::ShowHelp(int topic)
{
    if (!helpAvailable)
        return;
    if (scripted)
        helpShown.append(topic);
    if (helpViewer)
        helpViewer(topic);
}

bool Shell::HideOrHelpKey(QWidget *window, const QKeyEvent *key, int topic)
{
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        window->hide();
        return true;
    }
    if (key->key() == Qt::Key_F1) {
        ShowHelp(topic);
        return true;
    }
    return false;
}

QPrinter *Shell::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void Shell::PrinterSetup(QWidget *parent)
{
    if (scripted)
        return;
    QPrintDialog dlg(printer(), parent ? parent : mainWindow);
    dlg.setWindowTitle(QStringLiteral("Ustawienia drukarki"));
    // The dialog only chooses the printer here; the printouts come later.
    if (auto *box = dlg.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dlg.exec();
}

bool Shell::Print(const QString &jobTitle, const std::function<PrintLayout(QPrinter *)> &layoutFor)
{
    QPrinter *p = printer();
    if (!printToPdf.isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(printToPdf);
    }
    p->setDocName(jobTitle);
    if (p->isValid() && PrintOut(p, layoutFor(p)))
        return true;
    replaceFailedPrinter();
    return false;
}

void Shell::replaceFailedPrinter()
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

QString Shell::ShortDateFormat()
{
    QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    // A four-digit year, so that a text never reads back into another century.
    if (!f.contains("yyyy"))
        f.replace(QRegularExpression("y+"), "yyyy");
    const QDate probe(2026, 12, 22);
    const QLocale c = QLocale::c();
    auto usable = [&](const QString &fmt) {
        const QString text = c.toString(probe, fmt);
        return !fmt.contains("MMM") && !fmt.contains("ddd") && text.size() <= 10
               && c.toDate(text, fmt) == probe && c.toDate(c.toString(QDate(1996, 3, 8), fmt), fmt) == QDate(1996, 3, 8);
    };
    if (usable(f))
        return f;
    QString compact = f;
    compact.remove(' ');
    if (usable(compact))
        return compact;
    return QStringLiteral("dd.MM.yyyy");
}

QString Shell::DateText(const QDate &day) const
{
    return QLocale::c().toString(day, m_dateFormat);
}

QDate Shell::DateFromText(const QString &text) const
{
    return QLocale::c().toDate(text.trimmed().left(10), m_dateFormat);
}
