# Shared by scripts/run, scripts/test and scripts/bench: installs what is missing and builds.
# Sourced, not run.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the program's build needs, and a font to draw it.
BASE_PACKAGES=(build-essential cmake ninja-build git pkg-config qt6-base-dev qt6-base-dev-tools
  libgl-dev libxkbcommon-dev libxcb1-dev fonts-dejavu-core)
# A private X server with a window manager and the tools that drive it, for the end-to-end
# tests and the start-up measures.
DISPLAY_PACKAGES=(xvfb xauth xdotool wmctrl x11-utils openbox)
# What scripts/bench needs on top: Google Benchmark (its start-to-map timer uses xcb too),
# and callgrind with python3 for the instructions to the first map.
BENCH_PACKAGES=(libbenchmark-dev valgrind python3 "${DISPLAY_PACKAGES[@]}")
# The real engine and its IWADs for scripts/run's demo folder. The tests also use them,
# with GoogleTest, the X server, the validators of the installed desktop entry and
# metainfo, what cpack needs for the Debian package (file, for dpkg-shlibdeps), lintian to
# check that package, clang with its libFuzzer runtime for the fuzzers that scripts/test
# runs, FUSE for the test's folder that does not answer, a session bus with AT-SPI and
# its Python client for the accessibility test, and the Orca screen reader with
# speech-dispatcher (its dummy module) for the test of what Orca speaks, and Qt's own
# translations for the test that loads them, and ImageMagick to compare screenshots.
# Callers may add to
# QUARN_TEST_PACKAGES.
ENGINE_PACKAGES=(chocolate-doom freedoom)
QUARN_TEST_PACKAGES="${QUARN_TEST_PACKAGES:-} libgtest-dev libgmock-dev ${DISPLAY_PACKAGES[*]} ${ENGINE_PACKAGES[*]}
  appstream desktop-file-utils xdg-utils libglib2.0-bin file lintian clang libclang-rt-14-dev fuse3 libfuse3-dev
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0 orca speech-dispatcher qt6-translations-l10n imagemagick"

missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

# Installs the packages that are not installed yet: with apt-get as root, otherwise
# prints the one command to run and stops.
ensure_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    # As root, not through sudo: a minimal Debian has none.
    echo "Missing packages. Install them as root with:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# configure_and_build BUILD_DIR [cmake options...]: configures and builds everything.
configure_and_build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

# build_preset PRESET: configures with the preset of CMakePresets.json and builds what it
# builds; ctest --preset PRESET then runs its tests.
build_preset() {
  (cd "$ROOT" && cmake --preset "$1" >/dev/null && cmake --build --preset "$1" --parallel "${QUARN_JOBS:-$(nproc)}")
}

# build_program BUILD_DIR: builds the launcher alone. A new build folder leaves the tests
# out, so that their packages are not needed; one that scripts/test made keeps them.
build_program() {
  local dir=$1 tests=()
  [ -f "$dir/CMakeCache.txt" ] || tests=(-DQUARN_BUILD_TESTS=OFF)
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" --target quarn-launcher
}

# libFuzzer comes with clang: true when clang++ can build a fuzzer with its runtime.
fuzz_toolchain() {
  command -v clang++ >/dev/null || return 1
  local probe found=0
  probe=$(mktemp -d)
  printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
  if clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    found=1
  fi
  rm -rf "$probe"
  [ $found -eq 1 ]
}

FUZZ_DIR="$ROOT/build-fuzz"
# Builds the fuzzers with clang in build-fuzz/.
build_fuzzers() {
  build_preset fuzz
}
