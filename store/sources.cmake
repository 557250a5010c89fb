# Sources of this folder: model files go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE store/Records.h store/Records.cpp store/DataFiles.h store/DataFiles.cpp store/DataStore.h store/DataStore.cpp store/SafeFile.h store/SafeFile.cpp store/ZtrFormat.h store/ZtrFormat.cpp)
target_sources(zentaro_core PRIVATE store/Log.h store/Log.cpp)
