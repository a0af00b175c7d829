# Installs the Debian packages that the build needs and that are missing, and
# configures and builds a tree. Sourced by ./play and ./test.
# libclang-rt-14-dev carries libFuzzer's runtime, which clang only recommends.
# xvfb, libxtst-dev and openbox: the tests on a virtual X server (tests/xvfb).
ARCADE_PACKAGES="build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libepoxy-dev libimgui-dev
  libfluidsynth-dev timgm6mb-soundfont fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl1 clang libclang-rt-14-dev
  xvfb libxtst-dev openbox"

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

# arcade_configure DIR [cmake options...]: configures the tree when it has not
# been configured yet or when its options differ from the last configure's
# (CI=true turns warnings into errors and makes a missing fuzzer an error).
arcade_configure() {
  local dir="$1"; shift
  local ci=OFF
  [ "${CI:-}" = "true" ] && ci=ON
  local options="-DARCADE_WERROR=$ci -DARCADE_CI=$ci $*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/arcade_options" 2>/dev/null)" != "$options" ]; then
    # shellcheck disable=SC2086
    cmake -S "$ARCADE_ROOT" -B "$dir" -G Ninja $options || return 1
    echo "$options" > "$dir/arcade_options"
  fi
}

# arcade_build DIR [target...]: builds the configured tree (every target, or
# only the ones named).
arcade_build() {
  local dir="$1"; shift
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}" || return 1
}
