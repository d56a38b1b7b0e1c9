# Small helpers shared by the folders' CMakeLists.

# ludo_glob_sources(VAR dir...) : every .cpp below the given folders (re-globbed on each build).
function(ludo_glob_sources var)
  set(all)
  foreach(d ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c)
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# ludo_add_gtest(name SOURCES srcs... LIBS libs... [LABELS labels...]) : a GoogleTest executable
# registered with CTest.
function(ludo_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(EMSCRIPTEN)
    ludo_add_web_gtest(${name} ${ARGN})
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  # The test environment goes through a launcher: gtest_discover_tests splits a list-valued
  # ENVIRONMENT property, so only its first variable would reach the tests.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
    LUDO_ASSET_DIR=${LUDO_ASSET_DIR} LUDO_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    LUDO_BINARY_DIR=${CMAKE_BINARY_DIR})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()

# ludo_library_part(name DIRS dirs... [LIBS libs...]) : an OBJECT library of every .cpp below the
# given folders (relative to the calling CMakeLists), added to libludo.
function(ludo_library_part name)
  cmake_parse_arguments(P "" "" "DIRS;LIBS" ${ARGN})
  set(srcs)
  foreach(d ${P_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/ludo_library.cpp)
  endif()
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  if(P_LIBS)
    target_link_libraries(${name} PUBLIC ${P_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY LUDO_LIBRARY_PARTS ${name})
endfunction()

# ludo_area_programs(test|bench) : every folder below the calling one becomes one program,
# <kind>_<folder>, from all its .cpp files, linked against libludo: a GoogleTest program registered
# with CTest, or a Google Benchmark program. A folder that needs more brings its own CMakeLists.txt.
function(ludo_area_programs kind)
  file(GLOB areas LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir ${areas})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(area ${dir} NAME)
    if(DEFINED LUDO_ONLY_AREAS AND NOT area IN_LIST LUDO_ONLY_AREAS)
      continue()
    endif()
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    if(kind STREQUAL "test")
      ludo_add_gtest(test_${area} SOURCES ${srcs} LIBS ludo LABELS ${area})
    else()
      add_executable(bench_${area} ${srcs})
      target_link_libraries(bench_${area} PRIVATE ludo benchmark::benchmark benchmark::benchmark_main)
    endif()
  endforeach()
endfunction()

# ludo_add_web_gtest(name SOURCES ... LIBS ... LABELS ...) : the browser build's form of a test
# program, run whole under Node as one CTest test (label "web"). Tests listed in
# LUDO_WEB_SKIP_<name> (a gtest filter) are left out there; the list says why.
function(ludo_add_web_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_link_options(${name} PRIVATE ${LUDO_WEB_NODE_LINK_OPTIONS})
  set(filter "*")
  if(LUDO_WEB_SKIP_${name})
    set(filter "*:-${LUDO_WEB_SKIP_${name}}")
  endif()
  add_test(NAME web_${name}
    COMMAND ${CMAKE_COMMAND} -E env LUDO_ASSET_DIR=${LUDO_ASSET_DIR}
            LUDO_SOURCE_DIR=${CMAKE_SOURCE_DIR} LUDO_BINARY_DIR=${CMAKE_BINARY_DIR}
            ${LUDO_NODE} --no-experimental-fetch $<TARGET_FILE:${name}> --gtest_filter=${filter})
  set_tests_properties(web_${name} PROPERTIES LABELS "web;${T_LABELS}")
endfunction()
