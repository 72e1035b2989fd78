# GoogleTest, and the way the project's test programs are declared.

# A cross build has no GoogleTest for its target installed: it builds one from
# the sources that PYXIDCARD_GTEST_SOURCE_DIR names.
set(PYXIDCARD_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources to build with the project")
if(PYXIDCARD_GTEST_SOURCE_DIR)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  # It defines the GTest::gtest and GTest::gtest_main targets itself.
  add_subdirectory(${PYXIDCARD_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# pyx_add_gtest(<name> <sources>...): one test program, each of its tests a
# CTest test. Under a cross build each program is one CTest test, so the
# emulator starts once per program rather than once per test. The tests'
# support/ headers are on its include path.
function(pyx_add_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE PyxIdCardModel GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  pyx_set_warnings(${name})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
