# velmora_batches(<target> <root> <size> <sources...>): the target compiles its sources in batches of <size>
# (CMake's unity build), counted per folder under <root>: a source added to one folder moves only the
# batches of that folder after it, and the other folders' units stay as they were (and in the compiler
# cache). The sources of a batch share the parsing of the project's headers and most template
# instantiations, so a file-local name must not repeat one of another source of the same folder.
# The instrumented build (VELMORA_SANITIZE) costs about 1.8 times as much per line of a source, so there a
# batch also closes before it would pass VELMORA_SANITIZE_BATCH_BYTES of source text: its larger batches
# become two, and each unit stays under about 20 s of one core there as well. Without VELMORA_BATCHES every
# source compiles alone.
set(VELMORA_SANITIZE_BATCH_BYTES 45000)

function(velmora_batches target root size)
  if(NOT VELMORA_BATCHES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(_source IN LISTS ARGN)
    if(NOT _source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(_dir ${_source} DIRECTORY)
    file(RELATIVE_PATH _folder ${root} ${_dir})
    string(MAKE_C_IDENTIFIER "in_${_folder}" _folder)
    if(NOT DEFINED _count_${_folder})
      set(_count_${_folder} 0)
      set(_batch_${_folder} 0)
      set(_bytes_${_folder} 0)
    endif()
    set(_bytes 0)
    if(VELMORA_SANITIZE)
      file(SIZE ${_source} _bytes)
    endif()
    math(EXPR _total "${_bytes_${_folder}} + ${_bytes}")
    if(_count_${_folder} EQUAL size OR (_count_${_folder} GREATER 0 AND _total GREATER VELMORA_SANITIZE_BATCH_BYTES AND VELMORA_SANITIZE))
      math(EXPR _batch_${_folder} "${_batch_${_folder}} + 1")
      set(_count_${_folder} 0)
      set(_total ${_bytes})
    endif()
    set_source_files_properties(${_source} PROPERTIES UNITY_GROUP ${_folder}_${_batch_${_folder}})
    math(EXPR _count_${_folder} "${_count_${_folder}} + 1")
    set(_bytes_${_folder} ${_total})
  endforeach()
endfunction()
