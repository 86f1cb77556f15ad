# Qt for Windows, cross-built with mingw-w64 from Debian's own qt6-base source, once per machine.
# Sourced by scripts/test --windows and scripts/package-windows, after common.sh.
#
# The build lands in a cache outside the checkout, keyed by the Qt version, the compiler and
# the options below, so every clone on the machine (CI's too) reuses it; a fresh machine
# builds it (about 6 minutes on 8 cores, 20 on 2).

WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine nsis dpkg-dev xvfb xauth xdotool
  fonts-dejavu-core fonts-wine imagemagick qt6-translations-l10n)

# Debian's host tools (moc, uic, rcc) must come from the same Qt version as the cross build.
qt_host_version() {
  dpkg-query -W -f='${Version}' qt6-base-dev-tools
}

# The options are part of the cache key: change one and the next run builds afresh.
QT_MINGW_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
  # QtTest stays: the widget tests click and type through it.
  # The +dfsg source has no wintab, so no tablet events.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  # Only what the program and its tests use: no Concurrent module, no GIF or JPEG reader,
  # no Markdown or ODF. (The Direct2D platform stays: without it Qt 6.4's Windows platform
  # plugin no longer links.)
  -DFEATURE_concurrent=OFF -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
)

# A toolchain of its own for the Qt build: Qt records the path of the toolchain it was built
# with, so it lives in the cache beside the build rather than in a checkout that may go away.
qt_mingw_toolchain_text() {
  cat <<'CMAKE'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
CMAKE
}

qt_mingw_cache_root() {
  if [ -n "${QUARN_QT_MINGW_CACHE:-}" ]; then
    echo "$QUARN_QT_MINGW_CACHE"
  elif [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/quarn-launcher
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/quarn-launcher"
  fi
}

qt_mingw_key() {
  local compiler
  compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
  { qt_host_version; echo "$compiler"; printf '%s\n' "${QT_MINGW_OPTIONS[@]}"; qt_mingw_toolchain_text; } |
    sha256sum | cut -c1-12
}

# The prefix of the cached build; empty until qt_mingw_ensure has run.
qt_mingw_prefix() {
  local version
  version=$(qt_host_version)
  version=${version%%+*}
  echo "$(qt_mingw_cache_root)/qt-mingw-$version-$(qt_mingw_key)"
}

# Debian's qt6-base source, at the version of the installed host tools, fetched through a
# private sources list made from the system's own entries, which stay untouched.
qt_mingw_fetch_source() {
  local work=$1 apt="$1/apt" version
  version=$(qt_host_version)
  mkdir -p "$apt/lists/partial" "$apt/parts" "$work/src"
  : >"$apt/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
  fi
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb /deb-src /p' "$f" >>"$apt/sources.list"
  done
  local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::archives=$apt")
  apt-get "${opts[@]}" -qq update
  (cd "$work/src" && apt-get "${opts[@]}" -qq source "qt6-base=$version" >/dev/null)
}

# Builds Qt into the cache unless it is there. QUARN_QT_JOBS sets the build's jobs (default:
# every core); the build runs at a lower priority so the machine stays usable meanwhile.
qt_mingw_ensure() {
  local prefix root
  prefix=$(qt_mingw_prefix)
  [ -f "$prefix/.complete" ] && return 0
  root=$(dirname "$prefix")
  mkdir -p "$root"
  # One build at a time per cache; whoever waits finds it done.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.complete" ]; then
    local work="$prefix.work" start=$SECONDS
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    echo "Building Qt for Windows into $prefix (once per machine)..."
    qt_mingw_fetch_source "$work"
    local src
    src=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -n1)
    qt_mingw_toolchain_text >"$work/mingw.cmake"
    mkdir -p "$prefix"
    cp "$work/mingw.cmake" "$prefix/mingw.cmake"
    cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw.cmake" \
      -DCMAKE_INSTALL_PREFIX="$prefix" "${QT_MINGW_OPTIONS[@]}" >"$work/configure.log" 2>&1 ||
      { tail -n 40 "$work/configure.log" >&2; exit 1; }
    nice -n 10 cmake --build "$work/build" --parallel "${QUARN_QT_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 ||
      { tail -n 40 "$work/build.log" >&2; exit 1; }
    cmake --install "$work/build" >"$work/install.log" 2>&1 ||
      { tail -n 40 "$work/install.log" >&2; exit 1; }
    rm -rf "$work"
    touch "$prefix/.complete"
    echo "Qt for Windows built in $((SECONDS - start)) s."
  fi
  exec 9>&-
}
