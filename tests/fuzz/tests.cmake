# Every corpus file, seeds and inputs that once broke a parser alike, replayed
# through its fuzz target by a plain driver built with the usual compiler.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(t ${QS_FUZZ_TARGETS})
  add_executable(fuzz_replay_${t} ${QS_FUZZ_DIR}/${t}.cpp ${QS_FUZZ_DIR}/replay_main.cpp)
  target_include_directories(fuzz_replay_${t} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(fuzz_replay_${t} PRIVATE qs_core)
  add_test(NAME fuzz.${t} COMMAND fuzz_replay_${t} ${QS_FUZZ_DIR}/corpus/${t})
  set_tests_properties(fuzz.${t} PROPERTIES TIMEOUT 300 LABELS fuzz)
endforeach()
