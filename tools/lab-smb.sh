#!/usr/bin/env bash
# The lab tests (test_storage_lab) with the storage root on an SMB share, the
# school file server's usual language: a Samba server of its own on loopback,
# its share mounted twice through the FUSE SMB client smbnetfs (two mounts
# stand for two computers). Needs FUSE (/dev/fuse); installs the packages
# samba and smbnetfs with apt-get when they are missing (as root). Not part of
# the test command.
#
#   bash tools/lab-smb.sh [BUILD-FOLDER] [COMMAND ...]
#
# With a command, the command runs instead of the lab tests, with the two
# mounts in LEKTAVIA_LAB_MOUNTS (folders separated by ":").
#
# Everything (server configuration, its state, passwords, mounts) lives in a
# temporary folder and goes when the script ends.
set -euo pipefail
build=${1:-build}
shift || true
test_exe="$build/tests/storage/test_storage_lab"
[ $# -gt 0 ] || [ -x "$test_exe" ] || { echo "no $test_exe: build the target test_storage_lab first" >&2; exit 2; }
[ -c /dev/fuse ] || { echo "no /dev/fuse: FUSE is not available here" >&2; exit 2; }
if ! command -v smbnetfs >/dev/null || [ ! -x /usr/sbin/smbd ] || ! command -v fusermount >/dev/null; then
  [ "$(id -u)" = 0 ] || { echo "missing samba or smbnetfs: apt-get install samba smbnetfs" >&2; exit 2; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends samba smbnetfs fuse3 >&2
fi

tmp=$(mktemp -d /tmp/lektavia-smb-XXXXXX)
smbd_pid=
cleanup() {
  for m in "$tmp/pc1" "$tmp/pc2"; do mountpoint -q "$m" 2>/dev/null && fusermount -u "$m" || true; done
  if [ -n "$smbd_pid" ]; then kill "$smbd_pid" 2>/dev/null || true; wait "$smbd_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

port=$((20000 + RANDOM % 20000))
user=$(id -un)
password=lab-$RANDOM$RANDOM
mkdir -p "$tmp/shared" "$tmp/pc1" "$tmp/pc2" "$tmp/state"/{lock,state,cache,private,pid,log,ncalrpc,binddns} "$tmp/home/.smb"
cat > "$tmp/smb.conf" <<CFG
[global]
  server role = standalone server
  workgroup = LAB
  netbios name = LABSERVER
  server min protocol = SMB3
  smb ports = $port
  interfaces = 127.0.0.1
  bind interfaces only = yes
  disable netbios = yes
  lock directory = $tmp/state/lock
  state directory = $tmp/state/state
  cache directory = $tmp/state/cache
  private dir = $tmp/state/private
  pid directory = $tmp/state/pid
  ncalrpc dir = $tmp/state/ncalrpc
  binddns dir = $tmp/state/binddns
  log file = $tmp/state/log/smbd.log
  passdb backend = tdbsam:$tmp/state/private/passdb.tdb
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
[lab]
  path = $tmp/shared
  read only = no
  valid users = $user
CFG
printf '%s\n%s\n' "$password" "$password" | smbpasswd -c "$tmp/smb.conf" -s -a "$user" >/dev/null
# A session of its own: smbd ends its whole process group when it stops.
setsid /usr/sbin/smbd -s "$tmp/smb.conf" -F --no-process-group </dev/null >"$tmp/state/log/smbd.out" 2>&1 &
smbd_pid=$!
for _ in $(seq 100); do (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done
(echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null || { echo "smbd did not start" >&2; cat "$tmp/state/log/"* >&2 || true; exit 1; }

# The client's side: libsmbclient reads ~/.smb/smb.conf, smbnetfs its own
# file beside it.
cat > "$tmp/home/.smb/smb.conf" <<CFG
[global]
  workgroup = LAB
  client min protocol = SMB3
  smb ports = $port
CFG
cat > "$tmp/home/.smb/smbnetfs.conf" <<CFG
auth "$user" "$password"
show_\$_shares "false"
smb_query_browsers "false"
CFG
chmod 600 "$tmp/home/.smb/smbnetfs.conf"
for pc in pc1 pc2; do
  HOME="$tmp/home" smbnetfs "$tmp/$pc" -o "config=$tmp/home/.smb/smbnetfs.conf"
done
# smbnetfs shows a server as a folder of its root, "address:port" for a port
# of its own; each mount's share gets a short name without the ":", which
# separates the mounts in LEKTAVIA_LAB_MOUNTS.
for pc in pc1 pc2; do
  share="$tmp/$pc/127.0.0.1:$port/lab"
  for _ in $(seq 100); do [ -d "$share" ] && break; sleep 0.1; done
  [ -d "$share" ] || { echo "the share did not show at $share" >&2; cat "$tmp/state/log/"* >&2 || true; exit 1; }
  ln -s "$share" "$tmp/$pc-lab"
done
mounts="$tmp/pc1-lab:$tmp/pc2-lab"
echo "Samba on 127.0.0.1:$port, share $tmp/shared mounted twice through smbnetfs: ${mounts//:/ }"
if [ $# -gt 0 ]; then
  LEKTAVIA_LAB_MOUNTS="$mounts" "$@"
else
  QT_QPA_PLATFORM=offscreen LEKTAVIA_LAB_MOUNTS="$mounts" "$test_exe"
fi
