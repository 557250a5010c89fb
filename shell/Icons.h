#pragma once

#include <QIcon>

// Small tool-bar pictures of our own, drawn in code.
namespace Icons {
QIcon NewData();
QIcon saveResults();
QIcon SaveSet();
QIcon Statistics();
QIcon Draw();
QIcon Search();
QIcon Calendar();
QIcon Exit();
QIcon Ok();
QIcon Cancel();
QIcon Discard();
} // namespace Icons
