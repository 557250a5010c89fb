// The floor of the start-up: a bare window of the given size with a menu bar,
// ended the same way, after its first paint.
#include "bench/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QMainWindow w;
    w.setFixedSize(atoi(argv[1]), atoi(argv[2]));
    for (const char *title : {"&Plik", "&Edycja", "&Widok", "&Narzędzia", "&Okno", "Pomo&c"}) {
        QMenu *m = w.menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 1; i <= 6; ++i)
            m->addAction(QStringLiteral("Polecenie %1").arg(i));
    }
    quitAfterFirstPaint(&w);
    w.show();
    const int rc = app.exec();
    reportPeakMemory();
    return rc;
}
