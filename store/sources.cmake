# Sources of this folder, the bottom of the model: all go to zentaro_core.
target_sources(zentaro_core PRIVATE store/Records.h store/Records.cpp store/DataFiles.h store/DataFiles.cpp store/DataStore.h store/DataStore.cpp store/SafeFile.h store/SafeFile.cpp store/ZtrFormat.h store/ZtrFormat.cpp)
target_sources(zentaro_core PRIVATE store/Log.h store/Log.cpp)
target_sources(zentaro_core PRIVATE store/ImportSorting.h store/ImportSorting.cpp)
