# The Debian package of scripts/package.sh: source this file, then call
#   kalvo_cli_deb BUILD ROOT DEB
# BUILD is the Linux build of kalvo-cli (its kalvo-programs.sh names the
# program and the man page); ROOT is a scratch folder for the package's
# tree. Follows Debian policy as dh_strip, dh_compress, dh_shlibdeps,
# dh_md5sums and dpkg-deb would: stripped program, gzip -9n, Depends from
# dpkg-shlibdeps, files owned by root. Needs KALVO_VERSION and
# SOURCE_DATE_EPOCH, which also fixes dpkg-deb's times.

kalvo_cli_deb() {
  local build="$1" root="$2" deb="$3" here doc depends size
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  rm -rf "$root"
  mkdir -p "$root/DEBIAN"
  DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

  strip --remove-section=.comment --remove-section=.note --strip-unneeded \
    "$root/usr/bin/kalvo-cli"
  gzip -9n "$root/usr/share/man/man1/kalvo-cli.1"
  doc="$root/usr/share/doc/kalvo-cli"
  mkdir -p "$doc"
  kalvo_deb_copyright "$here" >"$doc/copyright"
  sed -e "s/@VERSION@/$KALVO_VERSION/g" \
      -e "s/@DATE@/$(date -u -R -d "@$SOURCE_DATE_EPOCH")/" \
      "$here/packaging/deb/changelog.in" | gzip -9n >"$doc/changelog.gz"

  depends="$(kalvo_shlib_depends "$root/usr/bin/kalvo-cli")" || return 1
  size="$(du -sk --apparent-size "$root/usr" | cut -f1)"
  sed -e "s/@VERSION@/$KALVO_VERSION/" -e "s/@DEPENDS@/$depends/" \
      -e "s/@INSTALLED_SIZE@/$size/" \
      "$here/packaging/deb/control.in" >"$root/DEBIAN/control"
  (cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"

  find "$root" -type d -exec chmod 755 {} +
  find "$root" -type f -exec chmod 644 {} +
  chmod 755 "$root/usr/bin/kalvo-cli"
  find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$deb"
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
}

# The copyright file, in Debian's machine-readable format: the paragraphs of
# packaging/deb/copyright.in with LICENSE's permission text in the License
# paragraph (Expat is not among /usr/share/common-licenses, so it goes in in
# full), one space in, empty lines as " .". The licence is written once, in
# LICENSE.
kalvo_deb_copyright() {
  local here="$1"
  awk -v license="$here/LICENSE" '
    $0 == "@LICENSE_TEXT@" {
      while ((getline line < license) > 0) {
        if (line ~ /^Permission is hereby granted/) started = 1
        if (started) print (line == "" ? " ." : " " line)
      }
      next
    }
    { print }' "$here/packaging/deb/copyright.in"
}

# The Depends of a program, as dpkg-shlibdeps finds them from the libraries
# it links ("libc6 (>= 2.34), libstdc++6 (>= 11)"). dpkg-shlibdeps reads a
# debian/control, which a package built without a source package lacks: it
# gets one of two lines in a scratch folder.
kalvo_shlib_depends() {
  local program="$1" scratch line
  scratch="$(mktemp -d)" || return 1
  mkdir "$scratch/debian"
  printf 'Source: kalvo\n\nPackage: kalvo-cli\nArchitecture: amd64\n' >"$scratch/debian/control"
  line="$(cd "$scratch" && dpkg-shlibdeps -O "$program")" || { rm -rf "$scratch"; return 1; }
  rm -rf "$scratch"
  case "$line" in
    shlibs:Depends=*) printf '%s\n' "${line#shlibs:Depends=}" ;;
    *) echo "package-deb: dpkg-shlibdeps said: $line" >&2; return 1 ;;
  esac
}
