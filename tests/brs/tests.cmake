# Every player program the generator's tests produce must parse with brighterscript.
# The first test runs test_brs_codegen with a dump directory, so each program it
# compiles lands there; the second parses all of them. Test failures of the first
# run are reported by the discovered tests themselves, so it always succeeds: a
# golden mismatch must not hide a syntax error. (The command tests are left out:
# they compile the same programs through the app binary.)
if(TARGET test_brs_codegen)
  find_program(QS_NODE node REQUIRED)
  set(QS_BRS_DUMP_DIR ${CMAKE_CURRENT_BINARY_DIR}/brs-programs)
  add_test(NAME brs.generate_programs
    COMMAND sh -c "\"$0\" --gtest_filter=-CompileDesignCommand.* >/dev/null 2>&1; exit 0"
            $<TARGET_FILE:test_brs_codegen>)
  set_tests_properties(brs.generate_programs PROPERTIES
    ENVIRONMENT "QS_BRS_DUMP_DIR=${QS_BRS_DUMP_DIR}"
    FIXTURES_SETUP brs_programs
    TIMEOUT 300)
  add_test(NAME brs.brighterscript_parses_every_program
    COMMAND ${QS_NODE} ${PROJECT_SOURCE_DIR}/tests/tools/check-brs.mjs ${QS_BRS_DUMP_DIR})
  set_tests_properties(brs.brighterscript_parses_every_program PROPERTIES
    FIXTURES_REQUIRED brs_programs
    TIMEOUT 300)
endif()
