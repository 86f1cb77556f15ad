#!/usr/bin/env bash
# scripts/common.sh, run by a user other than root with a package missing: it prints the one
# apt-get line to run as root, without sudo (a minimal Debian has none), and stops with 1.
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to become another user"; exit 77; }
out=$(cd / && setpriv --reuid=65534 --regid=65534 --clear-groups \
  bash -c 'source "$1/scripts/common.sh" && ensure_packages bash quarn-no-such-package-a quarn-no-such-package-b' _ "$ROOT" 2>&1)
status=$?
[ $status -eq 1 ] || fail "ended with $status: $out"
expected=$'Missing packages. Install them as root with:\n  apt-get install quarn-no-such-package-a quarn-no-such-package-b'
[ "$out" = "$expected" ] || fail "printed: $out"
echo "PASS"
