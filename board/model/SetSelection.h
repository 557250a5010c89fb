#pragma once

#include <QList>
#include <QStringList>

// How the own-sets list selects: the one set clicked, the sets chosen with
// the mouse, or all of them.
enum class SelectionMode { Single = 1, Chosen = 2, All = 3 };

// What the win search needs of the own-sets list: the mode, the current item
// and the selection, in list order.
struct SetSelection {
    SelectionMode mode = SelectionMode::Single;
    int current = -1;     // position of the current item, or -1
    QStringList items;    // item texts in list order
    QList<bool> selected; // per item
};
