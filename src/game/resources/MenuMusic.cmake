# Builds assets/sounds/MenuMusic.ogg into the game library, for game::menuMusicBytes().
# Included by the top-level CMakeLists, it adds the build rule; run by that rule with
# `cmake -DINPUT=<ogg> -DOUTPUT=<cpp> -P MenuMusic.cmake`, it writes the source that holds the
# bytes as `extern "C" const unsigned char WAXMOOR_MENU_MUSIC[]` and `WAXMOOR_MENU_MUSIC_SIZE`.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Sixteen bytes to a line keeps the compiler's lines short.
  string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; do not edit.\n"
    "#include <cstddef>\n\n"
    "extern \"C\" const unsigned char WAXMOOR_MENU_MUSIC[];\n"
    "extern \"C\" const std::size_t WAXMOOR_MENU_MUSIC_SIZE;\n\n"
    "alignas(16) const unsigned char WAXMOOR_MENU_MUSIC[] = {\n${bytes}\n};\n"
    "const std::size_t WAXMOOR_MENU_MUSIC_SIZE = ${size};\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

set(menu_music_file ${CMAKE_SOURCE_DIR}/assets/sounds/MenuMusic.ogg)
set(menu_music_source ${CMAKE_BINARY_DIR}/generated/MenuMusicData.cpp)
add_custom_command(
  OUTPUT ${menu_music_source}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${menu_music_file} -DOUTPUT=${menu_music_source}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${menu_music_file} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the menu music"
  VERBATIM)
target_sources(game PRIVATE ${menu_music_source})
