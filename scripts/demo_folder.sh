# shellcheck shell=bash
# A folder to start the launcher in with a real engine: the Freedoom IWADs under the names the
# launcher looks for, and a quarn.exe that hands its arguments to Chocolate Doom. Used by
# scripts/run and by the end-to-end test of the real engine. Sourced, not run; installs
# nothing (the packages are chocolate-doom and freedoom).

# The installed engine's path, or nothing. Debian puts it in /usr/games, which is not on
# every PATH.
find_engine() {
  command -v chocolate-doom 2>/dev/null && return 0
  if [ -x /usr/games/chocolate-doom ]; then echo /usr/games/chocolate-doom; fi
  return 0
}

# find_freedoom_iwad NAME: the installed file of the freedoom package called NAME, or nothing.
find_freedoom_iwad() {
  dpkg -L freedoom 2>/dev/null | grep -m1 "/$1\$" || true
}

# prepare_demo_folder DIR: fills DIR (made when missing); fails saying what is missing.
prepare_demo_folder() {
  local dir=$1 engine phase1 phase2
  engine=$(find_engine)
  phase1=$(find_freedoom_iwad freedoom1.wad)
  phase2=$(find_freedoom_iwad freedoom2.wad)
  if [ -z "$engine" ]; then echo "chocolate-doom is not installed" >&2; return 1; fi
  if [ -z "$phase1" ] || [ -z "$phase2" ]; then echo "freedoom is not installed" >&2; return 1; fi
  mkdir -p "$dir"
  # The launcher tests for Doom.wad and Doom2.wad but names the IWAD to the engine in lower
  # case (-iwad doom2.wad), so both spellings are there for a case-sensitive file system.
  local name
  for name in Doom.wad doom.wad; do ln -sfn "$phase1" "$dir/$name"; done
  for name in Doom2.wad doom2.wad; do ln -sfn "$phase2" "$dir/$name"; done
  # exec keeps the process id the launcher started, so the engine is that process.
  local quoted
  quoted=$(printf '%s' "$engine" | sed "s/'/'\\\\''/g")
  cat >"$dir/quarn.exe" <<SH
#!/bin/sh
# Hands every argument unchanged to the installed engine.
exec '$quoted' "\$@"
SH
  chmod +x "$dir/quarn.exe"
}
