#pragma once

#include <QList>
#include <QStringList>

// What the win search needs of the own-sets list: the mode, the current item
// and the selection, in list order.
struct SetSelection {
    int mode = 1;         // 1 single, 2 chosen, 3 all
    int current = -1;     // position of the current item, or -1
    QStringList items;    // item texts in list order
    QList<bool> selected; // per item
};
