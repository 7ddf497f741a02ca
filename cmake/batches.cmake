# velmora_batches(<target> <root> <size> <sources...>): the target compiles its sources in batches of <size>
# (CMake's unity build), counted per folder under <root>: a source added to one folder moves only the
# batches of that folder after it, and the other folders' units stay as they were (and in the compiler
# cache). The sources of a batch share the parsing of the project's headers and most template
# instantiations, so a file-local name must not repeat one of another source of the same folder.
# Without VELMORA_BATCHES every source compiles alone.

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
    endif()
    if(_count_${_folder} EQUAL size)
      math(EXPR _batch_${_folder} "${_batch_${_folder}} + 1")
      set(_count_${_folder} 0)
    endif()
    set_source_files_properties(${_source} PROPERTIES UNITY_GROUP ${_folder}_${_batch_${_folder}})
    math(EXPR _count_${_folder} "${_count_${_folder}} + 1")
  endforeach()
endfunction()
