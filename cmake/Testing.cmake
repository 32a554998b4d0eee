# bubble_add_test(NAME SOURCES ... LIBS ...): one GoogleTest program registered with CTest.
# Every test runs headless: offscreen video, dummy audio, and knows where the generated and the
# hand-written resources are.
find_package(GTest REQUIRED)
include(GoogleTest)

set(BUBBLE_TEST_ENVIRONMENT
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "BUBBLE_GENERATED_RESOURCES=${BUBBLE_GENERATED_RESOURCES}"
  "BUBBLE_SOURCE_RESOURCES=${BUBBLE_SOURCE_RESOURCES}"
  "BUBBLE_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "BUBBLE_BINARY_DIR=${CMAKE_BINARY_DIR}"
  "ASAN_OPTIONS=detect_leaks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(bubble_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} engine_testing GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support) # header-only helpers
  target_compile_definitions(${name} PRIVATE
    BUBBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BUBBLE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BUBBLE_GENERATED_RESOURCES="${BUBBLE_GENERATED_RESOURCES}"
    BUBBLE_SOURCE_RESOURCES="${BUBBLE_SOURCE_RESOURCES}")
  bubble_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${name}_TESTS
    PROPERTIES TIMEOUT 300)
  # A list passed through PROPERTIES reaches the tests as its first entry only, so the
  # environment is set by a file that CTest includes after the discovered tests. The same file
  # makes a GoogleTest skip (GTEST_SKIP) count as skipped, not as passed.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_file}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${BUBBLE_TEST_ENVIRONMENT}]==]\n    SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
