# Everything that makes the program ready for users: its version, the
# installed files, the manual, the Debian package and the repository's tools.
# Included once from the top-level CMakeLists.txt, after the msmatch targets.
include(GNUInstallDirs)
# The manual and the Debian change log are installed compressed.
find_program(MSMATCH_GZIP gzip REQUIRED)

include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)

install(TARGETS msmatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
add_subdirectory(${PROJECT_SOURCE_DIR}/doc ${PROJECT_BINARY_DIR}/doc)
add_subdirectory(${PROJECT_SOURCE_DIR}/tools ${PROJECT_BINARY_DIR}/tools)

include(${CMAKE_CURRENT_LIST_DIR}/Packaging.cmake)
