# The few kinds of target that the folders declare.

set(MORVAT_STANDARD_HEADERS ${PROJECT_SOURCE_DIR}/cmake/StandardHeaders.h)
set(MORVAT_TEST_HEADERS ${PROJECT_SOURCE_DIR}/cmake/TestHeaders.h)

# A sibling library: one shared library, included as "<name>/Header.h".
function(morvat_platform_library name)
  add_library(${name} SHARED)
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_precompile_headers(${name} PRIVATE ${MORVAT_STANDARD_HEADERS})
endfunction()

# Adds sources of the current folder to libmorvat.
function(morvat_sources)
  target_sources(morvat_objects PRIVATE ${ARGN})
endfunction()

# The test program <folder>_tests of the current folder, made of the given sources.
function(morvat_tests)
  if(NOT ARGN)
    return()
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  set(target ${folder}_tests)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE morvat_objects test_support test_main)
  target_precompile_headers(${target} REUSE_FROM test_support)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       TEST_PREFIX ${folder}. PROPERTIES TIMEOUT 300)
endfunction()
