# pyx_set_warnings(<target>): the project's warning level on one of its own
# targets, as errors when PYXIDCARD_WERROR is on.
function(pyx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(PYXIDCARD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
