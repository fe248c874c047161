# The Debian package of this build's program (scripts/package.sh --binary, so no
# second build): made once, then checked by lintian, by the desktop's validators
# and unpacked into a throw-away root, from where the program runs.
set(QS_DEB_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)
add_test(NAME package.build
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/package.sh --binary $<TARGET_FILE:quorvanta-signage> --out ${QS_DEB_DIR})
set_tests_properties(package.build PROPERTIES FIXTURES_SETUP qs_deb TIMEOUT 300)

find_program(QS_LINTIAN lintian)
if(QS_LINTIAN)
  # Errors and warnings fail; infos (spelling "errors" of the page's other languages,
  # the hardening of a build without Debian's flags) are only listed.
  add_test(NAME package.lintian
    COMMAND ${QS_LINTIAN} --fail-on error,warning --display-info --tag-display-limit 0
            ${QS_DEB_DIR}/Quorvanta_Signage_Setup.deb)
  set_tests_properties(package.lintian PROPERTIES FIXTURES_REQUIRED qs_deb TIMEOUT 600)
endif()

set(QS_DEB_ENV "QS_DEB=${QS_DEB_DIR}/Quorvanta_Signage_Setup.deb")
add_test(NAME package.contents
  COMMAND /usr/bin/python3 -m unittest -v test_package.PackageContents test_package.Versions test_package.Icons
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
set_tests_properties(package.contents PROPERTIES FIXTURES_REQUIRED qs_deb ENVIRONMENT "${QS_DEB_ENV}" TIMEOUT 300)

find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME package.installed_app
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" /usr/bin/python3 -m unittest -v test_package.InstalledProgram
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(package.installed_app PROPERTIES FIXTURES_REQUIRED qs_deb ENVIRONMENT "${QS_DEB_ENV}"
                       TIMEOUT 600 RESOURCE_LOCK x_display)
endif()
