# The Debian package: the same files as cmake --install, under /usr.
set(CPACK_PACKAGE_NAME msmatch)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A console program for microwave amplifier design. For one transistor stage it designs a single section of microstrip line matching two impedances (input, output or interstage network) and prints the line impedance, its physical length and the strip width.")
set(CPACK_PACKAGE_CONTACT "msmatch maintainers <maintainers@msmatch.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the C and C++ libraries the program links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)

if(BUILD_TESTING)
  add_test(NAME package.debian
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/debian_package_test.sh
                   ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} $<TARGET_FILE:msmatch>)
  set_tests_properties(package.debian PROPERTIES TIMEOUT 300)
  add_test(NAME release.command_line
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/command_line_test.sh
                   $<TARGET_FILE:msmatch>)
endif()
