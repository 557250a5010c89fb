#pragma once

#include <QtGlobal>

class Shell;

// The chart windows, with Qt Charts that only they use, are in a module of
// their own, loaded the first time a chart is opened: the start needs none of
// it. The module takes what else it needs from the program itself, which
// exports its symbols for it, so there is one copy of every global.
namespace ChartModule {

// The module's file, in the program's module folder (Shell::moduleDir).
inline constexpr const char *FileName = "zentaro-charts.so";

// The module's function `name`, the module loaded at the first call. Null,
// once the user has been told that the chart cannot be opened, when the
// module cannot be loaded (missing, or not this program's); a later call
// tries again.
QFunctionPointer function(Shell &shell, const char *name);

// The same, as the function type of its declaration.
template<class Function>
Function *find(Shell &shell, const char *name)
{
    return reinterpret_cast<Function *>(function(shell, name));
}

} // namespace ChartModule
