#pragma once

#include "shell/Dialogs.h"

// The dialogs as the user sees them: message boxes, prompts, file and print
// dialogs over the main window.
class WidgetDialogs : public Dialogs {
public:
    // `parent` is where the main window will be, once there is one.
    explicit WidgetDialogs(QWidget *const &parent) : m_parent(parent) {}

    void reportFailure(const QString &text) override;
    std::optional<QString> prompt(const QString &title, const QString &label, const QString &initial,
                                  QValidator *validator, const QString &refusalText) override;
    QString openFileName(const QString &title, const QString &filter, const QString &dir) override;
    QString saveFileName(const QString &title, const QString &filter, const QString &dir) override;
    QString existingFolder(const QString &title, const QString &dir) override;
    QDate pickDate(const QDate &start, const std::function<QDate(const QDate &)> &picker) override;
    void setUpPrinter(QPrinter *printer, QWidget *parent) override;

protected:
    void error(const QString &text) override;
    void info(const QString &text) override;
    bool confirm(const QString &text) override;

private:
    QWidget *const &m_parent;
};
