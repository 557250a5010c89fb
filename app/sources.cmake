# Sources of this folder: model files go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_ui PRIVATE app/Shell.h app/Shell.cpp)
target_sources(zentaro_ui PRIVATE app/PrintLayout.h app/PrintLayout.cpp)
target_sources(zentaro_ui PRIVATE app/Icons.h app/Icons.cpp)
target_sources(zentaro_ui PRIVATE app/Toto1.h app/Toto1.cpp)
target_sources(zentaro_ui PRIVATE app/Program.h app/Program.cpp)
target_sources(zentaro_ui PRIVATE app/ImportExport.h app/ImportExport.cpp)
