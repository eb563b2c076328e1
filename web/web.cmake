# The browser build (emscripten): included by the top-level CMakeLists.txt when EMSCRIPTEN is set.
# The libraries come from the prefix scripts/web-libs.sh builds (CMAKE_PREFIX_PATH); tests,
# benchmarks and the asset pipeline stay with the desktop build, whose resources are packaged by
# scripts/web.sh.

# C++ exceptions are caught in the engine (a failing component is logged, not fatal).
add_compile_options(-fexceptions
  # libc++ 13 has only <experimental/coroutine>, which warns that it will go away.
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# HarfBuzz's CMake file names Threads::Threads; the page runs on one thread, without -pthread.
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED)
endif()

macro(yapboz_web_libraries)
  # The add-ons' CMake files name only their static targets.
  foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED)
      target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
  endforeach()
endmacro()

function(yapboz_web_target target)
  target_compile_definitions(yapboz_app PRIVATE YAPBOZ_DEFAULT_RESOURCES="/resources")
  set(pre ${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${pre}
    # SDL's audio resumes the page's sound on the first touch through this helper.
    # (read from a file: a "$" does not survive CMake and Ninja)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS ${pre})
endfunction()
