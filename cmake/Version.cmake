# The program reports the project version; the header is written at configure
# time so that the version has one source, the project() call.
configure_file(${CMAKE_CURRENT_LIST_DIR}/msmatch_version.h.in
               ${PROJECT_BINARY_DIR}/generated/msmatch_version.h @ONLY)
target_include_directories(msmatch_app PUBLIC ${PROJECT_BINARY_DIR}/generated)
