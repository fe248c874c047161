# libFuzzer builds of the fuzz targets (clang only): scripts/fuzz.sh configures a
# separate build folder with the core instrumented for coverage and sanitizers.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(t ${QS_FUZZ_TARGETS})
  add_executable(fuzz_${t} ${QS_FUZZ_DIR}/${t}.cpp)
  target_include_directories(fuzz_${t} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_${t} PRIVATE qs_core)
  target_link_options(fuzz_${t} PRIVATE -fsanitize=fuzzer)
endforeach()
