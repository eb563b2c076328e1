# The generated resource folder (pictures, fonts, voices, sounds) next to the binaries.
# Include from the top-level CMakeLists.txt: include(tools/assets.cmake)
set(YAPBOZ_RESOURCES_DIR "${CMAKE_BINARY_DIR}/resources" CACHE PATH "Where the built game resources go")
add_custom_target(assets ALL
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/build_assets.sh"
          "${CMAKE_CURRENT_LIST_DIR}/../resources" "${YAPBOZ_RESOURCES_DIR}"
  WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}"
  USES_TERMINAL
  COMMENT "Building game resources")
