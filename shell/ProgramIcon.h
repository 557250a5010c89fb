#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, drawn in code: the 80-number board, 8 rows of 10, with
// the 20 numbers of one draw lit.
QPixmap ProgramIconPixmap(int size = 32);
QIcon ProgramIcon();
