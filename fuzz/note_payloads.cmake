qm_fuzzer(note_payloads SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/note_payloads.cpp DEPS qm_projects)
