# The browser build's C libraries: static WebAssembly builds of Debian's sources made by
# scripts/web-deps under BUBBLE_WEB_LIBRARIES, offered under the target names the native
# build gets from find_package and pkg-config, so the engine and the game link them unchanged.
set(BUBBLE_WEB_LIBRARIES "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps)")
if(NOT EXISTS "${BUBBLE_WEB_LIBRARIES}/lib/libz.a")
  message(FATAL_ERROR "No WebAssembly libraries in '${BUBBLE_WEB_LIBRARIES}': run scripts/web-deps first")
endif()

function(bubble_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files "${BUBBLE_WEB_LIBRARIES}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BUBBLE_WEB_LIBRARIES}/include"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

bubble_web_library(ZLIB::ZLIB z)
bubble_web_library(EXPAT::EXPAT expat)
bubble_web_library(PkgConfig::DEFLATE deflate)
bubble_web_library(PkgConfig::SPNG spng z)
bubble_web_library(PkgConfig::PNG png z)
bubble_web_library(PkgConfig::JPEG jpeg)
bubble_web_library(PkgConfig::CJSON cjson)
bubble_web_library(PkgConfig::GAME_CJSON cjson)
bubble_web_library(PkgConfig::GAME_NETTLE nettle)
set_property(TARGET PkgConfig::SPNG APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC)
set(B64_LIBRARY "${BUBBLE_WEB_LIBRARIES}/lib/libb64.a" CACHE FILEPATH "" FORCE)
set(B64_INCLUDE_DIR "${BUBBLE_WEB_LIBRARIES}/include" CACHE PATH "" FORCE)

# Threads (the HTTP and picture workers) are Web Workers sharing the module's memory.
add_compile_options(-pthread)
add_link_options(-pthread)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
