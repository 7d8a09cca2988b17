qm_fuzzer(editor_commands SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_commands.cpp DEPS qm_dialogs)
