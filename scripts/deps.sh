# Installs the Debian packages that the build needs and that are missing.
# Sourced by ./play and ./test.
ARCADE_PACKAGES="build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev libimgui-dev
  libfluidsynth-dev timgm6mb-soundfont fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 clang"

arcade_install_deps() {
  local missing=""
  for p in $ARCADE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing || return 1
}

# arcade_build DIR [cmake options...]: configures once, then builds incrementally.
arcade_build() {
  local dir="$1"; shift
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ARCADE_ROOT" -B "$dir" -G Ninja -DARCADE_WERROR=$werror "$@" || return 1
  fi
  cmake --build "$dir" --parallel "$(nproc)" || return 1
}
