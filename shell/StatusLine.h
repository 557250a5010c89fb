#pragma once

#include "shell/Topics.h"

#include <QString>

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

private:
    QString m_texts[Status::ChoosingSpanToAccept + 1];
};
