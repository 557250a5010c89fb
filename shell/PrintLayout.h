#pragma once

#include <QFont>
#include <QList>
#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPaintDevice;
class QPainter;
class QPrinter;

// A printout computed before it is drawn: texts placed by their top-left
// corner, lines, pictures placed in a box, and page breaks, in device units
// of the printer. Tests check the layout; the same layout goes to a printer
// or a PDF. It holds values only, never a widget, so that it can be made
// and drawn away from the windows' thread.
struct PrintItem {
    enum Kind { Text, Line, Drawing, NewPage };
    Kind kind = Text;
    QFont font;
    QPoint at; // text: top-left corner; line: start
    QPoint to; // line: end
    QString text;
    QRect box;        // drawing: where it goes
    QPicture picture; // drawing: what was painted on a `recorded`-sized surface
    QSize recorded;
};

struct PrintLayout {
    QString title; // the print job's title
    QList<PrintItem> items;

    void text(const QFont &font, int x, int y, const QString &text);
    void line(int x1, int y1, int x2, int y2);
    // A picture painted at `recordedSize` (a chart), scaled into `box`.
    void drawing(const QRect &box, const QPicture &picture, const QSize &recordedSize);
    void newPage();
    int pageCount() const;
    // Puts "Strona <n> z <pages>" on every page, in `font`, ending at x = `right`,
    // its top at `y`: a sheet that comes apart from the others still tells
    // where it belongs. Called once the layout is complete.
    void numberPages(QPaintDevice *metrics, const QFont &font, int right, int y);
};

// Font metrics as the printer sees them.
int textHeight(QPaintDevice *device, const QFont &font);
int textWidth(QPaintDevice *device, const QFont &font, const QString &text);
// Gives `font` the largest point size from `largest` down to `smallest` at
// which `fits` holds, or `smallest` when none does; true when one did. A
// printout shrinks its text so that no line runs off the page or over the next.
bool shrinkToFit(QFont &font, int largest, int smallest, const std::function<bool()> &fits);
// Rounds half to even, as every computed position does.
int roundHalfEven(double value);

enum class PrintOutcome { Printed, Stopped, Failed };

// Draws the layout on the printer as one job. `goOn` is asked after each
// page with the count of pages done; when it says no, the job is aborted
// (Stopped). Failed when the job could not be started.
PrintOutcome printOut(QPrinter *printer, const PrintLayout &layout,
                      const std::function<bool(int)> &goOn = {});
