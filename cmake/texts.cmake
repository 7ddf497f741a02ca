# The accessors of S are generated from the English catalog and the table of value names. The
# definitions are split over a few sources, which the l10n library's batches group with its own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Cached, so the functions below work from any directory that calls them.
set(VELMORA_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")
set(VELMORA_TEXTS_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/generate-texts.py CACHE INTERNAL "")
set(VELMORA_TEXTS_INPUTS ${PROJECT_SOURCE_DIR}/resources/l10n/en.json ${PROJECT_SOURCE_DIR}/src/l10n/value_names.txt
  CACHE INTERNAL "")

function(velmora_text_accessors target)
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(_sources ${_dir}/l10n/texts_1.cpp ${_dir}/l10n/texts_2.cpp ${_dir}/l10n/texts_3.cpp ${_dir}/l10n/texts_4.cpp)
  add_custom_command(
    OUTPUT ${_dir}/l10n/texts.h ${_dir}/l10n/text_keys.cpp ${_sources}
    COMMAND ${VELMORA_PYTHON} ${VELMORA_TEXTS_SCRIPT} --catalog ${PROJECT_SOURCE_DIR}/resources/l10n/en.json
      --values ${PROJECT_SOURCE_DIR}/src/l10n/value_names.txt --header ${_dir}/l10n/texts.h
      --keys ${_dir}/l10n/text_keys.cpp --sources ${_sources}
    DEPENDS ${VELMORA_TEXTS_SCRIPT} ${VELMORA_TEXTS_INPUTS}
    COMMENT "Generating the text accessors"
    VERBATIM)
  target_sources(${target} PRIVATE ${_dir}/l10n/texts.h ${_dir}/l10n/text_keys.cpp ${_sources})
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()

# Every accessor with sample values, for the test that each one reads its own key.
function(velmora_text_accessor_table target)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/generated/accessor_table.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${VELMORA_PYTHON} ${VELMORA_TEXTS_SCRIPT} --catalog ${PROJECT_SOURCE_DIR}/resources/l10n/en.json
      --values ${PROJECT_SOURCE_DIR}/src/l10n/value_names.txt --test-table ${_out}
    DEPENDS ${VELMORA_TEXTS_SCRIPT} ${VELMORA_TEXTS_INPUTS}
    COMMENT "Generating the table of text accessors"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
endfunction()
