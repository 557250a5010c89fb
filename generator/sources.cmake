# Sources of this folder: model files (model/) go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE generator/model/Classes.h generator/model/Classes.cpp)
target_sources(zentaro_ui PRIVATE generator/Shape.h generator/Shape.cpp
    generator/DrawParameters.h generator/DrawParameters.cpp generator/DrawnNumbers.h generator/DrawnNumbers.cpp
    generator/DrawCommands.h generator/DrawCommands.cpp)
