# Included by the native build: Kalvo.exe and kalvo-cli.exe, cross-built from
# this same source tree into ${CMAKE_BINARY_DIR}/windows as the release
# packages build them, so that the tests and scripts/run.sh run under Wine
# the programs that ship.
#
# Sets KALVO_EXE and KALVO_CLI_EXE, the full paths of the two programs, when
# the cross compiler is found (else empty), and the target kalvo_windows that
# builds them.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsBuild.cmake)

set(KALVO_EXE "")
set(KALVO_CLI_EXE "")
if(KALVO_WINDOWS_BUILDS)
  set(KALVO_WINDOWS_PROGRAM_DIR ${CMAKE_BINARY_DIR}/windows)
  kalvo_add_windows_build(kalvo_windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    PROGRAM_DIR ${KALVO_WINDOWS_PROGRAM_DIR}
    RELEASE)
  set(KALVO_EXE ${KALVO_WINDOWS_PROGRAM_DIR}/Kalvo.exe)
  set(KALVO_CLI_EXE ${KALVO_WINDOWS_PROGRAM_DIR}/kalvo-cli.exe)
endif()
