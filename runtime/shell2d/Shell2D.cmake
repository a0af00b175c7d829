# arcade_shell2d(TARGET PROGRAM [GAME game_lib] [INPUT_SOUND input_sound_lib])
# A static library TARGET holding the 2D shell built for PROGRAM's variant
# (orvanne, gribbet, kappelo). The shell calls the program's InitGameData,
# GameFrame and GetShell2DProgram and the sound and key-flag modules: pass the
# program's library as GAME and its arcade_input_sound() library as
# INPUT_SOUND so that the static libraries that call each other link in any
# order. The shell links the platform interface only; whoever links the final
# executable chooses platform_sdl or platform_headless.
function(arcade_shell2d target program)
  cmake_parse_arguments(S "" "GAME;INPUT_SOUND" "" ${ARGN})
  set(ARCADE_SHELL2D_DIR ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${ARCADE_SHELL2D_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  string(TOUPPER ${program} upper)
  target_compile_definitions(${target} PUBLIC ARCADE_PROGRAM_${upper}=1)
  target_include_directories(${target} PUBLIC ${ARCADE_SHELL2D_DIR} ${PROJECT_SOURCE_DIR}/runtime/input_sound
                                              ${PROJECT_SOURCE_DIR}/platform/include)
  if(S_INPUT_SOUND)
    target_link_libraries(${target} PUBLIC ${S_INPUT_SOUND})
  endif()
  if(S_GAME)
    target_link_libraries(${target} PUBLIC ${S_GAME})
  endif()
endfunction()
