# Helpers shared by every folder.
#
# arbook_library(NAME SOURCES... [DEPS ...]) builds an object library of our own code and records
# it, so that the executable and the tests link every object of every library (component classes
# register themselves from static initialisers, which a static archive would drop).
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

# Links the objects of every recorded library into TARGET.
function(arbook_link_all target)
  get_property(libs GLOBAL PROPERTY ARBOOK_LIBRARIES)
  foreach(lib ${libs})
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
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
