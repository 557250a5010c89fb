#pragma once

#include "shell/Topics.h"

#include <QString>

class QLabel;

// The status line at the bottom of the main window: which of its texts it
// shows. The main window's refresh tick puts the text in place.
class StatusLine {
public:
    StatusLine();

    // Shows the text of `index`; an index outside the list is ignored.
    void show(int index);
    int current = Status::AwaitingCommand;
    QString text(int index) const;
    QString text() const { return text(current); }
    // The text of Status::WinsOf, which names what the search goes through.
    void setWinsText(const QString &text);

    // The status line's type: 16 pixels, and a pixel smaller at a time, down
    // to 12, for a text that would not fit the line whole at 16.
    static constexpr int TextPixels = 16;
    static constexpr int SmallestTextPixels = 12;
    // Puts the current text into `label` in the largest of those sizes at which it fits.
    void putInto(QLabel *label) const;

private:
    QString m_texts[Status::ChoosingSpanToAccept + 1];
};
