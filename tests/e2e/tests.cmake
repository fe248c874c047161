# End-to-end tests in the real window, under a virtual X server.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  foreach(suite shell dialogs page canvas players previews menus)
    add_test(NAME e2e.${suite}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" /usr/bin/python3 -m unittest -v test_${suite}
             WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
    # Real windows and web processes: one suite at a time keeps timings sane on small machines.
    set_tests_properties(e2e.${suite} PROPERTIES ENVIRONMENT "QS_APP=$<TARGET_FILE:quorvanta-signage>"
                         TIMEOUT 600 RESOURCE_LOCK x_display)
  endforeach()
endif()
