# Every C++ snippet of docs/ compiles with the build: cmake/doc_snippets.py writes each as a source of its
# own (configured again when a page of docs/ changes), and one object library compiles them against the
# whole program's headers. A snippet that no longer compiles fails the build and names the page.
file(GLOB _velmora_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_velmora_docs}
  ${PROJECT_SOURCE_DIR}/cmake/doc_snippets.py)
execute_process(
  COMMAND ${VELMORA_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/doc_snippets.py ${PROJECT_SOURCE_DIR}/docs
    ${CMAKE_BINARY_DIR}/doc_snippets
  OUTPUT_VARIABLE _velmora_snippets OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
add_library(velmora_doc_snippets OBJECT ${_velmora_snippets})
set_target_properties(velmora_doc_snippets PROPERTIES AUTOMOC OFF)
target_include_directories(velmora_doc_snippets PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
target_link_libraries(velmora_doc_snippets PRIVATE velmora_features)
velmora_warnings(velmora_doc_snippets)
# GCC 12 at -O2 reports a string copy inlined from the record decoders as out of bounds (a false positive of
# its own; the same decoders compile clean in the request layer's unity batches).
target_compile_options(velmora_doc_snippets PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow>)
velmora_precompiled(velmora_doc_snippets widgets)
