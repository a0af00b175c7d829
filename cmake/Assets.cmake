# Build-time data: every sound, tune and picture a program uses is generated
# from text sources and code in games/<name>/assets by the `assetgen` tool and
# by small generator programs the games write.

# Build-time helpers run from the build tree; a sanitised build must not fail
# on a tool's leak report, so leak checking is off for them.
set(ARCADE_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# arcade_output_name(source suffix extension out_var): the data file a source
# makes: its name less `suffix`, which keeps an extension of its own as it is
# written ("bound.WAV.sfx" -> "bound.WAV") or else gets `extension`
# ("cut.sfx" -> "cut.wav").
function(arcade_output_name source suffix extension out_var)
  get_filename_component(name ${source} NAME)
  string(LENGTH "${name}" name_length)
  string(LENGTH "${suffix}" suffix_length)
  math(EXPR kept "${name_length} - ${suffix_length}")
  string(SUBSTRING "${name}" 0 ${kept} name)
  if(NOT name MATCHES "\\.")
    set(name "${name}${extension}")
  endif()
  set(${out_var} ${name} PARENT_SCOPE)
endfunction()

# arcade_game_data(PROGRAM name SOURCES_DIR dir
#                  [BMP_GENERATOR target BMP_OUTPUTS file...])
# Produces ${ARCADE_RUN_DIR}/<name>/data/<stem>.wav for each <dir>/*.sfx and
# <stem>.mid for each <dir>/*.notes (or the name the source gives, see
# arcade_output_name), and soundfont.sf2, the installed soundfont cut down to
# the presets those songs play (which the synth loads instead when present);
# runs the generator (if given) with the
# data folder as its only argument, declaring BMP_OUTPUTS (file names inside
# data/) as what it writes. Defines the target <name>_data; the caller adds
# add_dependencies(<program> <name>_data).
function(arcade_game_data)
  cmake_parse_arguments(D "" "PROGRAM;SOURCES_DIR;BMP_GENERATOR" "BMP_OUTPUTS" ${ARGN})
  if(NOT D_PROGRAM OR NOT D_SOURCES_DIR)
    message(FATAL_ERROR "arcade_game_data: PROGRAM and SOURCES_DIR are required")
  endif()
  if(NOT IS_ABSOLUTE ${D_SOURCES_DIR})
    set(D_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${D_SOURCES_DIR})
  endif()
  set(run_dir ${ARCADE_RUN_DIR}/${D_PROGRAM})
  set(data_dir ${run_dir}/data)
  file(MAKE_DIRECTORY ${data_dir})
  set(outputs)
  set(songs)

  file(GLOB sfx_files CONFIGURE_DEPENDS ${D_SOURCES_DIR}/*.sfx)
  foreach(src ${sfx_files})
    arcade_output_name(${src} .sfx .wav name)
    set(out ${data_dir}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${ARCADE_TOOL_ENV} $<TARGET_FILE:assetgen> sfx ${src} ${out}
      DEPENDS ${src} assetgen
      COMMENT "Sound ${D_PROGRAM}/data/${name}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()

  file(GLOB notes_files CONFIGURE_DEPENDS ${D_SOURCES_DIR}/*.notes)
  foreach(src ${notes_files})
    arcade_output_name(${src} .notes .mid name)
    set(out ${data_dir}/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${ARCADE_TOOL_ENV} $<TARGET_FILE:assetgen> music ${src} ${out}
      DEPENDS ${src} assetgen
      COMMENT "Music ${D_PROGRAM}/data/${name}"
      VERBATIM)
    list(APPEND outputs ${out})
    list(APPEND songs ${out})
  endforeach()
  if(songs AND EXISTS ${ARCADE_SOUNDFONT})
    set(out ${data_dir}/soundfont.sf2)
    add_custom_command(OUTPUT ${out}
      COMMAND ${ARCADE_TOOL_ENV} $<TARGET_FILE:assetgen> soundfont ${ARCADE_SOUNDFONT} ${out} ${songs}
      DEPENDS ${songs} ${ARCADE_SOUNDFONT} assetgen
      COMMENT "Soundfont ${D_PROGRAM}/data/soundfont.sf2"
      VERBATIM)
    list(APPEND outputs ${out})
  endif()

  if(D_BMP_GENERATOR)
    set(gen_outputs)
    foreach(name ${D_BMP_OUTPUTS})
      list(APPEND gen_outputs ${data_dir}/${name})
    endforeach()
    if(NOT gen_outputs)
      message(FATAL_ERROR "arcade_game_data: BMP_GENERATOR needs BMP_OUTPUTS")
    endif()
    add_custom_command(OUTPUT ${gen_outputs}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${data_dir}
      COMMAND ${ARCADE_TOOL_ENV} $<TARGET_FILE:${D_BMP_GENERATOR}> ${data_dir}
      DEPENDS ${D_BMP_GENERATOR}
      COMMENT "Pictures of ${D_PROGRAM}"
      VERBATIM)
    list(APPEND outputs ${gen_outputs})
  endif()

  add_custom_target(${D_PROGRAM}_data
    COMMAND ${CMAKE_COMMAND} -E make_directory ${data_dir}
    DEPENDS ${outputs}
    VERBATIM)
endfunction()

# arcade_embed_sheet(TARGET target GENERATOR exe-target FILE name SYMBOL symbol)
# Runs the generator into a build folder, turns the file it writes there into
# a .cpp defining `const unsigned char symbol[]` and `const std::size_t
# symbol_size`, and compiles that into TARGET.
function(arcade_embed_sheet)
  cmake_parse_arguments(E "" "TARGET;GENERATOR;FILE;SYMBOL" "" ${ARGN})
  if(NOT E_TARGET OR NOT E_GENERATOR OR NOT E_FILE OR NOT E_SYMBOL)
    message(FATAL_ERROR "arcade_embed_sheet: TARGET, GENERATOR, FILE and SYMBOL are required")
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${E_TARGET}_${E_SYMBOL})
  set(picture ${dir}/${E_FILE})
  set(cpp ${dir}/${E_SYMBOL}_embedded.cpp)
  file(MAKE_DIRECTORY ${dir})
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${ARCADE_TOOL_ENV} $<TARGET_FILE:${E_GENERATOR}> ${dir}
    DEPENDS ${E_GENERATOR}
    COMMENT "Sheet ${E_FILE} for ${E_TARGET}"
    VERBATIM)
  add_custom_command(OUTPUT ${cpp}
    COMMAND ${ARCADE_TOOL_ENV} $<TARGET_FILE:assetgen> embed ${picture} ${E_SYMBOL} ${cpp}
    DEPENDS ${picture} assetgen
    COMMENT "Embedding ${E_FILE} as ${E_SYMBOL}"
    VERBATIM)
  target_sources(${E_TARGET} PRIVATE ${cpp})
endfunction()
