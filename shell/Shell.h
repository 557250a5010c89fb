#pragma once

#include "shell/PrintLayout.h"
#include "shell/Topics.h"
#include "calendar/DrawDays.h"
#include "stats/AnalysisState.h"
#include "store/DataStore.h"
#include "winnings/Prizes.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QValidator;
class QWidget;

// The time the program works with: the real clock, or a fixed moment in tests.
class Clock {
public:
    QDateTime now() const { return m_fixed.isValid() ? m_fixed : QDateTime::currentDateTime(); }
    void setFixed(const QDateTime &moment) { m_fixed = moment; }

private:
    QDateTime m_fixed;
};

class QKeyEvent;
class QWidget;

// Application-wide values and services handed to every window: the data, the
// clock, the status line, the message boxes, prompts and file and print dialogs.
// In scripted mode (tests) no dialog is shown: answers come from queues and
// what would have been shown is recorded.
class Shell : public QObject {
    Q_OBJECT
public:
    explicit Shell(const QString &programDir = QString(), QObject *parent = nullptr);
    ~Shell() override;

    QString ProgramDir;
    DataStore store;
    bool &DataChanged;
    bool InterruptRequested = false;
    bool SetsReloadNeeded = false;
    int currentStatus = Status::AwaitingCommand;
    const PrizeTable prizes;
    AnalysisState analysis;
    quint8 NumbersToDraw = 10;

    Clock clock;
    QDateTime now() const { return clock.now(); }
    QDate today() const { return clock.now().date(); }
    const DrawDays &days() const { return m_days; }

    // Status line.
    void ShowStatus(int index);
    QString StatusText(int index) const;
    // The text of Status::WinsOf, which names what the search goes through.
    void SetWinsStatusText(const QString &text);

    // Message boxes.
    void ShowError(const QString &text);
    // An information box (plain text), e.g. the summary of an import.
    void ShowInfo(const QString &text);
    bool AskConfirm(const QString &text);
    // The general error report: a failure outside the program's own checks,
    // shown with its text (the platform's message).
    void ReportFailure(const QString &text);
    // A modal text prompt; no value when cancelled. The first time the
    // validator refuses what the user types, `refusalText` tells why under
    // the prompt's label.
    std::optional<QString> Prompt(const QString &title, const QString &label,
                                  const QString &initial, QValidator *validator = nullptr,
                                  const QString &refusalText = QString());
    QString OpenFileName(const QString &title, const QString &filter);
    QString SaveFileName(const QString &title, const QString &filter);
    // The modal date picker; the window layer installs it.
    QDate PickDate(const QDate &start);
    std::function<QDate(const QDate &)> datePicker;
    // Help at a topic (0: the contents); the window layer installs the viewer.
    void ShowHelp(int topic);
    // The keys of a tool window: Esc (alone) hides it, F1 opens its topic.
    // True when the key was one of them.
    bool HideOrHelpKey(QWidget *window, const QKeyEvent *key, int topic);
    std::function<void(int)> helpViewer;
    bool helpAvailable = true;

    // The printer chosen with "Ustaw druk...", used by every printout.
    QPrinter *printer();
    void PrinterSetup(QWidget *parent);
    // Prints the layout made for the printer's page, as one job titled jobTitle,
    // through the printer or to printToPdf when that is set. False when the job
    // failed; the caller says so.
    bool Print(const QString &jobTitle, const std::function<PrintLayout(QPrinter *)> &layoutFor);

    // Day texts: the user's short date format with a four-digit year, at most
    // 10 characters, so that every text reads back to the same day.
    QString DateText(const QDate &day) const;
    QDate DateFromText(const QString &text) const;
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &format) { m_dateFormat = format; }
    static QString ShortDateFormat();

    // The main window, for dialogs' parents.
    QWidget *mainWindow = nullptr;

    // ---- scripted mode ----
    bool scripted = false;
    QStringList errorsShown;
    QStringList failuresReported;
    QStringList infosShown;
    QStringList questionsAsked;
    QList<bool> confirmAnswers;                  // empty: Cancel
    QList<std::optional<QString>> promptAnswers; // empty: cancelled
    QStringList promptsShown;                    // title + "|" + label + "|" + initial
    QList<QDate> dateAnswers;                    // empty: the start day
    QStringList fileAnswers;                     // empty: cancelled
    QList<int> helpShown;
    QString printToPdf;

signals:
    void statusChanged(int index);

private:
    QString m_statusTexts[14];
    QString m_dateFormat;
    DrawDays m_days;
    // A printer whose job could not start stays "active" in Qt and refuses
    // every later change of printer or file: it is replaced by a fresh one
    // with the same settings.
    void replaceFailedPrinter();

    std::unique_ptr<QPrinter> m_printer;
};
