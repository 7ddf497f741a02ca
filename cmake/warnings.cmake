# Warnings are faults: every target of the project calls this.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
endfunction()
option(VELMORA_WERROR "Treat warnings as errors" ON)
