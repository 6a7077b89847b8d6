# Precompiled headers (cmake/pch): the standard and Qt headers most sources
# include are parsed once per build instead of once per source: one set for
# the program's libraries (compiled as the program), one for the tests
# (compiled without optimisation: the tests' own code is glue around the
# program's, and optimising it took half of the build). GCC takes a
# precompiled header only where every macro defined when it was made is
# defined alike (a user may define more, unless the headers test it), so a
# host defines the least its users share: it links LINK (their macros come
# with it) and only sees the headers of SEE. -Winvalid-pch names a miss.
function(kestrova_pch_host name header)
  cmake_parse_arguments(ARG "" "" "LINK;SEE;OPTIONS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/gol.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  foreach(dep ${ARG_SEE})
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${header})
endfunction()

# moc's file of a target: empty where no header of the target needs moc (every
# test, most tools and benchmarks), and loading a precompiled header costs a
# second or two whatever the file holds. A target whose headers do need moc
# still compiles it, only without the shared headers.
function(kestrova_moc_without_pch target)
  get_target_property(dir ${target} AUTOGEN_BUILD_DIR)
  if(NOT dir)
    get_target_property(bindir ${target} BINARY_DIR)
    set(dir ${bindir}/${target}_autogen)
  endif()
  get_target_property(srcdir ${target} SOURCE_DIR)
  set_source_files_properties(${dir}/mocs_compilation.cpp
    DIRECTORY ${srcdir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Every library and program made in DIR and its subfolders that has no
# precompiled headers yet takes the program's (the tools, the benchmarks,
# the tests' support library, the program itself).
function(kestrova_reuse_program_pch dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if((type STREQUAL "EXECUTABLE" OR type STREQUAL "STATIC_LIBRARY") AND NOT reuse
       AND NOT t STREQUAL "kestrova_pch_program")
      target_precompile_headers(${t} REUSE_FROM kestrova_pch_program)
      kestrova_moc_without_pch(${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    kestrova_reuse_program_pch(${sub})
  endforeach()
endfunction()

# The options every test source is compiled with: no optimisation, and Qt's
# test-data folders (which differ per test folder and would keep the tests
# from sharing one precompiled header) left undefined: no test looks data up
# through them.
set(KESTROVA_TEST_OPTIONS -O0 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# kestrova_library(NAME DEPS dep...)
# A static library made of every .cpp/.h in the calling folder and its subfolders
# that have no CMakeLists.txt of their own.
function(kestrova_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return() # a subsystem folder with no code yet
  endif()
  add_library(${name} STATIC ${srcs})
  # A new autogen folder whenever the file list changes: moc then sees headers
  # added since the last configure.
  string(MD5 list_hash "${srcs}")
  string(SUBSTRING ${list_hash} 0 8 list_hash)
  set_target_properties(${name} PROPERTIES AUTOGEN_BUILD_DIR ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen_${list_hash})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM kestrova_pch_program)
  set_property(GLOBAL APPEND PROPERTY KESTROVA_LIBRARIES ${name})
endfunction()

# kestrova_test(NAME SOURCES src... DEPS dep... [RESOURCE_LOCK name])
# One GoogleTest program; its cases are registered with CTest one by one and run
# with the offscreen Qt platform, so windows work without a display. Programs
# naming the same RESOURCE_LOCK never run at the same time (the office
# conversions: one LibreOffice at a time).
function(kestrova_test name)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;DEPS" ${ARGN})
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kestrova_testsupport GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${KESTROVA_TEST_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM kestrova_pch_tests)
  kestrova_moc_without_pch(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  # A program that drives windows with keys, clicks or real dialogs gets the
  # label "ferestre": scripts/repeat.sh -L ferestre runs them all many times.
  set(label)
  foreach(src ${ARG_SOURCES})
    get_filename_component(src "${src}" ABSOLUTE)
    if(EXISTS "${src}")
      file(STRINGS "${src}" driving REGEX
           "QTest::(key|mouse|sendKeyEvent)|sendEvent\\(|activeModalWidget|exec\\(\\)|Clerc|support/(tastare|dialogreal|plimbare|ecranx)\\.h")
      if(driving)
        set(label LABELS ferestre)
        break()
      endif()
    endif()
  endforeach()
  # The discovery writes each word of PROPERTIES on its own: a value that is a
  # list would split into words and shift every name and value after it (the
  # time limit and the lock were then lost). Each property gets one value.
  # The time limit stops a hung test; the office conversions take minutes on
  # two busy cores.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "KESTROVA_DATA_DIR=set:${CMAKE_SOURCE_DIR}/data"
               TIMEOUT 1200 ${lock} ${label})
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt.
function(kestrova_add_subfolders)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND NOT child IN_LIST ARG_EXCEPT
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
