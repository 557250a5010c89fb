# Sources of this folder: model files (model/) go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE winnings/model/Prizes.h winnings/model/Prizes.cpp)
target_sources(zentaro_ui PRIVATE winnings/HitBar.h winnings/HitBar.cpp)
target_sources(zentaro_core PRIVATE winnings/model/WinLines.h winnings/model/WinLines.cpp)
target_sources(zentaro_ui PRIVATE winnings/WinsTable.h winnings/WinsTable.cpp)
target_sources(zentaro_ui PRIVATE winnings/WinSearch.h winnings/WinSearch.cpp)
target_sources(zentaro_core PRIVATE winnings/model/Odds.h winnings/model/Odds.cpp)
target_sources(zentaro_ui PRIVATE winnings/OddsWindow.h winnings/OddsWindow.cpp)
target_sources(zentaro_core PRIVATE winnings/model/BalanceSpread.h winnings/model/BalanceSpread.cpp)
# The simulations of random sets behind the wins tables, and the balance chart.
target_sources(zentaro_ui PRIVATE winnings/SpreadSimulations.h winnings/SpreadSimulations.cpp)
target_sources(zentaro_ui PRIVATE winnings/BalanceChart.h winnings/BalanceChart.cpp)
target_sources(zentaro_charts PRIVATE winnings/BalanceChartWindow.h winnings/BalanceChartWindow.cpp)
# Many sets' balances in one table.
target_sources(zentaro_core PRIVATE winnings/model/SetBalanceRows.h winnings/model/SetBalanceRows.cpp)
target_sources(zentaro_ui PRIVATE winnings/SetBalances.h winnings/SetBalances.cpp)
