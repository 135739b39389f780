#!/usr/bin/env bash
# Builds the release packages of the version in the top CMakeLists.txt into
# dist/:
#   kalvo-VERSION-windows-x64.zip  Kalvo.exe and kalvo-cli.exe, stripped, a
#                                  README.txt, and web/ with the web page when
#                                  this tree has scripts/build-web.sh
#   kalvo-cli_VERSION_amd64.deb    kalvo-cli and its man page for Debian/Ubuntu
#   SHA256SUMS                     of both
# Two runs from the same commit give the same bytes, in any build folder:
# file times are SOURCE_DATE_EPOCH (the last commit's time unless set), file
# order is sorted, and the programs carry no build path or link time
# (cmake/Reproducible.cmake).
# Environment: KALVO_PACKAGE_BUILD (build folder, default build/package),
# KALVO_DIST (output folder, default dist), KALVO_PACKAGE_WINDOWS_PROGRAMS (a
# folder holding Kalvo.exe and kalvo-cli.exe already built as this script
# builds them, the native build's windows/: the zip takes them from there
# instead of building them again; the test run does so, and its
# reproducibility test builds them here and compares the packages).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package
source scripts/lib/steps.sh

build="$(mkdir -p "${KALVO_PACKAGE_BUILD:-build/package}" && cd "${KALVO_PACKAGE_BUILD:-build/package}" && pwd)"
dist="$(mkdir -p "${KALVO_DIST:-dist}" && cd "${KALVO_DIST:-dist}" && pwd)"
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
# Zip keeps local times; sorting and file modes must not follow the caller.
export TZ=UTC LC_ALL=C.UTF-8
umask 022
# The Linux kalvo-cli is built as a few large translation units (CMake's
# unity build): the same sources in about half the time, which the test run
# pays twice (the packages, then the reproducibility check), and a smaller
# program. The Windows programs are not: built so, Kalvo.exe comes out a
# fifth larger. The tests' own build keeps one unit a file, so a missing
# include still shows.

# kalvo-cli for Debian, with all of Debian's hardening flags (dpkg-buildflags).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
kalvo_step "configuring kalvo-cli (Linux)" cmake -S . -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DBUILD_TESTING=OFF -DKALVO_WINDOWS=OFF -DKALVO_REPRODUCIBLE=ON -DCMAKE_UNITY_BUILD=ON
kalvo_step "building kalvo-cli and its man page (Linux)" \
  cmake --build "$build/linux" -j2 --target kalvo-cli kalvo_cli_man_page
# KALVO_CLI, KALVO_MAN_PAGE, KALVO_VERSION
source "$build/linux/kalvo-programs.sh"

windows_programs="$build/windows-programs"
if [ -n "${KALVO_PACKAGE_WINDOWS_PROGRAMS:-}" ]; then
  windows_programs="$KALVO_PACKAGE_WINDOWS_PROGRAMS"
  for program in Kalvo.exe kalvo-cli.exe; do
    [ -f "$windows_programs/$program" ] ||
      { echo "package: KALVO_PACKAGE_WINDOWS_PROGRAMS: no $program in $windows_programs" >&2; exit 1; }
  done
  echo "package: Kalvo.exe and kalvo-cli.exe (Windows) from $windows_programs" >&2
else
  kalvo_step "configuring Kalvo.exe and kalvo-cli.exe (Windows)" \
    cmake -C cmake/windows-release.cmake -S . -B "$build/windows" -G Ninja
  kalvo_step "building Kalvo.exe and kalvo-cli.exe (Windows)" cmake --build "$build/windows" -j2
  rm -rf "$windows_programs"
  kalvo_step "installing the Windows programs" cmake --install "$build/windows" --prefix "$windows_programs"
fi

echo "package: building the web page" >&2
scripts/build-web.sh >&2
web="$PWD/build/web/site"

source scripts/lib/package-zip.sh
source scripts/lib/package-deb.sh
zip_name="kalvo-$KALVO_VERSION-windows-x64.zip"
deb_name="kalvo-cli_${KALVO_VERSION}_amd64.deb"
rm -f "$dist/$zip_name" "$dist/$deb_name" "$dist/SHA256SUMS"
kalvo_windows_zip "$windows_programs" "$web" "$build/zip-root" "$dist/$zip_name"
kalvo_cli_deb "$build/linux" "$build/deb-root" "$dist/$deb_name"
(cd "$dist" && sha256sum "$zip_name" "$deb_name" >SHA256SUMS)

ls -l "$dist/$zip_name" "$dist/$deb_name" "$dist/SHA256SUMS" | sed 's/^/package: /' >&2
