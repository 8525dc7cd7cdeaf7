# The layer function shared by the packages (core, draw, vcl, ...). In a package, each folder is
# a layer built as its own static library so that the layers link in order; the package's shared
# library carries them all. A package sets VELLORA_PACKAGE before its first layer.
#
# vellora_layer(NAME [DEPS layer...] [LIBS lib...] [PCH])
#   DEPS name earlier layers of the same package; LIBS anything else (Qt, another package's
#   shared library). Core's layers keep their plain names (vellora_rtl, ...); the layers of
#   every other package are vellora_<package>_<name>. PCH gives the layer the package's
#   precompiled header (vellora_precompile).
# vellora_package(LIBRARY) builds the package's shared library from its layers.

set(VELLORA_EMPTY_SOURCE ${CMAKE_CURRENT_LIST_DIR}/empty.cpp)

function(vellora_layer_target package name out)
  if(package STREQUAL "core")
    set(${out} vellora_${name} PARENT_SCOPE)
  else()
    set(${out} vellora_${package}_${name} PARENT_SCOPE)
  endif()
endfunction()

function(vellora_layer name)
  cmake_parse_arguments(L "PCH" "" "DEPS;LIBS" ${ARGN})
  if(NOT VELLORA_PACKAGE)
    message(FATAL_ERROR "vellora_layer(${name}): VELLORA_PACKAGE is not set")
  endif()
  vellora_layer_target(${VELLORA_PACKAGE} ${name} target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    set(sources ${VELLORA_EMPTY_SOURCE})
    set(L_PCH OFF) # a header compiled for nothing
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS L_DEPS)
    vellora_layer_target(${VELLORA_PACKAGE} ${dep} dep_target)
    target_link_libraries(${target} PUBLIC ${dep_target})
  endforeach()
  target_link_libraries(${target} PUBLIC ${L_LIBS})
  if(L_PCH)
    # The package's first such layer compiles the header; the others, built with the same
    # flags, reuse it.
    get_property(owner GLOBAL PROPERTY VELLORA_${VELLORA_PACKAGE}_PCH)
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
      vellora_pch_launcher(${target})
    else()
      vellora_precompile(${target})
      set_property(GLOBAL PROPERTY VELLORA_${VELLORA_PACKAGE}_PCH ${target})
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY VELLORA_${VELLORA_PACKAGE}_LAYERS ${target})
  set_property(GLOBAL APPEND PROPERTY VELLORA_${VELLORA_PACKAGE}_LAYER_LIBS ${L_LIBS})
endfunction()

function(vellora_package library)
  get_property(layers GLOBAL PROPERTY VELLORA_${VELLORA_PACKAGE}_LAYERS)
  add_library(${library} SHARED ${VELLORA_EMPTY_SOURCE})
  foreach(layer IN LISTS layers)
    target_sources(${library} PRIVATE $<TARGET_OBJECTS:${layer}>)
  endforeach()
  # Installed, the headers keep their package paths under include/vellora.
  target_include_directories(${library} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                               $<INSTALL_INTERFACE:include/vellora>)
  get_property(layer_libs GLOBAL PROPERTY VELLORA_${VELLORA_PACKAGE}_LAYER_LIBS)
  if(layer_libs)
    list(REMOVE_DUPLICATES layer_libs)
  endif()
  # Everything the layers use reaches the project's own programs; an installed package passes
  # on only what its public headers need, which each package links itself.
  foreach(lib IN LISTS layer_libs)
    target_link_libraries(${library} PUBLIC $<BUILD_INTERFACE:${lib}>)
  endforeach()
  set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
endfunction()


# Precompiled headers: Qt and std, the headers nearly every source of the drawing packages
# pulls in. ccache caches such compiles only with the sloppiness set here, for these targets.
set(VELLORA_PCH_HEADERS
    <QString> <QStringList> <QList> <QHash> <QByteArray> <QImage> <QColor> <QFont>
    <QPainter> <QPainterPath> <QTransform> <QRectF> <QPointF>
    <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <vector>)

function(vellora_precompile target)
  target_precompile_headers(${target} PRIVATE ${VELLORA_PCH_HEADERS})
  vellora_pch_launcher(${target})
endfunction()

function(vellora_pch_launcher target)
  if(CCACHE_PROGRAM)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  endif()
endfunction()

# Test code is built for speed of building: line tables only (enough for a backtrace with file
# and line), and unoptimised. Tests take most of a cold build, and most of that went to debug
# information and optimising code that calls into the libraries, which stay optimised.
function(vellora_test_flags target)
  target_compile_options(${target} PRIVATE -g1 -O0)
endfunction()

# The test code of every package shares one precompiled header (vellora_precompile's Qt and
# std headers and GoogleTest), compiled once by vellora_test_pch, a target of no code, instead
# of once per test program. GCC takes a precompiled header only where each macro it was made
# with is defined the same way, and the test programs differ in theirs: the owner therefore
# carries only what every test target has (Qt Core and Gui, GoogleTest, the test flags). A
# target that lacks one of them gets a -Winvalid-pch warning and compiles the headers itself.
# vellora_test_precompile(TARGET [OWNER]) reuses OWNER's header, by default the shared one.
function(vellora_test_precompile target)
  if(NOT TARGET vellora_test_pch)
    add_library(vellora_test_pch OBJECT ${VELLORA_EMPTY_SOURCE})
    target_link_libraries(vellora_test_pch PRIVATE Qt6::Core Qt6::Gui GTest::gtest)
    vellora_test_flags(vellora_test_pch)
    vellora_precompile(vellora_test_pch)
    target_precompile_headers(vellora_test_pch PRIVATE <gtest/gtest.h>)
  endif()
  set(owner vellora_test_pch)
  if(ARGC GREATER 1)
    set(owner ${ARGV1})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  vellora_pch_launcher(${target})
endfunction()

# Fixture sources that several test programs use are compiled once, into an object library a
# program links, rather than once in each program: vellora_test_objects(NAME SOURCES...).
# The folders' globs (vellora_test_area_sources) leave these sources out. NAME gets the test
# flags and header; its includes and libraries are the caller's to add.
function(vellora_test_objects name)
  add_library(${name} OBJECT ${ARGN})
  vellora_test_flags(${name})
  vellora_test_precompile(${name})
  foreach(source IN LISTS ARGN)
    get_filename_component(source ${source} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VELLORA_SHARED_TEST_SOURCES ${source})
  endforeach()
endfunction()

# The test sources of a folder: its .cpp files, but for those of a shared object library.
function(vellora_test_area_sources folder out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  get_property(shared GLOBAL PROPERTY VELLORA_SHARED_TEST_SOURCES)
  if(sources AND shared)
    list(REMOVE_ITEM sources ${shared})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# What every test runs with: no display, and the fonts scripts/deps installs and no other
# (scripts/test-fonts.conf), so a font package installed beside them changes no result.
get_filename_component(VELLORA_TEST_FONTS ${CMAKE_CURRENT_LIST_DIR}/../scripts/test-fonts.conf
                       ABSOLUTE)
set(VELLORA_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${VELLORA_TEST_FONTS}")

# The tests of a GoogleTest program, found when CTest runs, labelled and with that environment.
# The discovery passes each property's value on as one word: the two settings go in two
# properties rather than as one list.
function(vellora_discover_tests target label)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} ENVIRONMENT QT_QPA_PLATFORM=offscreen
               ENVIRONMENT_MODIFICATION FONTCONFIG_FILE=set:${VELLORA_TEST_FONTS})
endfunction()

# One test program per folder of <package>/tests: <package>_tests_<area> from the folder's
# sources, linked with the package library and the package's test helpers (common/, which
# also holds the main), labelled with the package for CTest. A folder may hold an area.cmake
# that adds what its tests need; it sees the program's target as ${test_target}.
# vellora_test_areas(PACKAGE LIBRARY COMMON [PCH header...]): with PCH, the package's test
# programs share a header of their own, the shared one and the headers named (a front end's
# toolkit), compiled by <package>_tests_pch with the programs' own libraries and definitions.
function(vellora_test_areas package library common)
  cmake_parse_arguments(T "" "" "PCH" ${ARGN})
  set(pch_owner vellora_test_pch)
  if(T_PCH)
    set(pch_owner ${package}_tests_pch)
    add_library(${pch_owner} OBJECT ${VELLORA_EMPTY_SOURCE})
    target_link_libraries(${pch_owner} PRIVATE ${common} ${library} GTest::gtest GTest::gmock)
    vellora_test_flags(${pch_owner})
    vellora_precompile(${pch_owner})
    target_precompile_headers(${pch_owner} PRIVATE <gtest/gtest.h> ${T_PCH})
  endif()
  file(GLOB areas RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(area IN LISTS areas)
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${area} OR area STREQUAL "data"
       OR area STREQUAL "common")
      continue()
    endif()
    vellora_test_area_sources(${CMAKE_CURRENT_SOURCE_DIR}/${area} tests)
    if(NOT tests)
      continue()
    endif()
    set(test_target ${package}_tests_${area})
    add_executable(${test_target} ${tests})
    target_link_libraries(${test_target} PRIVATE ${common} ${library} GTest::gtest GTest::gmock)
    vellora_test_precompile(${test_target} ${pch_owner})
    vellora_test_flags(${test_target})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/area.cmake)
      include(${CMAKE_CURRENT_SOURCE_DIR}/${area}/area.cmake)
    endif()
    vellora_discover_tests(${test_target} ${package})
  endforeach()
endfunction()
