qm_fuzzer(project_legacy_config SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/project_legacy_config.cpp DEPS qm_projects)
