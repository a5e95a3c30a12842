# Shared target conventions: every library globs its sources, gets one test
# program per tests/ subfolder, one libFuzzer target per fuzz/*.cpp (sanitizer
# build) and one benchmark program from bench/*.cpp (normal build).

function(kolo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# kolo_library(<target> <dir> [LIBS ...]): a static library from every .cpp under
# <dir> except main.cpp files, with <dir> as its public include root.
function(kolo_library target dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "^${dir}/(tests|fuzz|bench)/")
  if(NOT srcs)
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${dir})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  kolo_warnings(${target})
endfunction()

# kolo_tests(<library> <tests dir> [LIBS ...] [MAIN <target>]): one GoogleTest
# program per subfolder of <tests dir> (labelled with the subfolder's name and
# the library), plus one for the .cpp files directly inside it. MAIN replaces
# GoogleTest's own main (the Qt programs use one that makes an application object).
function(kolo_tests lib dir)
  if(NOT TARGET ${lib})
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAIN" "LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN GTest::gtest_main)
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  set(groups "")
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      get_filename_component(name ${child} NAME)
      list(APPEND groups ${name})
    endif()
  endforeach()
  list(APPEND groups ".")
  foreach(group ${groups})
    if(group STREQUAL ".")
      file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      set(exe ${lib}_tests)
      set(labels ${lib})
    else()
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/${group}/*.cpp)
      set(exe ${lib}_${group}_tests)
      set(labels "${lib}/${group}")  # one label: list values do not survive test discovery
    endif()
    if(NOT srcs)
      continue()
    endif()
    add_executable(${exe} ${srcs})
    target_link_libraries(${exe} PRIVATE ${lib} ${ARG_LIBS} GTest::gtest GTest::gmock ${ARG_MAIN})
    target_include_directories(${exe} PRIVATE ${dir})
    target_compile_definitions(${exe} PRIVATE KOLO_TEST_DATA_DIR="${dir}"
                               KOLO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
    kolo_warnings(${exe})
    # A hung test fails instead of stalling the run; soak runs are long by design.
    # Sanitized programs run several times slower.
    set(timeout 120)
    if(KOLO_SANITIZE)
      set(timeout 300)
    endif()
    if(group STREQUAL "soak")
      set(timeout 3600)
    endif()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()

# kolo_fuzzers(<library> <fuzz dir> [LIBS ...]): fuzz/<name>.cpp becomes the
# libFuzzer program fuzz_<name>, run briefly as test fuzz.<name> over the seeds
# in fuzz/corpus/<name>/.
set(KOLO_FUZZ_SECONDS 8 CACHE STRING "Length of each fuzz run in the test suite")
function(kolo_fuzzers lib dir)
  if(NOT KOLO_SANITIZE OR NOT TARGET ${lib})
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE ${lib} ${ARG_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    kolo_warnings(fuzz_${name})
    add_test(NAME fuzz.${name}
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-fuzzer.sh $<TARGET_FILE:fuzz_${name}>
                     ${dir}/corpus/${name} ${CMAKE_CURRENT_BINARY_DIR}/fuzz-work/${name}
                     ${KOLO_FUZZ_SECONDS})
    math(EXPR timeout "${KOLO_FUZZ_SECONDS} + 60")
    set_tests_properties(fuzz.${name} PROPERTIES LABELS "fuzz;${lib}" TIMEOUT ${timeout})
  endforeach()
endfunction()

# kolo_benchmarks(<library> <bench dir> [LIBS ...]): every bench/*.cpp in one
# Google Benchmark program <library>_bench, run by hand.
function(kolo_benchmarks lib dir)
  if(NOT KOLO_BENCH OR NOT TARGET ${lib})
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${lib}_bench ${srcs})
  target_link_libraries(${lib}_bench PRIVATE ${lib} ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${lib}_bench PRIVATE KOLO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  kolo_warnings(${lib}_bench)
endfunction()
