#include "board/SetNameValidator.h"

#include "store/DataFiles.h"

QValidator::State SetNameValidator::validate(QString &input, int &) const
{
    if (input.size() > DataFiles::MaxNameLength || !DataFiles::fitsWindows1250(input))
        return Invalid;
    return Acceptable;
}
