# Dependencies of the web build (configured with emcmake; see scripts/build-wasm-libs.sh).
# The game alone: no tests, benchmarks or tools; the asset library on the
# sysroot's liblzma (its content hash is our own MD5), and none of
# the desktop's network libraries (libcurl, OpenSSL, cpp-httplib). SDL2 and its
# companions, freetype, libpng, libjpeg-turbo and zlib come from the wasm sysroot built from
# Debian's source packages; nlohmann/json is header-only and read from the
# host's package through a folder holding only it (the host's /usr/include
# must not reach the wasm compiler).

set(SOLITAIRE_WASM_SYSROOT ${PROJECT_SOURCE_DIR}/build/wasm-sysroot CACHE PATH
    "Sysroot of the wasm libraries (scripts/build-wasm-libs.sh)")
if(NOT EXISTS ${SOLITAIRE_WASM_SYSROOT}/.complete)
  message(FATAL_ERROR "No wasm libraries in ${SOLITAIRE_WASM_SYSROOT}: run scripts/build-wasm-libs.sh (make web-build does)")
endif()
set(SOLITAIRE_TESTS OFF CACHE BOOL "" FORCE)
set(SOLITAIRE_BENCH OFF CACHE BOOL "" FORCE)
list(PREPEND CMAKE_FIND_ROOT_PATH ${SOLITAIRE_WASM_SYSROOT})
list(PREPEND CMAKE_PREFIX_PATH ${SOLITAIRE_WASM_SYSROOT})

set(SOLITAIRE_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${SOLITAIRE_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${SOLITAIRE_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SOLITAIRE_JSON_INCLUDE})

# Static builds name their targets NAME-static: the subsystems use the plain names.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${package} CONFIG REQUIRED)
  if(NOT TARGET ${package}::${package})
    add_library(${package}::${package} ALIAS ${package}::${package}-static)
  endif()
endforeach()

# The asset library's compression.
add_library(PkgConfig::LZMA STATIC IMPORTED)
set_target_properties(PkgConfig::LZMA PROPERTIES IMPORTED_LOCATION ${SOLITAIRE_WASM_SYSROOT}/lib/liblzma.a
                      INTERFACE_INCLUDE_DIRECTORIES ${SOLITAIRE_WASM_SYSROOT}/include)

# libc++ 13 has coroutines only as <experimental/coroutine>: web/compat
# supplies <coroutine>.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -sUSE_SDL=0)
add_link_options(-fexceptions)
