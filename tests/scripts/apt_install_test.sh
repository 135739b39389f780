#!/usr/bin/env bash
# kalvo_apt_install (scripts/lib/apt-progress.sh) leaves apt's and dpkg's
# children their standard output and error: a package whose post-installation
# script writes to both, directly and through a child process, installs and
# is configured. Many of Debian's packages do that (libnss-mdns, udev,
# libxml-sax-perl), and a machine that lacks them is where it shows.
# The package is built here and installed by the real apt and dpkg into a
# scratch root of their own (APT_CONFIG, dpkg --root, the scripts run
# without chroot), so the test needs no root and leaves this machine as it
# was.
#   apt_install_test.sh APT_PROGRESS_SH
set -uo pipefail
apt_progress="${1:?usage: apt_install_test.sh APT_PROGRESS_SH}"
source "$apt_progress"

status=0
fail() { echo "FAIL $*"; status=1; }
work="$(mktemp -d -t kalvo-apt-install-test.XXXXXX)"
trap 'rm -rf "$work"' EXIT
root="$work/root"
package=kalvo-apt-output-probe

mkdir -p "$work/package/DEBIAN"
cat >"$work/package/DEBIAN/control" <<EOF
Package: $package
Version: 1.0
Architecture: all
Maintainer: Kalvo tests <tests@kalvo.invalid>
Description: writes to stdout and stderr while it is configured
 A package made by Kalvo's tests; it installs no files.
EOF
# Each write fails the script (set -e) when its descriptor is closed; the
# mark at the end says that it ran to the end.
cat >"$work/package/DEBIAN/postinst" <<'EOF'
#!/bin/sh
set -e
echo "probe: standard output"
echo "probe: standard error" >&2
printf 'probe: standard output of a child\n' | cat
touch "$DPKG_ROOT/postinst-ran"
EOF
chmod 755 "$work/package/DEBIAN/postinst"
dpkg-deb --root-owner-group --build "$work/package" "$work/probe.deb" >/dev/null ||
  { echo "FAIL dpkg-deb could not build the probe package"; exit 1; }

mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/etc/apt/preferences.d" \
  "$root/var/cache/apt/archives/partial" "$root/var/lib/apt/lists/partial" "$root/var/log/apt"
touch "$root/var/lib/dpkg/status"
# apt reads only this: no sources, none of this machine's apt.conf.d.
cat >"$work/apt.conf" <<EOF
Dir "$root/";
Dir::State::status "$root/var/lib/dpkg/status";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "/dev/null";
Dir::Etc::Parts "/dev/null";
Dir::Bin::dpkg "/usr/bin/dpkg";
APT::Sandbox::User "$(id -un)";
DPkg::Options { "--root=$root"; "--force-script-chrootless"; "--force-not-root"; "--log=/dev/null"; };
EOF

KALVO_APT_LOCK_TIMEOUT=60
messages="$(kalvo_apt_install env APT_CONFIG="$work/apt.conf" -- "$work/probe.deb" 2>&1)" ||
  fail "kalvo_apt_install failed: $messages"
dpkg=(dpkg --root="$root" --force-not-root --log=/dev/null)
installed="$("${dpkg[@]}" -s "$package" 2>&1 | grep '^Status:')"
[ "$installed" = "Status: install ok installed" ] || fail "$package is not configured: ${installed:-not listed}"
[ -e "$root/postinst-ran" ] || fail "the post-installation script did not run to its end"
audit="$("${dpkg[@]}" --audit 2>&1)"
[ -z "$audit" ] || fail "dpkg --audit: $audit"

[ "$status" = 0 ] && echo "== kalvo_apt_install: a package's scripts keep their standard output and error"
exit "$status"
