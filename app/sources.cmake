# Sources of this folder: model files go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_ui PRIVATE app/Shell.h app/Shell.cpp)
target_sources(zentaro_ui PRIVATE app/PrintLayout.h app/PrintLayout.cpp)
target_sources(zentaro_ui PRIVATE app/ListLook.h app/ProgramIcon.h app/ProgramIcon.cpp)
target_sources(zentaro_ui PRIVATE app/O_prog.h app/O_prog.cpp app/Uwagi.h app/Uwagi.cpp app/Lista_d.h app/Lista_d.cpp)
target_sources(zentaro_ui PRIVATE app/HelpViewer.h app/HelpViewer.cpp)
