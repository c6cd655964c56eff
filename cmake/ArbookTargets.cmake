# Helpers shared by every folder.
#
# arbook_library(NAME SOURCES... [DEPS ...]) builds an object library of our own code and records
# it. arbook_core_library() then puts the objects of every recorded library into one shared
# library, arbook_core, which the executable, the tests and the benchmarks link: component classes
# register themselves from static initialisers, which a static archive would drop, and one shared
# copy keeps each test executable small instead of carrying every object and its debug data.
# arbook_test(NAME SOURCES... [DEPS ...]) builds one GoogleTest executable and adds it to CTest.

set(ARBOOK_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(ARBOOK_WERROR)
  list(APPEND ARBOOK_WARNINGS -Werror)
endif()

set_property(GLOBAL PROPERTY ARBOOK_LIBRARIES "")

function(arbook_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ARBOOK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY ARBOOK_LIBRARIES ${name})
endfunction()

# Builds arbook_core from every library recorded so far; call it once, after the last library.
function(arbook_core_library)
  get_property(libs GLOBAL PROPERTY ARBOOK_LIBRARIES)
  add_library(arbook_core SHARED)
  target_link_libraries(arbook_core PUBLIC ${libs})
endfunction()

# Links every component of the app into TARGET. No-as-needed keeps arbook_core loaded even where
# TARGET calls none of its functions directly: its static initialisers register the components.
function(arbook_link_all target)
  target_link_libraries(${target} PRIVATE arbook_core)
  target_link_options(${target} PRIVATE LINKER:--no-as-needed)
endfunction()

function(arbook_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ARBOOK_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE arbook_testsupport ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  arbook_link_all(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "ARBOOK_CONTENT=${PROJECT_SOURCE_DIR}/content;ALSOFT_DRIVERS=null")
endfunction()
