# How the Windows programs of a release are configured, as an initial cache:
#   cmake -C cmake/windows-release.cmake -S . -B DIR -G Ninja
# scripts/package.sh configures its Windows build so, and so does the native
# build's kalvo_windows (kalvo_add_windows_build(... RELEASE)), so that the
# tests run the programs that ship and the packages may take either. FORCE:
# a build folder configured otherwise before becomes the release build, as
# -D options on the command line would make it.
set(CMAKE_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake CACHE FILEPATH
    "mingw-w64 cross build" FORCE)
set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
# No build path and no link time in the programs (cmake/Reproducible.cmake).
set(KALVO_REPRODUCIBLE ON CACHE BOOL "" FORCE)
# One unit a file: built as one unit, Kalvo.exe comes out a fifth larger.
set(CMAKE_UNITY_BUILD OFF CACHE BOOL "" FORCE)
