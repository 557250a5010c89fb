#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Ends the event loop once the window has been painted for the first time.
class FirstPaintQuit : public QObject {
public:
    explicit FirstPaintQuit(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (!m_done && e->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_done = true;
            // After this paint event has been handled and flushed: the
            // parent times the start-up to this line, so that what the
            // process does to end is not counted as starting.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("painted\n", stderr);
                std::fflush(stderr);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

inline void quitAfterFirstPaint(QWidget *window)
{
    qApp->installEventFilter(new FirstPaintQuit(window));
}

// The peak resident size of this process in kB, on stderr: a parent's rusage
// would also count what its own copy held before the program was started.
inline void reportPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::fprintf(stderr, "peak %s\n", line.mid(6).trimmed().constData());
}
