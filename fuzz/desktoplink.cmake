qm_fuzzer(desktoplink SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/desktoplink.cpp DEPS qm_foundation)
