# Settings shared by the project's own targets.

# pyx_set_warnings(<target>): the project's warning level on one of its own
# targets, as errors when PYXIDCARD_WERROR is on.
function(pyx_set_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    set(as_errors /WX)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    set(as_errors -Werror)
  endif()
  if(PYXIDCARD_WERROR)
    target_compile_options(${target} PRIVATE ${as_errors})
  endif()
endfunction()

# pyx_limit_exports(<target> <map file>): on ELF platforms, a version script
# keeps the target's dynamic symbols to its own names, so that template code
# it instantiates (the standard library's included) is not exported.
function(pyx_limit_exports target map)
  if(NOT WIN32 AND NOT APPLE)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()

# pyx_add_library(<name> <building macro> HEADERS <public headers>...
#                 SOURCES <sources>...): one of the project's shared libraries,
# with its package alias, the macro its sources are built with (dllexport on
# Windows) and its export list. HEADERS, relative to src/, are the ones the
# package installs: a header left out of the list stays private. Windows
# DLLs carry no "lib" prefix, as the host framework loads the module by its
# bare name, with any toolchain.
function(pyx_add_library name building)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS;SOURCES")
  add_library(${name} SHARED ${arg_SOURCES})
  add_library(PyxIdCardModel::${name} ALIAS ${name})
  target_sources(${name} PUBLIC FILE_SET HEADERS
    BASE_DIRS ${PROJECT_SOURCE_DIR}/src FILES ${arg_HEADERS})
  target_compile_definitions(${name} PRIVATE ${building})
  target_compile_features(${name} PUBLIC cxx_std_17)
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "")
  endif()
  pyx_set_warnings(${name})
  pyx_limit_exports(${name} ${PROJECT_SOURCE_DIR}/cmake/${name}.map)
endfunction()
