# arcade_input_sound(TARGET PROGRAM): a static library TARGET holding the key
# flags and sound slots built for PROGRAM's variant (velmora, tindra, brumbly,
# orvanne, gribbet, kappelo). It links the platform interface only; the backend
# is chosen by whoever links the final executable.
set(ARCADE_INPUT_SOUND_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "folder of the key flags and sound slots")
function(arcade_input_sound target program)
  file(GLOB sources CONFIGURE_DEPENDS ${ARCADE_INPUT_SOUND_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  string(TOUPPER ${program} upper)
  target_compile_definitions(${target} PUBLIC ARCADE_PROGRAM_${upper}=1)
  target_include_directories(${target} PUBLIC ${ARCADE_INPUT_SOUND_DIR})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/platform/include)
endfunction()
