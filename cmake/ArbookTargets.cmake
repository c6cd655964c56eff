# Helpers shared by every folder.
#
# One folder of ours (platform/ui, app/shared, explore, ...) is one shared library, named after
# its folder: arbook_platform_ui, arbook_app_shared, arbook_explore. A subfolder without a
# CMakeLists.txt of its own (platform/physics/bullet) belongs to its parent's library.
#
#   arbook_library(SOURCES a.cpp b.cpp
#                  DEPS platform/engine platform/ui      our libraries it includes, by folder
#                  LIBS fmt::fmt)                         third-party targets it uses
#
# Every dependency is private: a library that includes a header of another names that library in
# DEPS, and a library links with no undefined symbols, so a missing edge fails when it links.
# The include check (tests/layering) compares every include with these declarations.
#
#   arbook_test(NAME SOURCES ... DEPS explore LIBS PkgConfig::HTTPLIB)
#
# builds one GoogleTest program that links the libraries in DEPS (and the engine core and the test
# support) and registers their modules before its tests run (Module.h of each folder in DEPS).

set(ARBOOK_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang has no -Wshadow=local; its -Wshadow-uncaptured-local is the nearest.
  list(REMOVE_ITEM ARBOOK_WARNINGS -Wshadow=local)
  list(APPEND ARBOOK_WARNINGS -Wshadow-uncaptured-local)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 reports a false -Wrestrict inside std::string's inlined copies (GCC bug
  # 105329); only Release builds optimise that far.
  list(APPEND ARBOOK_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(ARBOOK_BATCHES AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC warns of a type that uses an anonymous namespace when it sits in an included file, meant
  # for headers; in a batch every source is an included file.
  list(APPEND ARBOOK_WARNINGS -Wno-subobject-linkage)
endif()
if(ARBOOK_WERROR)
  list(APPEND ARBOOK_WARNINGS -Werror)
endif()

set_property(GLOBAL PROPERTY ARBOOK_LIBRARIES "")

# The library target of a folder of ours: platform/ui -> arbook_platform_ui.
function(arbook_target_of folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "arbook_${name}" PARENT_SCOPE)
endfunction()

function(arbook_targets_of out)
  set(targets "")
  foreach(folder ${ARGN})
    arbook_target_of(${folder} target)
    list(APPEND targets ${target})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(arbook_library)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LIBS;PUBLIC_LIBS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  arbook_target_of(${folder} name)
  arbook_targets_of(deps ${ARG_DEPS})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ARBOOK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${deps} ${ARG_LIBS} PUBLIC ${ARG_PUBLIC_LIBS})
  if(NOT (ARBOOK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    # Clang's sanitizer runtimes come with the executable only, so its sanitized libraries leave
    # their symbols open; GCC links the runtimes into every library, which keeps the check.
    target_link_options(${name} PRIVATE LINKER:-z,defs)
  endif()
  arbook_use_precompiled_headers(${name})
  set_property(GLOBAL APPEND PROPERTY ARBOOK_LIBRARIES ${folder})
  set_property(GLOBAL PROPERTY ARBOOK_DEPS_${name} ${ARG_DEPS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/Module.h)
    set_property(GLOBAL PROPERTY ARBOOK_MODULE_${name} ${folder})
  endif()
endfunction()

# The registration function a folder's Module.h declares: app/shared -> registerAppShared.
function(arbook_module_function folder out)
  string(REPLACE "/" ";" parts "${folder}")
  string(REPLACE "_" ";" parts "${parts}")
  set(function "register")
  foreach(part ${parts})
    string(SUBSTRING ${part} 0 1 first)
    string(SUBSTRING ${part} 1 -1 rest)
    string(TOUPPER ${first} first)
    string(APPEND function "${first}${rest}")
  endforeach()
  set(${out} ${function} PARENT_SCOPE)
endfunction()

# Writes a source file that defines arbook::testing::registerModules(), which calls the module
# registration of each folder given, and adds it to TARGET.
function(arbook_add_module_registration target)
  set(includes "")
  set(calls "")
  foreach(folder ${ARGN})
    arbook_target_of(${folder} lib)
    get_property(module GLOBAL PROPERTY ARBOOK_MODULE_${lib})
    if(module)
      arbook_module_function(${folder} function)
      string(APPEND includes "#include \"${folder}/Module.h\"\n")
      string(APPEND calls "  arbook::modules::${function}();\n")
    endif()
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_modules.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT
    "// Written by CMake: the modules ${target} registers before it runs.\n${includes}\nnamespace arbook::testing {\nvoid registerModules() {\n${calls}}\n}  // namespace arbook::testing\n")
  target_sources(${target} PRIVATE ${file})
endfunction()

function(arbook_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  arbook_targets_of(deps ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ARBOOK_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE arbook_testmain arbook_testsupport arbook_platform_engine
    ${deps} ${ARG_LIBS} GTest::gmock GTest::gtest)
  arbook_add_module_registration(${name} platform/engine ${ARG_DEPS})
  arbook_use_precompiled_headers(${name})
  arbook_record_program(${ARG_DEPS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "ARBOOK_CONTENT=${PROJECT_SOURCE_DIR}/content;ALSOFT_DRIVERS=null")
endfunction()

# Records which of our libraries the test or benchmark program of this folder links.
function(arbook_record_program)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY ARBOOK_PROGRAMS ${folder})
  set_property(GLOBAL APPEND PROPERTY ARBOOK_PROGRAM_DEPS_${folder} ${ARGN})
endfunction()

# Writes the declared graph for the include check (tests/layering): one line per library, in layer
# order, with the libraries it may include, then one line per test or benchmark folder with the
# libraries its programs link. Call it after the last test and benchmark.
function(arbook_write_library_graph file)
  get_property(folders GLOBAL PROPERTY ARBOOK_LIBRARIES)
  set(text "")
  foreach(folder ${folders})
    arbook_target_of(${folder} lib)
    get_property(deps GLOBAL PROPERTY ARBOOK_DEPS_${lib})
    string(REPLACE ";" " " deps "${deps}")
    string(APPEND text "${folder}: ${deps}\n")
  endforeach()
  get_property(programs GLOBAL PROPERTY ARBOOK_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  foreach(folder ${programs})
    get_property(deps GLOBAL PROPERTY ARBOOK_PROGRAM_DEPS_${folder})
    string(REPLACE ";" " " deps "${deps}")
    string(APPEND text "${folder}: ${deps}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}")
endfunction()

# Precompiled headers: the standard and third-party headers nearly every source of ours includes
# (the engine's FieldCodec.h alone brings nlohmann/json and glm into most of them). There are two,
# each built once and reused by every target of its kind, as a precompiled header is only valid
# under the same flags and defines: one for the libraries (-fPIC), one for the test programs
# (-fPIE), which also holds the test framework. Libraries therefore define no <target>_EXPORTS
# macro (nothing of ours uses it); the executable and the benchmarks, a few sources each without
# the test framework's defines, use none. ARBOOK_PCH=OFF builds without them.
set(ARBOOK_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map>
  <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

if(ARBOOK_PCH)
  # ccache caches builds that use a precompiled header only when told to accept its defines and
  # time macros; the precompiled header's own build is cached too, so a rebuild hits throughout.
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "ccache$")
      set(sloppiness "pch_defines,time_macros")
      if(DEFINED ENV{CCACHE_SLOPPINESS})
        string(PREPEND sloppiness "$ENV{CCACHE_SLOPPINESS},")
      endif()
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness}
        ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
  set(pch_source ${PROJECT_BINARY_DIR}/arbook_pch.cpp)
  file(CONFIGURE OUTPUT ${pch_source} CONTENT
    "// Written by CMake: the translation unit that builds a precompiled header.\nint main() { return 0; }\n")
  add_library(arbook_pch_library OBJECT ${pch_source})
  add_executable(arbook_pch_program ${pch_source})
  foreach(owner arbook_pch_library arbook_pch_program)
    target_compile_options(${owner} PRIVATE ${ARBOOK_WARNINGS})
    target_link_libraries(${owner} PRIVATE glm::glm nlohmann_json::nlohmann_json)
    target_precompile_headers(${owner} PRIVATE ${ARBOOK_PCH_HEADERS})
  endforeach()
  target_link_libraries(arbook_pch_program PRIVATE GTest::gmock GTest::gtest)
  target_precompile_headers(arbook_pch_program PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endif()

function(arbook_use_precompiled_headers target)
  if(NOT ARBOOK_PCH)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM arbook_pch_program)
  else()
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
    target_precompile_headers(${target} REUSE_FROM arbook_pch_library)
  endif()
endfunction()

