# Sources of this folder: model files (model/) go to zentaro_core, windows to zentaro_ui.
target_sources(zentaro_core PRIVATE calendar/model/DrawDays.h calendar/model/DrawDays.cpp)
target_sources(zentaro_ui PRIVATE calendar/DayView.h calendar/DayView.cpp)
target_sources(zentaro_ui PRIVATE calendar/MonthCalendar.h calendar/MonthCalendar.cpp)
target_sources(zentaro_ui PRIVATE calendar/DatePicker.h calendar/DatePicker.cpp)
target_sources(zentaro_ui PRIVATE calendar/MissingResults.h calendar/MissingResults.cpp)
