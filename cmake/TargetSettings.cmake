# Settings shared by the project's own targets.

# pyx_set_warnings(<target>): the project's warning level on one of its own
# targets, as errors when PYXIDCARD_WERROR is on.
function(pyx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(PYXIDCARD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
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
