#pragma once

// The logging category of the files read and written through the store: each
// failure is logged with the system's reason, so that a "cannot be written"
// box can be traced to a full disk or a permission.
// Silenced by QT_LOGGING_RULES="zentaro.files=false".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcFiles)
