# Run by CTest when it starts (see velmora_test in tests/CMakeLists.txt): one test per test suite of a
# program, named "<program>/<suite>", which runs the suite's cases in one process. VELMORA_SUITES_PROGRAM
# is the program's path, VELMORA_SUITES_NAME its short name, VELMORA_SUITES_TIMEOUT the seconds a suite may take. The list is read from the program whenever it
# was built again, so a test suite added or removed needs no configure.
if(NOT EXISTS "${VELMORA_SUITES_PROGRAM}")
  add_test("${VELMORA_SUITES_NAME}/NOT_BUILT" "${VELMORA_SUITES_PROGRAM}")
  return()
endif()
# The listing is kept beside the program and read again only when the program is newer.
set(_kept "${VELMORA_SUITES_PROGRAM}.suites")
if(EXISTS "${_kept}" AND NOT "${VELMORA_SUITES_PROGRAM}" IS_NEWER_THAN "${_kept}")
  file(READ "${_kept}" _listing)
else()
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${VELMORA_SUITES_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE _listing ERROR_QUIET RESULT_VARIABLE _result TIMEOUT 60)
  if(NOT _result EQUAL 0)
    # The program cannot even list its cases: one test that runs it and fails with its output.
    add_test("${VELMORA_SUITES_NAME}/LISTING_FAILED" "${VELMORA_SUITES_PROGRAM}" --gtest_list_tests)
    return()
  endif()
  file(WRITE "${_kept}" "${_listing}")
endif()
string(REPLACE ";" "\\;" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")
# A suite's line is its name and a dot at the line's start ("Suite." or "Prefix/Suite/0.  # TypeParam
# = int"); its cases follow, indented.
set(_suites)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #]+)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    list(APPEND _suites "${_suite}")
    set(_cases_${_suite} 0)
  elseif(_line MATCHES "^  [^ ]" AND DEFINED _suite)
    math(EXPR _cases_${_suite} "${_cases_${_suite}} + 1")
  endif()
endforeach()
foreach(_suite IN LISTS _suites)
  add_test("${VELMORA_SUITES_NAME}/${_suite}" "${VELMORA_SUITES_PROGRAM}" "--gtest_filter=${_suite}.*")
  set_tests_properties("${VELMORA_SUITES_NAME}/${_suite}" PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${VELMORA_SUITES_TIMEOUT})
  if(VELMORA_SUITES_LABEL)
    # A labelled suite (a journey) takes seconds per case where another suite takes milliseconds: without
    # the times of an earlier run (a fresh tree, as CI's), CTest starts the suites of highest cost first,
    # so the longest suites start first and the short ones fill the last minutes, instead of a long one
    # starting last and keeping one core busy alone.
    set_tests_properties("${VELMORA_SUITES_NAME}/${_suite}" PROPERTIES
      LABELS "${VELMORA_SUITES_LABEL}" COST ${_cases_${_suite}})
  endif()
endforeach()
