# Precompiled headers, shared. Most of a batch's compile time is spent parsing Qt, the JSON library, QCoro
# and GoogleTest; four header sets cover the project, each compiled once by a small target of its own and
# reused by every target of its kind (velmora_precompiled(<target> <kind>)):
#
#   data     Qt's core containers and texts, the JSON library, the standard library (core, models, l10n)
#   calls    data, QCoro and Qt's network reply (net, api, the test backend)
#   widgets  calls and the widgets, painting and layout classes (platform, session, ui, shell, features,
#            app and their programs)
#   tests    widgets, GoogleTest, GoogleMock and QtTest (every test program)
#
# Only third-party headers go in: the project's own headers stay outside, so that editing one rebuilds its
# users only and a layer still cannot include a layer above it. With clang every set also holds
# header_sets/json_common.h, which uses the JSON value type's common operations once so that the set
# holds them instantiated (clang instantiates a set's templates as it builds it); it names the library's
# types only, and where the sets are turned off it is left out. GCC uses a precompiled header only when
# the macros it was built with match the user's; the sets are built with the fewest Qt modules (the
# macros they define), and a user that defines more still matches as long as those headers do not test
# them. When a set does not match, GCC reads its headers as text: the build stays right, only slower (a
# build with -Winvalid-pch names the target).
#
# Unoptimised, a unit emits its own copy of every inline function and template instance it calls, the
# set's included: in a test batch, half of the code compiled is such copies, which the linker then drops.
# With clang a set built unoptimised (the tests' set, and in the sanitizer build every instrumented one)
# holds that code once (-fpch-codegen): the set is compiled into a library of its own,
# velmora_pch_<kind>_code, which every target that reuses the set links; its users call the set's copies
# instead of compiling theirs, and a test batch compiles in about a quarter less. Optimised, a unit
# inlines the set's functions all the same and saves nothing, so the optimised sets stay as they are.
set(_velmora_pch_data <QByteArray> <QDateTime> <QHash> <QList> <QString> <QStringList> <nlohmann/json.hpp>
  <algorithm> <functional> <memory> <optional> <string> <vector>)
set(_velmora_pch_calls ${_velmora_pch_data} <QCoroTask> <QNetworkReply> <QObject> <QPointer> <QTimer> <QUrl>)
set(_velmora_pch_widgets ${_velmora_pch_calls} <QApplication> <QColor> <QEvent> <QHBoxLayout> <QLabel>
  <QLineEdit> <QMouseEvent> <QPainter> <QPainterPath> <QPushButton> <QVBoxLayout> <QVariantAnimation> <QWidget>)
set(_velmora_pch_tests ${_velmora_pch_widgets} <gmock/gmock.h> <gtest/gtest.h> <QSignalSpy> <QTest>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_velmora_pch_instances ${CMAKE_CURRENT_LIST_DIR}/header_sets/json_common.h)
endif()

set(_velmora_pch_data_libs Qt6::Core nlohmann_json::nlohmann_json)
set(_velmora_pch_calls_libs ${_velmora_pch_data_libs} Qt6::Network QCoro6::Core)
set(_velmora_pch_widgets_libs ${_velmora_pch_calls_libs} Qt6::Widgets)
set(_velmora_pch_tests_libs ${_velmora_pch_widgets_libs} GTest::gtest GTest::gmock Qt6::Test)

# Written only when it differs, so that configuring again does not rebuild the holders.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/velmora_pch/empty.cpp
  CONTENT "// compiles the precompiled header of its target\n")

# velmora_precompiled(<target> <kind>): the target reuses the header set of that kind, and links its code
# where the set holds it. Clang takes a set only from a unit of the same optimisation, so the tests' set
# is built as their sources are (tests/CMakeLists.txt).
# Where header sets are turned off (CMAKE_DISABLE_PRECOMPILE_HEADERS) each unit includes the set's headers
# first, as text, so that it compiles as it does with the set.
function(velmora_precompiled target kind)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    foreach(_header IN LISTS _velmora_pch_${kind})
      string(REGEX REPLACE "^<(.*)>$" "\\1" _header "${_header}")
      target_compile_options(${target} PRIVATE "SHELL:-include ${_header}")
    endforeach()
    target_link_libraries(${target} PRIVATE ${_velmora_pch_${kind}_libs})
    return()
  endif()
  # An uninstrumented target (velmora_uninstrumented, called before this) takes a set built as it is.
  get_target_property(_uninstrumented ${target} VELMORA_UNINSTRUMENTED)
  set(_holder velmora_pch_${kind})
  if(_uninstrumented)
    string(APPEND _holder _uninstrumented)
  endif()
  if(NOT TARGET ${_holder})
    add_library(${_holder} OBJECT ${CMAKE_BINARY_DIR}/velmora_pch/empty.cpp)
    set_target_properties(${_holder} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${_holder} PRIVATE ${_velmora_pch_${kind}_libs})
    velmora_warnings(${_holder})
    if(_uninstrumented)
      velmora_uninstrumented(${_holder})
    endif()
    target_precompile_headers(${_holder} PRIVATE ${_velmora_pch_${kind}} ${_velmora_pch_instances})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang"
        AND (kind STREQUAL "tests" OR (VELMORA_SANITIZE AND NOT _uninstrumented)))
      # The set's code: the set itself compiled once it is built (clang reads it as a syntax tree, -x ast),
      # with the holder's options, so that it is optimised and instrumented as the set's users are. Neither
      # that compile nor the holder's empty unit uses every option the holder's units share.
      target_compile_options(${_holder} PRIVATE -fpch-codegen -Wno-unused-command-line-argument)
      get_target_property(_dir ${_holder} BINARY_DIR)
      set(_set ${_dir}/CMakeFiles/${_holder}.dir/cmake_pch.hxx.pch)
      add_library(${_holder}_code STATIC ${_set})
      set_target_properties(${_holder}_code PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
      target_compile_options(${_holder}_code PRIVATE $<TARGET_PROPERTY:${_holder},COMPILE_OPTIONS>)
      # It holds every inline function of the set's headers, used or not, and a few call what their
      # libraries were built without (GoogleTest's printers of char8_t texts): a program that links it
      # leaves out what nothing calls.
      target_link_options(${_holder}_code INTERFACE -Wl,--gc-sections)
      set_source_files_properties(${_set} TARGET_DIRECTORY ${_holder}_code PROPERTIES LANGUAGE CXX
        GENERATED ON COMPILE_OPTIONS "-x;ast" OBJECT_DEPENDS ${_set}) # waits for the set
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_holder})
  if(TARGET ${_holder}_code)
    target_link_libraries(${target} PRIVATE ${_holder}_code)
  endif()
  # The moc unit is empty when every source includes its own moc output: loading the header set would
  # be all it costs.
  get_target_property(_dir ${target} BINARY_DIR)
  set_source_files_properties(${_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
