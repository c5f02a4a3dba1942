#!/usr/bin/env bash
# The local backend writes durably when started as scripts/run starts it; only the tests' fast
# mode turns durability off, and a plain start after a fast one makes the cluster durable again
# (a fast start leaves an already durable cluster as it is).
set -euo pipefail
root="$1"
data="$(mktemp -d /var/tmp/corvane-durability-XXXXXX)"
backend() { CORVANE_BACKEND_DATA="$data" "$root/scripts/backend" "$@"; }
trap 'backend stop >/dev/null 2>&1 || true; rm -rf "$data" "/var/tmp/corvane-backend-$(printf "%s" "$data" | sha1sum | cut -c1-12)"' EXIT
unset CORVANE_BACKEND_PORT CORVANE_BACKEND_PG_PORT

expect() {
  local wanted="$1" durable="$2"
  CORVANE_BACKEND_DURABLE="$durable" backend start >/dev/null
  local url; url="$(backend env | sed -n "s/^export CORVANE_DATABASE_URL='\(.*\)'$/\1/p")"
  for setting in fsync synchronous_commit full_page_writes; do
    local value; value="$(psql "$url" -tAc "SHOW $setting")"
    if [ "$value" != "$wanted" ]; then
      echo "$setting is $value after a start with CORVANE_BACKEND_DURABLE=$durable; expected $wanted"
      exit 1
    fi
  done
}

expect off 0
expect on 1
echo "durability follows the start"
