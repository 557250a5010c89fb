#pragma once

#include <QIcon>

// Small tool-bar pictures of our own, drawn in code.
namespace Icons {
QIcon newData();
QIcon saveResults();
QIcon saveSet();
QIcon statistics();
QIcon draw();
QIcon search();
QIcon calendar();
QIcon exit();
QIcon ok();
QIcon cancel();
QIcon discard();
} // namespace Icons
