# Windows programs cross-built from the native build with mingw-w64. Each
# cross build is a CMake project of its own (Kalvo.exe from this tree, the
# Wine tests' driver, the start-up benchmark); its install step puts its
# programs into a folder that the native side names, so the native side finds
# them there by their file names and never looks into the cross build's tree.
#
# Sets KALVO_WINDOWS_BUILDS: true when cross builds are on (KALVO_WINDOWS)
# and the cross compiler is found.
include_guard(GLOBAL)

option(KALVO_WINDOWS "Cross-build the Windows programs with mingw-w64" ON)

set(KALVO_WINDOWS_BUILDS FALSE)
if(KALVO_WINDOWS)
  find_program(KALVO_MINGW_CXX x86_64-w64-mingw32-g++-posix)
  if(KALVO_MINGW_CXX)
    set(KALVO_WINDOWS_BUILDS TRUE)
  else()
    message(STATUS "x86_64-w64-mingw32-g++-posix not found: no Windows program is built")
  endif()
endif()

include(ExternalProject)

# kalvo_add_windows_build(<target> SOURCE_DIR <dir> PROGRAM_DIR <dir> [RELEASE])
#
# Adds <target>, part of the default build, which configures the CMake project
# in SOURCE_DIR with cmake/mingw-w64-x86_64.cmake, builds it in
# PROGRAM_DIR-build and installs it with PROGRAM_DIR as its prefix. The
# project installs its programs at the top of the prefix, as a Windows program
# folder has them: PROGRAM_DIR/Kalvo.exe.
#
# RELEASE: configured from cmake/windows-release.cmake, as scripts/package.sh
# configures the release programs, so that the tests run what ships and the
# release packages of the test run take these programs instead of building
# them again; the reproducibility test builds them once more the package
# script's way and compares the bytes. Without it, this build's type as a
# unity build: a few large translation units build in half the time, and the
# native build still compiles the shared sources one file at a time.
function(kalvo_add_windows_build target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RELEASE" "SOURCE_DIR;PROGRAM_DIR" "")
  if(NOT arg_SOURCE_DIR OR NOT arg_PROGRAM_DIR OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kalvo_add_windows_build(${target} SOURCE_DIR <dir> PROGRAM_DIR <dir> [RELEASE])")
  endif()
  if(arg_RELEASE)
    set(build_options -C ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/windows-release.cmake)
  else()
    set(build_options
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mingw-w64-x86_64.cmake
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DCMAKE_UNITY_BUILD=ON)
  endif()
  ExternalProject_Add(${target}
    SOURCE_DIR ${arg_SOURCE_DIR}
    BINARY_DIR ${arg_PROGRAM_DIR}-build
    INSTALL_DIR ${arg_PROGRAM_DIR}
    CMAKE_ARGS
      ${build_options}
      -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    # Let the cross build's own dependency tracking decide what is out of date.
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON
  )
endfunction()
