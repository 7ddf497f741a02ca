# Warnings are faults: every target of the project calls this.
function(velmora_warnings target)
  # In a batched (unity) build every source but the batch file counts as a header to GCC, so a coroutine
  # whose frame holds Qt's logging holder (declared in an anonymous namespace) would be reported as a
  # header type using the anonymous namespace.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>
    $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
endfunction()
option(VELMORA_WERROR "Treat warnings as errors" ON)
