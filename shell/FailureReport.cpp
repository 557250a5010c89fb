#include "shell/FailureReport.h"

#include <QApplication>
#include <QMessageBox>

namespace FailureReport {

std::function<void(const QString &)> sink;

void show(const QString &text)
{
    if (sink) {
        sink(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentaro"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace FailureReport
