# Included by the native build: cross-builds this same source tree for Windows
# with mingw-w64 into ${CMAKE_BINARY_DIR}/windows, so that native tests can run
# Kalvo.exe (and the Win32 helpers built beside it) under Wine.
#
# Sets, when the cross compiler is found:
#   KALVO_WINDOWS_TARGET      the native target that runs the cross build
#   KALVO_WINDOWS_BINARY_DIR  the cross build's binary folder
#   KALVO_EXE                 the full path of Kalvo.exe
option(KALVO_WINDOWS "Cross-build the Windows program Kalvo.exe with mingw-w64" ON)

set(KALVO_WINDOWS_TARGET "")
set(KALVO_EXE "")
if(NOT KALVO_WINDOWS)
  return()
endif()

find_program(KALVO_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT KALVO_MINGW_CXX)
  message(STATUS "x86_64-w64-mingw32-g++-posix not found: Kalvo.exe is not built")
  return()
endif()

include(ExternalProject)
set(KALVO_WINDOWS_TARGET kalvo_windows)
set(KALVO_WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/windows)
set(KALVO_EXE ${KALVO_WINDOWS_BINARY_DIR}/app/Kalvo.exe)

ExternalProject_Add(${KALVO_WINDOWS_TARGET}
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${KALVO_WINDOWS_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DBUILD_TESTING=${BUILD_TESTING}
  # Let the cross build's own dependency tracking decide what is out of date.
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${KALVO_EXE}
  USES_TERMINAL_BUILD ON
  # kalvo_windows-configure alone lets scripts/run.sh build just Kalvo.exe.
  STEP_TARGETS configure
)
