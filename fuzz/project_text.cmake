qm_fuzzer(project_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/project_text.cpp DEPS qm_projects)
