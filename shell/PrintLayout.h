#pragma once

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QPaintDevice;
class QPainter;
class QPrinter;

// A printout computed before it is drawn: texts placed by their top-left
// corner, lines, drawings placed in a box, and page breaks, in device units
// of the printer. Tests check the layout; the same layout goes to a printer
// or a PDF.
struct PrintItem {
    enum Kind { Text, Line, Drawing, NewPage };
    Kind kind = Text;
    QFont font;
    QPoint at; // text: top-left corner; line: start
    QPoint to; // line: end
    QString text;
    QRect box; // drawing: where it goes
    std::function<void(QPainter &, const QRect &)> draw;
};

struct PrintLayout {
    QString title; // the print job's title
    QList<PrintItem> items;

    void text(const QFont &font, int x, int y, const QString &text);
    void line(int x1, int y1, int x2, int y2);
    // A picture drawn by `draw` into `box` (a chart), the painter's state kept around it.
    void drawing(const QRect &box, std::function<void(QPainter &, const QRect &)> draw);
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

// Draws the layout on the printer as one job. False, with the reason, when the
// job could not be started.
bool printOut(QPrinter *printer, const PrintLayout &layout, QString *error = nullptr);
// Draws the layout's items through an open painter (used by printOut).
void drawLayout(QPainter &painter, QPrinter *printer, const PrintLayout &layout);
