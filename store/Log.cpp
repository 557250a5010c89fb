/*
 * Holds the one definition behind the header's declaration of lcFiles.
 */
#include "store/Log.h"

Q_LOGGING_CATEGORY(lcFiles, "zentaro.files")
