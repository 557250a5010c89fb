#pragma once

#include "shell/Dialogs.h"
#include "shell/Printing.h"
#include "shell/model/ProgramFolders.h"
#include "shell/StatusLine.h"
#include "shell/Topics.h"
#include "calendar/model/DrawDays.h"
#include "stats/model/AnalysisState.h"
#include "store/DataStore.h"
#include "winnings/model/Prizes.h"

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
// clock, the flags the windows share, the day texts, and the parts of their
// own for the dialogs, the status line and printing.
class Shell : public QObject {
    Q_OBJECT
public:
    // A portable program folder: the data and the program's own files in one.
    explicit Shell(const QString &programDir = QString(), QObject *parent = nullptr);
    explicit Shell(const ProgramFolders &folders, QObject *parent = nullptr);
    ~Shell() override;

    // The data files and the lock; the current directory while the program runs.
    QString dataDir;
    // ZTR.HLP and dealer.txt.
    QString shareDir;
    // The modules loaded on use (ChartModule).
    QString moduleDir;
    // Why there is no data folder, or it could not be made; empty when all is well.
    QString dataFault;
    DataStore store;
    bool &dataChanged;
    bool interruptRequested = false;
    bool setsReloadNeeded = false;
    const PrizeTable prizes;
    AnalysisState analysis;
    quint8 numbersToDraw = 10;

    Clock clock;
    QDateTime now() const { return clock.now(); }
    QDate today() const { return clock.now().date(); }
    const DrawDays &days() const { return m_days; }

    // The message boxes, prompts and file and print dialogs.
    Dialogs &dialogs() { return *m_dialogs; }
    void setDialogs(std::unique_ptr<Dialogs> dialogs);
    StatusLine status;
    Printing printing;

    // The modal date picker; the window layer installs it.
    QDate pickDate(const QDate &start);
    std::function<QDate(const QDate &)> datePicker;
    // Help at a topic (0: the contents): helpRequested, which the window
    // layer's viewer follows.
    void showHelp(int topic);
    // The keys of a tool window: Esc (alone) hides it, F1 opens its topic.
    // True when the key was one of them.
    bool hideOrHelpKey(QWidget *window, const QKeyEvent *key, int topic);
    bool helpAvailable = true;

    // Day texts: the user's short date format with a four-digit year, at most
    // 10 characters, so that every text reads back to the same day.
    QString dateText(const QDate &day) const;
    QDate dateFromText(const QString &text) const;
    QString dateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &format) { m_dateFormat = format; }
    static QString shortDateFormat();

    // The main window, for dialogs' parents.
    QWidget *mainWindow = nullptr;

signals:
    // Help is asked for at `topic` (0: the contents), and help is available.
    void helpRequested(int topic);

private:
    QString m_dateFormat;
    DrawDays m_days;
    std::unique_ptr<Dialogs> m_dialogs;
};
