# arcade_shell2d(TARGET INPUT_SOUND input_sound_lib): a static library TARGET
# holding the 2D shell on top of the program's key flags and sound slots (its
# arcade_input_sound() library), built with the sprite variant of the same
# program_variant.h. The game library links it; the program hands its Game2D
# to Shell2DMain. The shell links the platform interface only; the executable
# chooses the backend.
set(ARCADE_SHELL2D_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "folder of the 2D shell")
function(arcade_shell2d target)
  cmake_parse_arguments(S "" "INPUT_SOUND" "" ${ARGN})
  if(NOT S_INPUT_SOUND)
    message(FATAL_ERROR "arcade_shell2d(${target}): INPUT_SOUND is required")
  endif()
  add_library(${target} STATIC
    ${ARCADE_SHELL2D_DIR}/shell2d_bitmap.cpp
    ${ARCADE_SHELL2D_DIR}/shell2d_record.cpp
    ${ARCADE_SHELL2D_DIR}/shell2d_resources.cpp
    ${ARCADE_SHELL2D_DIR}/shell2d_sprites.cpp
    ${ARCADE_SHELL2D_DIR}/shell2d_video.cpp
    ${ARCADE_SHELL2D_DIR}/shell2d_window.cpp)
  target_include_directories(${target} PUBLIC ${ARCADE_SHELL2D_DIR})
  target_link_libraries(${target} PUBLIC ${S_INPUT_SOUND} shell_common platform)
endfunction()
