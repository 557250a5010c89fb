#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QValidator;
class QWidget;

// The modal questions and messages of the program. The windows ask them
// here; the program shows them as boxes, prompts and file dialogs
// (WidgetDialogs), the tests answer them from queues.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A box's text is cut at 255 characters, as the boxes always did.
    static constexpr int MaxMessage = 255;

    // The error box "UWAGA !", with the alert sound.
    void showError(const QString &text) { error(text.left(MaxMessage)); }
    // The error box for a file that could not be written: the fixed first
    // line, then the file and the reason.
    static QString writeErrorText(const QString &file, const QString &reason)
    {
        QString text = QStringLiteral("Błąd zapisu danych lub plik zabezpieczony przed zapisem!");
        if (!file.isEmpty())
            text += QStringLiteral("\nPlik: ") + file;
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        return text;
    }
    void showWriteError(const QString &file, const QString &reason)
    {
        showError(writeErrorText(file, reason));
    }
    // An information box (plain text), e.g. the summary of an import.
    void showInfo(const QString &text) { info(text); }
    // The question box "POTWIERDZENIE"; true for OK.
    bool askConfirm(const QString &text) { return confirm(text.left(MaxMessage)); }
    // The general error report: a failure outside the program's own checks,
    // shown with its text (the platform's message).
    virtual void reportFailure(const QString &text) = 0;
    // A modal text prompt; no value when cancelled. The first time the
    // validator refuses what the user types, `refusalText` tells why under
    // the prompt's label.
    virtual std::optional<QString> prompt(const QString &title, const QString &label, const QString &initial,
                                          QValidator *validator = nullptr,
                                          const QString &refusalText = QString()) = 0;
    // File dialogs opened in `dir`; an empty name when cancelled.
    virtual QString openFileName(const QString &title, const QString &filter, const QString &dir) = 0;
    virtual QString saveFileName(const QString &title, const QString &filter, const QString &dir) = 0;
    // A folder dialog opened in `dir`; an empty name when cancelled.
    virtual QString existingFolder(const QString &title, const QString &dir) = 0;
    // The date picker, through `picker` (the window layer's) when there is one.
    virtual QDate pickDate(const QDate &start, const std::function<QDate(const QDate &)> &picker) = 0;
    // The printer setup dialog.
    virtual void setUpPrinter(QPrinter *printer, QWidget *parent) = 0;
    // Help was opened at `topic`.
    virtual void helpOpened(int topic) { Q_UNUSED(topic); }
    // False where nothing is shown and the answers come from elsewhere.
    virtual bool interactive() const { return true; }

protected:
    virtual void error(const QString &text) = 0;
    virtual void info(const QString &text) = 0;
    virtual bool confirm(const QString &text) = 0;
};
