# The player-side page scripts, run in the system Chromium (never a browser downloaded by a tool).
add_executable(print_page_template ${CMAKE_CURRENT_LIST_DIR}/print_page_template.cpp)
target_link_libraries(print_page_template PRIVATE qs_core)

find_program(QS_NODE node)
if(QS_NODE)
  add_test(NAME browser.page_scripts
           COMMAND ${QS_NODE} --test --test-reporter=spec ${CMAKE_CURRENT_LIST_DIR}/page_scripts.test.mjs
           WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(browser.page_scripts PROPERTIES
    TIMEOUT 120
    ENVIRONMENT "QS_PRINT_PAGE_TEMPLATE=$<TARGET_FILE:print_page_template>;QS_CHROMIUM=/usr/bin/chromium;PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1")
endif()
