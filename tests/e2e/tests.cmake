# End-to-end tests in the real window, under a virtual X server.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME e2e.shell
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" /usr/bin/python3 -m unittest -v test_shell
           WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(e2e.shell PROPERTIES ENVIRONMENT "QS_APP=$<TARGET_FILE:quorvanta-signage>" TIMEOUT 600)
endif()
