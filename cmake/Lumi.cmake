# Shared build helpers. Every target of the project's own code links lumi_warnings.

add_library(lumi_warnings INTERFACE)
target_compile_options(lumi_warnings INTERFACE -Wall -Wextra)
# Off by default so that a packager's or a newcomer's own configuration builds with any compiler;
# scripts/build turns it on, so a new warning still fails the project's own builds.
if(LUMI_WERROR)
  target_compile_options(lumi_warnings INTERFACE -Werror)
endif()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in name order, so a new
# facility or subsystem is picked up by adding its folder.
function(lumi_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# lumi_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included as "<folder>/<File>.h" from the repository root
# level it lives under (platform/ or src/).
function(lumi_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${LUMI_INCLUDE_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS} lumi_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${LUMI_INCLUDE_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lumi_test(NAME SOURCES ... LIBS ...): one GoogleTest binary; each case becomes a ctest test.
function(lumi_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main lumi_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LUMI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LUMI_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  # A test that hangs fails after two minutes instead of holding the run.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES TIMEOUT 120)
endfunction()

# lumi_subsystem(NAME [DEPS ...]): the library of one game subsystem, made of every .cpp under
# its folder (role folders included), so adding a class is adding its files.
function(lumi_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  lumi_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
endfunction()

# lumi_subsystem_tests(NAME LIBS ...): one test binary of every *Test.cpp under the folder.
function(lumi_subsystem_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  lumi_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()

# lumi_embed_text(TARGET FILE HEADER FUNCTION): compiles FILE (relative to the current source
# folder) into TARGET as the text FUNCTION returns (declared in HEADER as
# `std::string_view FUNCTION()`), regenerated whenever FILE changes.
function(lumi_embed_text target file header function)
  get_filename_component(stem ${file} NAME_WE)
  set(in ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}Text.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -DHEADER=${header} -DFUNCTION=${function}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${in} ${PROJECT_SOURCE_DIR}/cmake/EmbedText.cmake
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()
