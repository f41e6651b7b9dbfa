# The Debian package and the source release.
#
# The package holds the same files as cmake --install, under /usr: the
# program (stripped), the compressed manual (doc/), and the copyright file
# and the change log in the Debian formats, both written at build time from
# the project's own LICENSE and CHANGELOG.md.
set(MSMATCH_CONTACT "msmatch maintainers <maintainers@msmatch.invalid>")

set(debian_dir ${PROJECT_BINARY_DIR}/debian)
add_custom_command(
  OUTPUT ${debian_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
          -DOUTPUT=${debian_dir}/changelog -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
          -DMAINTAINER=${MSMATCH_CONTACT}
          -P ${CMAKE_CURRENT_LIST_DIR}/debian/changelog_from_markdown.cmake
  # -n: no name and no time stamp in the header, so the same text always
  # gives the same bytes.
  COMMAND ${MSMATCH_GZIP} -9nf ${debian_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${CMAKE_CURRENT_LIST_DIR}/debian/changelog_from_markdown.cmake
  COMMENT "Writing the Debian change log from CHANGELOG.md"
  VERBATIM)
add_custom_command(
  OUTPUT ${debian_dir}/copyright
  COMMAND ${CMAKE_COMMAND} -DLICENCE=${PROJECT_SOURCE_DIR}/LICENSE
          -DOUTPUT=${debian_dir}/copyright -DPACKAGE=${PROJECT_NAME}
          -P ${CMAKE_CURRENT_LIST_DIR}/debian/copyright_from_licence.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
          ${CMAKE_CURRENT_LIST_DIR}/debian/copyright_from_licence.cmake
  COMMENT "Writing the Debian copyright file from LICENSE"
  VERBATIM)
add_custom_target(msmatch_debian_docs ALL
                  DEPENDS ${debian_dir}/changelog.gz ${debian_dir}/copyright)
install(FILES ${debian_dir}/changelog.gz ${debian_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One line of the description per line here, each within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A console program for microwave amplifier design. For one transistor stage
it designs a single section of microstrip line matching two impedances (input,
output or interstage network) and prints the line impedance, its physical
length and the strip width on the given substrate.")
set(CPACK_PACKAGE_CONTACT "${MSMATCH_CONTACT}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the C and C++ libraries the program links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)

# The source release, msmatch-<version>.tar.gz: the source tree without the
# repository's own data, build trees, editor leftovers and Python's bytecode.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
# The patterns below are regular expressions written into the CPack
# configuration as they stand here.
set(CPACK_VERBATIM_VARIABLES TRUE)
function(msmatch_path_pattern path out)
  string(REGEX REPLACE "([][.+*?^$()|\\])" "\\\\\\1" pattern "${path}")
  set(${out} "^${pattern}/" PARENT_SCOPE)
endfunction()
msmatch_path_pattern(${PROJECT_SOURCE_DIR} source_root)
set(CPACK_SOURCE_IGNORE_FILES "${source_root}\\.git(/|$)" "${source_root}build[^/]*/"
    "/\\.cache/" "~$" "\\.sw[op]$" "/__pycache__/" "\\.py[co]$")
# What cpack itself leaves where it runs, when run in the source tree without
# -B: its staging folder and the packages of this or an earlier version. A
# second run would otherwise pack the first one's tarball.
list(APPEND CPACK_SOURCE_IGNORE_FILES "/_CPack_Packages/" "/${PROJECT_NAME}-[^/]*\\.tar\\.gz$"
     "/${PROJECT_NAME}_[^/]*\\.deb$")
# A build tree of another name inside the source tree.
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_in_source)
if(binary_in_source AND NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
  msmatch_path_pattern(${PROJECT_BINARY_DIR} binary_root)
  list(APPEND CPACK_SOURCE_IGNORE_FILES "${binary_root}")
endif()
include(CPack)

if(BUILD_TESTING)
  add_test(NAME package.debian
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/debian_package_test.sh
                   ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} $<TARGET_FILE:msmatch>)
  set_tests_properties(package.debian PROPERTIES TIMEOUT 300 LABELS release)
  add_test(NAME package.debian_changelog_from_markdown
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/debian_changelog_test.sh
                   ${CMAKE_COMMAND} ${CMAKE_CURRENT_LIST_DIR}/debian/changelog_from_markdown.cmake)
  set_tests_properties(package.debian_changelog_from_markdown PROPERTIES LABELS release)
  # The release builds in a tree of its own, the same for any build here, so
  # the checked builds leave it out; and the release's own build leaves it
  # out, or it would unpack a release of the release.
  if(NOT MSMATCH_SANITIZE AND NOT MSMATCH_FUZZ AND NOT DEFINED ENV{MSMATCH_IN_SOURCE_RELEASE_TEST})
    add_test(NAME release.source_tarball_builds_and_passes_its_tests
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/source_release_test.sh
                     ${CMAKE_CPACK_COMMAND} ${CMAKE_CTEST_COMMAND} ${PROJECT_BINARY_DIR}
                     ${PROJECT_VERSION})
    # Its terminal tests and this build's share the tmux lock. The longest
    # test by far: a parallel run starts it first (COST), also on a tree
    # without the times of an earlier run.
    set_tests_properties(release.source_tarball_builds_and_passes_its_tests
                         PROPERTIES TIMEOUT 1800 RESOURCE_LOCK tmux COST 1000 LABELS release)
  endif()
  # A machine without GoogleTest builds the program, with the tests off; a
  # property of the source tree, so the checked builds leave it out.
  if(NOT MSMATCH_SANITIZE AND NOT MSMATCH_FUZZ)
    add_test(NAME release.builds_without_googletest
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/without_googletest_test.sh
                     ${CMAKE_COMMAND} ${CMAKE_CTEST_COMMAND} ${PROJECT_SOURCE_DIR}
                     $<TARGET_FILE:msmatch>)
    set_tests_properties(release.builds_without_googletest
                         PROPERTIES TIMEOUT 600 PROCESSORS 2 LABELS release)
  endif()
  # The README's test command on a machine without some of what it needs.
  add_test(NAME release.test_command_names_missing_packages
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/build_and_test_needs_test.sh
                   ${PROJECT_SOURCE_DIR}/tools/build_and_test.sh)
  set_tests_properties(release.test_command_names_missing_packages PROPERTIES LABELS release)
  add_test(NAME release.command_line
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/command_line_test.sh
                   $<TARGET_FILE:msmatch>)
  set_tests_properties(release.command_line PROPERTIES LABELS release)
endif()
