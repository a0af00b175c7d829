# arcade_shell3d(TARGET INPUT_SOUND input_sound_lib): a static library TARGET
# holding the 3D window shell, its device handling, the 3D models and the
# two-value record file, on top of the program's key flags and sound slots
# (its arcade_input_sound() library, whose variant it takes). The game library
# links it; the program hands its Game3D to Shell3DMain. The shell links the
# platform interface only; the executable chooses the backend.
set(ARCADE_SHELL3D_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "folder of the 3D shell")
function(arcade_shell3d target)
  cmake_parse_arguments(S "" "INPUT_SOUND" "" ${ARGN})
  if(NOT S_INPUT_SOUND)
    message(FATAL_ERROR "arcade_shell3d(${target}): INPUT_SOUND is required")
  endif()
  add_library(${target} STATIC
    ${ARCADE_SHELL3D_DIR}/shell_window.cpp
    ${ARCADE_SHELL3D_DIR}/shell_device.cpp
    ${ARCADE_SHELL3D_DIR}/model_buffer.cpp
    ${ARCADE_SHELL3D_DIR}/voxel_model.cpp
    ${ARCADE_SHELL3D_DIR}/polygon_model.cpp
    ${ARCADE_SHELL3D_DIR}/glyph_model.cpp
    ${ARCADE_SHELL3D_DIR}/high_score.cpp)
  target_include_directories(${target} PUBLIC ${ARCADE_SHELL3D_DIR})
  target_link_libraries(${target} PUBLIC ${S_INPUT_SOUND} shell_common shell3d_texture platform)
endfunction()
