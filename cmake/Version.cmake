# The one version number of Kalvo is project(Kalvo VERSION ...) in the top
# CMakeLists.txt. This writes it into kalvo_version.h, which the version block
# of Kalvo.exe and kalvo-cli --version read, for the native and the Windows
# build alike; the man page and the package names take PROJECT_VERSION too.
#
# Adds the target kalvo_version, whose include folder holds the header.
include_guard(GLOBAL)

# A Windows version block has four numbers, and each must be there.
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "project(Kalvo VERSION ${PROJECT_VERSION}): write four numbers, as 1.0.0.1")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/kalvo_version.h.in
               ${PROJECT_BINARY_DIR}/generated/kalvo_version.h @ONLY)
add_library(kalvo_version INTERFACE)
target_include_directories(kalvo_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
