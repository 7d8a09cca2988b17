qm_fuzzer(outline_project SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/outline_project.cpp DEPS qm_outline_model)
