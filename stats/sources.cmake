# Sources of this folder: model files (model/) go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE stats/model/AnalysisState.h stats/model/Frequency.h stats/model/Frequency.cpp
    stats/model/FrequencyStatistics.h stats/model/FrequencyStatistics.cpp stats/model/Binomial.h
    stats/model/Binomial.cpp stats/model/Pairs.h stats/model/Pairs.cpp)
target_sources(zentaro_ui PRIVATE stats/StatisticsTable.h stats/StatisticsTable.cpp stats/AnalysisPanel.h stats/AnalysisPanel.cpp
    stats/FrequencyChart.h stats/FrequencyChart.cpp stats/PairComputation.h stats/PairComputation.cpp
    stats/PairsView.h stats/PairsView.cpp)
# The frequency chart's window, in the chart module.
target_sources(zentaro_charts PRIVATE stats/FrequencyChartWindow.h stats/FrequencyChartWindow.cpp)
