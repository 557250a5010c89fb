#include "shell/WidgetDialogs.h"

#include "shell/FailureReport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

void WidgetDialogs::error(const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("UWAGA !"), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void WidgetDialogs::info(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("INFORMACJA"), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool WidgetDialogs::confirm(const QString &text)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("POTWIERDZENIE"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Ok;
}

void WidgetDialogs::reportFailure(const QString &text)
{
    FailureReport::show(text);
}

std::optional<QString> WidgetDialogs::prompt(const QString &title, const QString &label,
                                             const QString &initial, QValidator *validator,
                                             const QString &refusalText)
{
    QInputDialog dlg(m_parent);
    dlg.setWindowTitle(title);
    dlg.setLabelText(label);
    dlg.setTextValue(initial);
    dlg.setInputMode(QInputDialog::TextInput);
    if (validator) {
        if (QLineEdit *edit = dlg.findChild<QLineEdit *>()) {
            edit->setValidator(validator);
            // A refused key would otherwise do nothing at all.
            if (!refusalText.isEmpty())
                QObject::connect(edit, &QLineEdit::inputRejected, &dlg, [&dlg, label, refusalText] {
                    dlg.setLabelText(label + QLatin1Char('\n') + refusalText);
                });
        }
    }
    // The frame shows the title beside the window's icon and buttons; a prompt
    // only as wide as its field cut it ("Zmian... stawu"). The title bar's
    // type is the window manager's: bold in the program's font stands for it.
    QFont titleFont = dlg.font();
    titleFont.setBold(true);
    const int titleBar = dlg.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dlg);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(title) + 5 * titleBar;
    // The prompt's layout sets the dialog's least width from its controls: the field takes the width.
    if (QLineEdit *edit = dlg.findChild<QLineEdit *>()) {
        const QMargins m = dlg.layout() ? dlg.layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(std::max(edit->minimumSizeHint().width(), titleWidth - m.left() - m.right()));
    }
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString WidgetDialogs::openFileName(const QString &title, const QString &filter, const QString &dir)
{
    return QFileDialog::getOpenFileName(m_parent, title, dir, filter);
}

QString WidgetDialogs::saveFileName(const QString &title, const QString &filter, const QString &dir)
{
    return QFileDialog::getSaveFileName(m_parent, title, dir, filter);
}

QString WidgetDialogs::existingFolder(const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(m_parent, title, dir);
}

QDate WidgetDialogs::pickDate(const QDate &start, const std::function<QDate(const QDate &)> &picker)
{
    return picker ? picker(start) : start;
}

void WidgetDialogs::setUpPrinter(QPrinter *printer, QWidget *parent)
{
    QPrintDialog dlg(printer, parent ? parent : m_parent);
    dlg.setWindowTitle(QStringLiteral("Ustawienia drukarki"));
    // The dialog only chooses the printer here; the printouts come later.
    if (auto *box = dlg.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dlg.exec();
}
