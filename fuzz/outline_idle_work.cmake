qm_fuzzer(outline_idle_work SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/outline_idle_work.cpp DEPS qm_outline_model)
