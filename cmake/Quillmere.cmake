# Shared build rules: every subsystem is one static library built from the sources in its folder,
# with one GoogleTest binary mirroring it under tests/.

find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_program(QM_WX_CONFIG NAMES wx-config REQUIRED)
execute_process(COMMAND ${QM_WX_CONFIG} --cxxflags
  OUTPUT_VARIABLE _qm_wx_cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# Without the web view: only the web engine module (src/desktop/webengine) links it, through
# qm_wx_webview, so that the program does not load the engine's libraries at start-up.
execute_process(COMMAND ${QM_WX_CONFIG} --libs std,aui,propgrid,richtext,qa,net,xml,html,adv,core,base
  OUTPUT_VARIABLE _qm_wx_libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${QM_WX_CONFIG} --libs webview,core,base
  OUTPUT_VARIABLE _qm_wx_webview_libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(_qm_wx_cxxflags UNIX_COMMAND "${_qm_wx_cxxflags}")
separate_arguments(_qm_wx_libs UNIX_COMMAND "${_qm_wx_libs}")
separate_arguments(_qm_wx_webview_libs UNIX_COMMAND "${_qm_wx_webview_libs}")

add_library(qm_wx INTERFACE)
target_compile_options(qm_wx INTERFACE ${_qm_wx_cxxflags})
target_link_libraries(qm_wx INTERFACE ${_qm_wx_libs})
add_library(qm_wx_webview INTERFACE)
target_link_libraries(qm_wx_webview INTERFACE ${_qm_wx_webview_libs})

set(QM_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/src)

function(qm_common_options target)
  target_include_directories(${target} PUBLIC ${QM_SOURCE_ROOT})
  target_link_libraries(${target} PUBLIC qm_wx)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
  if(QM_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unity batch includes the other sources of the batch, so GCC takes a test fixture of one file's
    # anonymous namespace for a type from a header; the warning says nothing true in that case.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(QM_PCH AND TARGET qm_pch AND NOT "${target}" STREQUAL "qm_pch")
    target_precompile_headers(${target} REUSE_FROM qm_pch)
  endif()
endfunction()

# Removes from the list variable <var> the files of nested subsystem folders (outline/model inside
# outline): each has a CMakeLists.txt and builds its own library or test binary.
function(qm_drop_nested_subsystems var)
  set(_files ${${var}})
  file(GLOB_RECURSE _nested LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n IN LISTS _nested)
    get_filename_component(_dir ${n} DIRECTORY)
    list(FILTER _files EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/")
  endforeach()
  set(${var} ${_files} PARENT_SCOPE)
endfunction()

# qm_library(<target> [DEPS <targets>...] [LIBS <libraries>...])
# Takes every .cpp below the calling folder, so adding a file needs no edit here.
function(qm_library target)
  cmake_parse_arguments(QL "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  qm_drop_nested_subsystems(_sources)
  add_library(${target} STATIC ${_sources})
  qm_common_options(${target})
  target_link_libraries(${target} PUBLIC ${QL_DEPS} ${QL_LIBS})
endfunction()

# Test code (fixtures, GoogleTest's assertions, the seed replays) is compiled without optimisation: it is
# more than half of what a cold build compiles and optimising it costs a third of that, while the code it
# tests is the libraries' own, optimised as the program ships it. A fuzzing build keeps its optimisation.
function(qm_test_code_options target)
  if(NOT QM_FUZZ)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
  endif()
endfunction()

# qm_test(<target> [DEPS <targets>...])
# One binary per subsystem; CTest runs it as one entry so that no display is needed at build time.
function(qm_test target)
  cmake_parse_arguments(QT "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  qm_drop_nested_subsystems(_sources)
  add_executable(${target} ${_sources})
  qm_common_options(${target})
  qm_test_code_options(${target})
  target_link_libraries(${target} PRIVATE qm_test_support ${QT_DEPS})
  # Each binary gets a display of its own, so binaries running in parallel cannot disturb each other.
  add_test(NAME ${target}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-display $<TARGET_FILE:${target}> --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QM_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
    TIMEOUT 600)
endfunction()
