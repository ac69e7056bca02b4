# Host-world dependencies and the declaration of host programs and tests.
#
#   fw_host_library(<name> SOURCES ... [LIBS ...])   ordinary host C++ (emulator, tools)
#   fw_host_executable(<name> SOURCES ... [LIBS ...])
#   fw_test(<name> SOURCES ... [LIBS ...] [LABELS ...])  a GoogleTest program run by ctest; its
#       cases are named <name>/<Suite>.<Case>

set(FW_HOST_FLAGS ${FW_WARNINGS})

if(FW_WORLD STREQUAL "host32")
  # GoogleTest for 32 bits comes from the Debian source package.
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  endif()
  set(FW_GTEST_LIBS gtest gmock gtest_main)
else()
  find_package(GTest REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(CLI11 CONFIG REQUIRED)
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
  set(FW_GTEST_LIBS GTest::gtest GTest::gmock GTest::gtest_main)
endif()
include(GoogleTest)

function(fw_host_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${FW_HOST_FLAGS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC FW_HOST_BUILD=1)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

function(fw_host_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${FW_HOST_FLAGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE FW_HOST_BUILD=1)
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

function(fw_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  fw_host_executable(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} ${FW_GTEST_LIBS})
  set(labels ${FW_WORLD} ${ARG_LABELS})
  # Test names carry their program, so suites built several times (once per module variant) stay
  # apart in the run's list.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}/"
                       PROPERTIES LABELS "${labels}"
                       ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
