# Helpers that every folder uses to declare its parts.
#
# Every library and executable lists its source files by name, never by a
# pattern, so that a file added or removed shows in the CMakeLists.txt (or
# the .cmake helper) that builds it. Only folders (arcade_add_subfolders) and
# the asset sources a program's data is generated from (Assets.cmake) are
# found by pattern.

# Adds every direct subfolder of the current folder that has a CMakeLists.txt,
# in the order of their names. The pattern is matched again at every build
# (CONFIGURE_DEPENDS), so a folder that gains or loses its CMakeLists.txt
# makes the build configure the tree again by itself.
function(arcade_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(children "")
  foreach(found ${lists})
    get_filename_component(child ${found} DIRECTORY)
    list(APPEND children ${child})
  endforeach()
  list(SORT children)
  foreach(child ${children})
    add_subdirectory(${child})
  endforeach()
endfunction()

# arcade_public_headers(TARGET PUBLIC|INTERFACE HEADER...): the code that
# links TARGET sees only the named headers (paths from the current folder, or
# whole paths), through a folder of links to them in the build tree,
# TARGET_headers. A library whose headers share a folder with code above it
# (brumbly's drawing layer beside its shell, a program's variant beside its
# game) exports that folder instead of its source folder, so that an include
# of a header from above fails to compile. The library's own sources still
# find the headers beside them.
function(arcade_public_headers target scope)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  foreach(header ${ARGN})
    get_filename_component(path ${header} ABSOLUTE)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "arcade_public_headers(${target}): no ${path}")
    endif()
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${path} ${dir}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${dir})
endfunction()

# arcade_backend(TARGET sdl|headless): the platform backend an executable
# links. Libraries above the platform link only its interface (`platform`);
# the executable's choice decides which backend that brings. Without a
# choice an executable gets the window backend (sdl).
function(arcade_backend target backend)
  if(NOT backend STREQUAL "sdl" AND NOT backend STREQUAL "headless")
    message(FATAL_ERROR "arcade_backend(${target}): sdl or headless, not '${backend}'")
  endif()
  set_target_properties(${target} PROPERTIES ARCADE_BACKEND ${backend})
  target_link_libraries(${target} PRIVATE platform)
endfunction()

# arcade_add_test(NAME name SOURCES ... LIBS ... [BACKEND sdl|headless]
#                 [ENV var=value ...] [WORKING_DIRECTORY dir] [DATA program]
#                 [RUNS program ...] [COST seconds])
# A GoogleTest executable registered with ctest. Its label is the name of the
# folder under tests/ that declares it; its backend is headless unless told.
# A test that reads a program's generated data names the program as DATA: the
# data is built first, and PROGRAM_DATA_DIR (the program's name in capitals)
# holds its folder. A test that starts programs' own executables names them
# as RUNS: each is built with its data first, PROGRAM_PROGRAM holds its
# executable and PROGRAM_RUN_DIR its run folder, and the test links
# tests/support/program_run. A long test gives COST, about its seconds in the
# sanitizer tree: ctest starts the costliest tests first, so that a few cores finish
# together even before it has timed a run of its own (it then keeps its
# figures in Testing/Temporary/CTestCostData.txt). An argument it does not
# know stops the configure.
function(arcade_add_test)
  cmake_parse_arguments(T "" "NAME;BACKEND;WORKING_DIRECTORY;DATA;COST" "SOURCES;LIBS;ENV;RUNS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "arcade_add_test(${T_NAME}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_BACKEND)
    set(T_BACKEND headless)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  arcade_test_unity(${T_NAME} ${T_SOURCES})
  arcade_backend(${T_NAME} ${T_BACKEND})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  arcade_test_label(label)
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${label}" ENVIRONMENT "${T_ENV}")
  if(T_COST)
    set_tests_properties(${T_NAME} PROPERTIES COST ${T_COST})
  endif()
  if(T_DATA)
    string(TOUPPER ${T_DATA} upper)
    target_compile_definitions(${T_NAME} PRIVATE ${upper}_DATA_DIR="${ARCADE_RUN_DIR}/${T_DATA}/data")
    add_dependencies(${T_NAME} ${T_DATA}_data)
  endif()
  if(T_RUNS)
    target_link_libraries(${T_NAME} PRIVATE program_run_support)
  endif()
  foreach(program ${T_RUNS})
    string(TOUPPER ${program} upper)
    target_compile_definitions(${T_NAME} PRIVATE
      ${upper}_PROGRAM="$<TARGET_FILE:${program}>" ${upper}_RUN_DIR="${ARCADE_RUN_DIR}/${program}")
    add_dependencies(${T_NAME} ${program} ${program}_data)
  endforeach()
endfunction()

# arcade_program_smoke(PROGRAM SOURCES ... LIBS ...): PROGRAM_program_smoke,
# the whole program on the window backend under SDL's offscreen video and
# dummy audio drivers, in its run folder with its generated data. The
# software GL driver leaves a small allocation behind in a library it has
# already unloaded at exit, which no suppression by name can match: no leak
# check here.
function(arcade_program_smoke program)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  arcade_add_test(NAME ${program}_program_smoke BACKEND sdl
    SOURCES ${P_SOURCES}
    LIBS ${P_LIBS}
    ENV SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    WORKING_DIRECTORY ${ARCADE_RUN_DIR}/${program})
  add_dependencies(${program}_program_smoke ${program}_data)
endfunction()

# arcade_play2d_bot(PROGRAM SOURCES...): PROGRAM_bot, the player that a 2D
# program's play tests and its SDL play-through share, on tests/support/play2d.
function(arcade_play2d_bot program)
  add_library(${program}_bot STATIC ${ARGN})
  target_link_libraries(${program}_bot PUBLIC ${program}_game play2d_support)
  target_include_directories(${program}_bot PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# arcade_sdl_play(PROGRAM SOURCES ... LIBS ...): a 2D program's play-through
# PROGRAM_sdl_play on the window backend (tests/support/play2d sdl_play.h),
# and its smoke test PROGRAM_sdl_smoke: 300 frames in the program's run folder
# under SDL's offscreen video and dummy audio drivers, then Escape; the exit
# code must be 0.
function(arcade_sdl_play program)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  set(target ${program}_sdl_play)
  add_executable(${target} ${P_SOURCES})
  target_link_libraries(${target} PRIVATE ${P_LIBS})
  arcade_backend(${target} sdl)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${target} ${program}_data)
  add_test(NAME ${program}_sdl_smoke COMMAND ${target} --frames 300 WORKING_DIRECTORY ${ARCADE_RUN_DIR}/${program})
  arcade_test_label(label)
  set_tests_properties(${program}_sdl_smoke PROPERTIES LABELS ${label}
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endfunction()

# arcade_test_unity(TARGET SOURCES...): in a sanitizer tree a test's own
# sources are compiled as one unit, so that their headers (GoogleTest's above
# all) are read and their templates instantiated once instead of once a file:
# about half the compile time of those suites. The optimised tree compiles
# them one by one, which keeps each file's warnings and includes checked on
# their own. A file whose names clash with another's of the same suite is
# marked SKIP_UNITY_BUILD_INCLUSION in its folder. In one unit every file is
# an included one, so a test class on a fixture in an anonymous namespace
# would be reported as if it sat in a header (-Wsubobject-linkage).
function(arcade_test_unity target)
  list(LENGTH ARGN count)
  if(ARCADE_SANITIZE AND count GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The ctest label of tests declared in the current folder: its name under tests/.
function(arcade_test_label out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" rel "${rel}")
  set(${out} ${rel} PARENT_SCOPE)
endfunction()
