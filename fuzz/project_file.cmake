qm_fuzzer(project_file SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/project_file.cpp DEPS qm_projects)
