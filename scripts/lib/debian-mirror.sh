# The mirror this machine's apt fetches Debian from, so that a root made by
# debootstrap comes from the same place, reached the same way; Debian's own
# when apt has no lists. Source this file, then call
#   kalvo_debian_mirror       prints the mirror's address
kalvo_debian_mirror() {
  local mirror
  mirror="$(apt-get indextargets --format '$(LABEL) $(REPO_URI)' 2>/dev/null |
    awk '$1 == "Debian" { print $2; exit }')"
  echo "${mirror:-http://deb.debian.org/debian/}"
}
