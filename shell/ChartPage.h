#pragma once

#include "shell/PrintLayout.h"

#include <QList>
#include <QPicture>
#include <QSize>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QVBoxLayout;
class QWidget;
class Shell;

// What the chart windows share: a chart saved as the user sees it, and a
// chart printed on one page under its title and heading.

// Asks for a file name ("Obraz PNG (*.png)", ".png" added where the name has
// no suffix) and writes `picture` at its shown size as a PNG, replaced whole
// through the safe write; a file that cannot be written gets the write error.
void savePictureAsPng(Shell &shell, QWidget *picture);

// The part of a chart window that the image and the printout show: white,
// its heading lines and chart stacked in `layout` (returned through it).
QWidget *chartPicture(QWidget *parent, const QString &objectName, QVBoxLayout **layout);

// What a chart says to a screen reader in place of its picture: the
// `heading` lines (the verdict among them), then the table of its bars,
// one line "number: value" for each of the numbers 1..80 of `values`
// (indexed by number, `values[0]` unused), under `valueTitle`.
QString chartTextAlternative(const QStringList &heading, const QString &valueTitle,
                             const QList<qreal> &values);

// The chart as it is on screen, recorded as lines and text, to be printed
// at any size away from the windows' thread; a chart view gives its scene
// alone, any other widget itself with its children.
QPicture recordedChart(QWidget *chart);

// One page, `pageWidth` by `pageHeight` printer pixels, fonts measured on
// `metrics`: `title` centred, the `heading` lines under it, then the chart
// `recorded` at `chartSize` (its shape on screen), in the page's width.
// The fonts get smaller on a page too narrow for a line. The job is titled
// `jobTitle`.
PrintLayout chartPageLayout(QPaintDevice *metrics, int pageWidth, int pageHeight, const QString &jobTitle,
                            const QString &title, const QStringList &heading, const QSize &chartSize,
                            const QPicture &recorded);
