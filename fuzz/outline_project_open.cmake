qm_fuzzer(outline_project_open SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/outline_project_open.cpp DEPS qm_outline_model)
