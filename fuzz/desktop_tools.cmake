qm_fuzzer(desktop_tools SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktop_tools.cpp DEPS qm_desktop)
