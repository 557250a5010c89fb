#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// The program's icon, drawn in code: the 80-number board, 8 rows of 10, with
// the 20 numbers of one draw lit. The same drawing serves the windows and the
// icons the installation puts in place (made at build time).
QImage programIconImage(int size = 32);
QPixmap programIconPixmap(int size = 32);
QIcon programIcon();
// The same drawing as an SVG document, 256 units square.
QByteArray programIconSvg();
