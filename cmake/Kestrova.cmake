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
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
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
               TIMEOUT 1200 ${lock})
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
