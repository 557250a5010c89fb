#pragma once

#include <QString>

#include <functional>

// The general error report: a failure outside the program's own checks (an
// exception that escaped an event handler, a file the system would not give),
// shown in a message box with its text.
namespace FailureReport {

void show(const QString &text);

// Where the report goes instead, in tests.
extern std::function<void(const QString &)> sink;

} // namespace FailureReport
