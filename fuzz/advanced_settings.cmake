qm_fuzzer(advanced_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/advanced_settings.cpp DEPS qm_dialogs)
