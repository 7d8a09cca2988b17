qm_fuzzer(textscrap_import SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textscrap_import.cpp DEPS qm_richtext)
