# Shared by tools/play.sh and tools/test.sh: installs the Debian packages the
# build needs (as root through apt-get; otherwise prints the one command).

STARLANE_PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libpugixml-dev libfmt-dev libgtest-dev libgmock-dev \
libbenchmark-dev libfontconfig-dev libssl-dev fonts-dejavu-core clang libclang-rt-14-dev lld"

# What the install and package tests check the installed game with.
STARLANE_TEST_PACKAGES="desktop-file-utils appstream help2man dpkg-dev lintian"

starlane_install_packages() {
  local missing=""
  for p in $STARLANE_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = "0" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
      echo "apt-get could not install:$missing" >&2
      return 1
    }
  else
    echo "Starlane needs some Debian packages. Install them with:" >&2
    echo "  sudo apt-get install$missing" >&2
    return 1
  fi
}

starlane_jobs() {
  local n
  # STARLANE_JOBS caps the parallel jobs where several builds share a machine.
  n=${STARLANE_JOBS:-$(nproc 2>/dev/null || echo 2)}
  echo "$n"
}
