# Sources of this folder: model files go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE winnings/Prizes.h winnings/Prizes.cpp)
target_sources(zentaro_ui PRIVATE winnings/HitDisplay.h winnings/HitDisplay.cpp)
target_sources(zentaro_core PRIVATE winnings/WinLines.h winnings/WinLines.cpp)
target_sources(zentaro_ui PRIVATE winnings/WinsTable.h winnings/WinsTable.cpp)
target_sources(zentaro_ui PRIVATE winnings/WinSearch.h winnings/WinSearch.cpp)
target_sources(zentaro_core PRIVATE winnings/Odds.h winnings/Odds.cpp)
target_sources(zentaro_ui PRIVATE winnings/OddsWindow.h winnings/OddsWindow.cpp)
