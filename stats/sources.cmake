# Sources of this folder: model files go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE stats/AnalysisState.h stats/Frequency.h stats/Frequency.cpp
    stats/FrequencyStatistics.h stats/FrequencyStatistics.cpp)
target_sources(zentaro_ui PRIVATE stats/StatisticsTable.h stats/StatisticsTable.cpp stats/AnalysisPanel.h stats/AnalysisPanel.cpp
    stats/FrequencyChart.h stats/FrequencyChart.cpp)
