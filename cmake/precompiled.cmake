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

# velmora_precompiled(<target> <kind>): the target reuses the header set of that kind. A set holds
# declarations and no code, so one set serves -O1 and -O2 alike, but not -O0 (the tests' set is built
# as their sources are, tests/CMakeLists.txt).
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
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_holder})
  # The moc unit is empty when every source includes its own moc output: loading the header set would
  # be all it costs.
  get_target_property(_dir ${target} BINARY_DIR)
  set_source_files_properties(${_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
