# arcade_input_sound(TARGET VARIANT_DIR): a static library TARGET holding the
# key flags and sound slots built with the variant that VARIANT_DIR's
# program_variant.h declares (a program passes its own folder). Of that folder
# it shows itself and its users only program_variant.h, so that the runtime
# cannot include the game. It links the platform interface only; the
# executable chooses the backend.
set(ARCADE_INPUT_SOUND_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "folder of the key flags and sound slots")
function(arcade_input_sound target variant_dir)
  if(NOT EXISTS ${variant_dir}/program_variant.h)
    message(FATAL_ERROR "arcade_input_sound(${target}): no program_variant.h in ${variant_dir}")
  endif()
  add_library(${target} STATIC
    ${ARCADE_INPUT_SOUND_DIR}/key_flags.cpp
    ${ARCADE_INPUT_SOUND_DIR}/sound_slots.cpp)
  target_include_directories(${target} PUBLIC ${ARCADE_INPUT_SOUND_DIR})
  arcade_public_headers(${target} PUBLIC ${variant_dir}/program_variant.h)
  target_link_libraries(${target} PUBLIC platform)
endfunction()
