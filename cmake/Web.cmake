# The browser build (emcmake cmake ...): WebAssembly through Debian's emscripten. The game, its
# engine and the web backend are linked statically into the page; SDL, SQLite, the JNI bridge and
# the benchmarks stay out. The data files come from a native build (LUDO_WEB_ASSET_DIR), since
# their generator runs on the build machine. pugixml and GoogleTest are compiled from source:
# LUDO_PUGIXML_DIR holds pugixml's src/ (scripts/web fetches Debian's source package once per
# machine); GoogleTest comes from Debian's /usr/src/googletest.
set(LUDO_WITH_SDL OFF CACHE BOOL "" FORCE)
set(LUDO_WITH_JNI OFF CACHE BOOL "" FORCE)
set(LUDO_WITH_BENCH OFF CACHE BOOL "" FORCE)
set(LUDO_LIBRARY_TYPE STATIC)
# Only the test programs that run as they are under Node (the rest need a window, a JVM,
# SQLite or the data-file generator), and web, the page in headless Chromium.
set(LUDO_ONLY_AREAS rules_core rules sim ui screens web)

set(LUDO_PUGIXML_DIR "" CACHE PATH "pugixml's source folder (with src/pugixml.cpp)")
if(NOT EXISTS ${LUDO_PUGIXML_DIR}/src/pugixml.cpp)
  message(FATAL_ERROR "The browser build needs pugixml's source: -DLUDO_PUGIXML_DIR=DIR (scripts/web)")
endif()
add_library(ludo_web_pugixml STATIC ${LUDO_PUGIXML_DIR}/src/pugixml.cpp)
target_include_directories(ludo_web_pugixml SYSTEM PUBLIC ${LUDO_PUGIXML_DIR}/src)

set(LUDO_WEB_ASSET_DIR "" CACHE PATH "The data files made by a native build")
if(LUDO_WEB_ASSET_DIR)
  set(LUDO_ASSET_DIR ${LUDO_WEB_ASSET_DIR})
endif()

if(LUDO_WITH_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
  set(GTest_FOUND TRUE)
endif()

# Node runs the test programs and ludo-sim straight on the machine's files; the environment
# (LUDO_ASSET_DIR and the like) reaches getenv.
set(LUDO_WEB_NODE_LINK_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/host/web/node-env.js")
find_program(LUDO_NODE NAMES node nodejs REQUIRED)
