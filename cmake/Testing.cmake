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
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BUBBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BUBBLE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BUBBLE_GENERATED_RESOURCES="${BUBBLE_GENERATED_RESOURCES}"
    BUBBLE_SOURCE_RESOURCES="${BUBBLE_SOURCE_RESOURCES}")
  bubble_warnings(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${BUBBLE_TEST_ENVIRONMENT}" TIMEOUT 300)
endfunction()
