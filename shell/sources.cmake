# What every window uses: the application state and dialogs, fonts, icons,
# list looks, the print layout, the help viewer, the failure report; the
# program's folders, which the model library holds, being QtCore only.
target_sources(zentaro_core PRIVATE shell/model/ProgramFolders.h shell/model/ProgramFolders.cpp)
# A table of cells as a spreadsheet takes it: the CSV file and the clipboard's text.
target_sources(zentaro_core PRIVATE shell/model/SheetTable.h shell/model/SheetTable.cpp)
target_sources(zentaro_ui PRIVATE shell/Shell.h shell/Shell.cpp shell/Topics.h shell/Dialogs.h shell/WidgetDialogs.h shell/WidgetDialogs.cpp)
target_sources(zentaro_ui PRIVATE shell/StatusLine.h shell/StatusLine.cpp shell/Printing.h shell/Printing.cpp)
target_sources(zentaro_ui PRIVATE shell/FailureReport.h shell/FailureReport.cpp)
target_sources(zentaro_ui PRIVATE shell/PrintLayout.h shell/PrintLayout.cpp)
target_sources(zentaro_ui PRIVATE shell/Icons.h shell/Icons.cpp)
target_sources(zentaro_ui PRIVATE shell/Fonts.h shell/Fonts.cpp shell/ListLook.h shell/OnDemand.h shell/ProgramIcon.h shell/ProgramIcon.cpp)
target_sources(zentaro_ui PRIVATE shell/HelpViewer.h shell/HelpViewer.cpp)
# The tool windows' shared keys: Esc hides, F1 opens the help topic.
target_sources(zentaro_ui PRIVATE shell/ToolWindow.h shell/ToolWindow.cpp)
# The fixed layouts of the windows, held as tables of name and rectangle.
target_sources(zentaro_ui PRIVATE shell/Placement.h shell/Placement.cpp)
# The validator of set names, for the prompts of the own sets and the generator.
target_sources(zentaro_ui PRIVATE shell/SetNameValidator.h shell/SetNameValidator.cpp)
# The lock on the data folder, QtCore only like the program's folders.
target_sources(zentaro_core PRIVATE shell/model/FolderLock.h shell/model/FolderLock.cpp)
# A chart saved as a PNG and printed on a page, for the chart windows, and
# the loading of their module.
target_sources(zentaro_ui PRIVATE shell/ChartPage.h shell/ChartPage.cpp shell/ChartModule.h shell/ChartModule.cpp)
# A table window's "Kopiuj" and "Eksportuj CSV...".
target_sources(zentaro_ui PRIVATE shell/TableExport.h shell/TableExport.cpp)
# Text colours kept readable on their background, light or dark.
target_sources(zentaro_ui PRIVATE shell/Contrast.h shell/Contrast.cpp)
