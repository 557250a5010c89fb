// The floor of the start-up: a bare window of the given size with a menu bar,
// ended the same way, after its first paint. With a third argument "stay" it
// runs on until it is ended, as the floor of the idle cost and of a start
// watched from outside.
#include "bench/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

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
    if (argc < 4 || std::strcmp(argv[3], "stay") != 0)
        quitAfterFirstPaint(&w);
    w.show();
    const int rc = app.exec();
    reportPeakMemory();
    return rc;
}
