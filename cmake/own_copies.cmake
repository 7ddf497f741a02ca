# cmake -DARCHIVE=<lib.a> -DOBJECTS=<a.o|b.o|...> -DNM=<llvm-nm> -DOBJCOPY=<llvm-objcopy> -DAR=<llvm-ar> -P
# own_copies.cmake: makes the archive again from its objects with their inline functions and template
# instances (their weak functions) renamed, so that the library calls its own copies of them and the rest
# of the program its own. The linker keeps one copy of a weak function, the first it reads, and a test
# program reads its own objects first: an optimised library linked into instrumented programs would run
# their unoptimised, instrumented copies (the JSON value type's, the strings' and the containers'), and
# the instrumented code could run its uninstrumented ones. Weak objects (vtables, type descriptions, the
# static variables of inline functions and their guards) are not renamed: they stay one for the program.
string(REPLACE "|" ";" _objects "${OBJECTS}")
set(_suffix ".own")
set(_names)
foreach(_object IN LISTS _objects)
  execute_process(COMMAND ${NM} --defined-only -P ${_object} OUTPUT_VARIABLE _symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "[^\n]+ W [^\n]*" _weak "${_symbols}")
  foreach(_line IN LISTS _weak)
    string(REGEX REPLACE " W .*" "" _name "${_line}")
    list(APPEND _names ${_name})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _names)
set(_map)
foreach(_name IN LISTS _names)
  string(APPEND _map "${_name} ${_name}${_suffix}\n")
endforeach()
get_filename_component(_dir ${ARCHIVE} DIRECTORY)
set(_work ${_dir}/own_copies)
file(REMOVE_RECURSE ${_work})
file(MAKE_DIRECTORY ${_work})
file(WRITE ${_work}/renamed.txt "${_map}")
set(_renamed)
set(_index 0)
foreach(_object IN LISTS _objects)
  get_filename_component(_base ${_object} NAME)
  set(_out ${_work}/${_index}_${_base})
  execute_process(COMMAND ${OBJCOPY} --redefine-syms=${_work}/renamed.txt ${_object} ${_out} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND _renamed ${_out})
  math(EXPR _index "${_index} + 1")
endforeach()
file(REMOVE ${ARCHIVE}.new)
execute_process(COMMAND ${AR} qcs ${ARCHIVE}.new ${_renamed} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${ARCHIVE}.new ${ARCHIVE})
file(REMOVE_RECURSE ${_work})
