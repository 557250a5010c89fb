#include "shell/SetNameValidator.h"

#include "store/DataFiles.h"

// Only characters the sets file can hold; a longer name is taken and cut to
// its first 20 characters when it is stored.
QValidator::State SetNameValidator::validate(QString &input, int &) const
{
    return DataFiles::fitsWindows1250(input) ? Acceptable : Invalid;
}
