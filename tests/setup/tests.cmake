# The set-up on a fresh machine: an old system Node.js is replaced for the project's tools.
add_test(NAME setup.old_node COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/old_node.sh)
set_tests_properties(setup.old_node PROPERTIES TIMEOUT 600)
