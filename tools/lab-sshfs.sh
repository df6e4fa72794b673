#!/usr/bin/env bash
# The lab tests (test_storage_lab, and test_quiz_class_lab when built) with the storage root on a network file
# system: this machine mounted twice over sshfs (loopback), so that the
# programs of the test go through two client caches, as two computers of a
# lab do. Needs openssh-server, sshfs and FUSE (/dev/fuse); not part of the
# test command.
#
#   bash tools/lab-sshfs.sh [BUILD-FOLDER] [sshfs options, default dir_cache=no]
#
# sshfs keeps a cache of its own that answers for another computer's changes
# for up to 20 seconds; with it (the option "dir_cache=yes") a registry change
# made under the lock is made on a stale copy and registrations are lost, so
# a lab's share mounted by sshfs needs "dir_cache=no" (see the README).
#
# Everything (keys, server, mounts) lives in a temporary folder and goes when
# the script ends.
set -euo pipefail
build=${1:-build}
shift || true
opts=${*:-dir_cache=no}
test_exe="$build/tests/storage/test_storage_lab"
[ -x "$test_exe" ] || { echo "no $test_exe: build the target test_storage_lab first" >&2; exit 2; }
# The class quiz's lab test (teacher's and students' programs) runs there too when built.
class_exe="$build/tests/quiz/test_quiz_class_lab"
for tool in /usr/sbin/sshd sshfs ssh-keygen fusermount; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install openssh-server sshfs)" >&2; exit 2; }
done
[ -c /dev/fuse ] || { echo "no /dev/fuse: FUSE is not available here" >&2; exit 2; }

tmp=$(mktemp -d /tmp/lektavia-sshfs-XXXXXX)
sshd_pid=
cleanup() {
  for m in "$tmp/pc1" "$tmp/pc2"; do mountpoint -q "$m" 2>/dev/null && fusermount -u "$m" || true; done
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

ssh-keygen -q -t ed25519 -N '' -f "$tmp/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$tmp/client_key"
cp "$tmp/client_key.pub" "$tmp/authorized_keys"
chmod 600 "$tmp/authorized_keys"
port=$((20000 + RANDOM % 20000))
cat > "$tmp/sshd_config" <<CFG
Port $port
ListenAddress 127.0.0.1
HostKey $tmp/host_key
AuthorizedKeysFile $tmp/authorized_keys
PidFile $tmp/sshd.pid
StrictModes no
UsePAM no
PasswordAuthentication no
Subsystem sftp internal-sftp
CFG
mkdir -p /run/sshd "$tmp/shared" "$tmp/pc1" "$tmp/pc2"
/usr/sbin/sshd -f "$tmp/sshd_config" -D -e 2>"$tmp/sshd.log" &
sshd_pid=$!
for _ in $(seq 50); do (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null && break; sleep 0.1; done

ssh_opts="-p $port -o IdentityFile=$tmp/client_key -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR"
for pc in pc1 pc2; do
  # shellcheck disable=SC2086
  sshfs $ssh_opts ${opts:+-o $opts} "$(id -un)@127.0.0.1:$tmp/shared" "$tmp/$pc"
done
echo "mounted $tmp/shared twice: $tmp/pc1 $tmp/pc2 (sshfs -o $opts)"
# How a result file can take its name here (told for the record).
echo probe > "$tmp/pc1/probe"
if ln "$tmp/pc1/probe" "$tmp/pc1/probe-link" 2>/dev/null; then
  if ln "$tmp/pc1/probe" "$tmp/pc1/probe-link" 2>"$tmp/ln.err"; then links="yes, but a taken name is not refused"
  else links="yes; a taken name is refused ($(cat "$tmp/ln.err" | sed 's/.*: //'))"; fi
else links=no; fi
echo "hard links on the mount: $links"
if command -v python3 >/dev/null; then
  echo probe > "$tmp/pc1/probe-new"
  python3 - "$tmp/pc1/probe-new" "$tmp/pc1/probe" <<'PY'
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
r = libc.renameat2(-100, sys.argv[1].encode(), -100, sys.argv[2].encode(), 1)  # RENAME_NOREPLACE
e = ctypes.get_errno()
print("rename that never replaces:", "took a taken name" if r == 0 else "refuses a taken name" if e == 17 else "no (" + os.strerror(e) + ")")
PY
fi
rm -f "$tmp/pc1/probe" "$tmp/pc1/probe-link" "$tmp/pc1/probe-new"
rc=0
QT_QPA_PLATFORM=offscreen LEKTAVIA_LAB_MOUNTS="$tmp/pc1:$tmp/pc2" "$test_exe" || rc=$?
if [ -x "$class_exe" ]; then
  QT_QPA_PLATFORM=offscreen LEKTAVIA_LAB_MOUNTS="$tmp/pc1:$tmp/pc2" "$class_exe" || rc=$?
else
  echo "no $class_exe: the class quiz is left out (build the target test_quiz_class_lab)"
fi
exit $rc
