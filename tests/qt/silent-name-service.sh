#!/usr/bin/env bash
# Runs a command where the name service takes every query and never answers,
# as on a network whose DNS drops queries: in a mount and network namespace of
# its own, whose only interface is the loopback one, where /etc/resolv.conf
# names 127.0.0.1 and a UDP socket there takes every query and drops it. Host
# names are looked up in the hosts file and then through DNS, which a lookup
# waits 30 s a try for, far beyond a print job's deadline. The hosts file
# knows localhost, and harumoa-print-server.test at 192.0.2.1 (of the range
# kept for documentation), an address the loopback interface is given besides
# its own so that a server there is not taken for the local host. The command
# sees HARUMOA_TEST_NAME_SERVICE=silent.
#   silent-name-service.sh COMMAND [ARGUMENT...]
# The namespaces need root and unshare; without them the script says why and
# exits with 77, for a skipped test. Under CI, which runs as root, that is a
# failure.
set -euo pipefail

cannot() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $*" >&2
        exit 1
    fi
    echo "SKIP: $*" >&2
    exit 77
}

if [ "${1:-}" != --inside ]; then
    [ "$(id -u)" -eq 0 ] || cannot "a private network namespace, for a name service that never" \
        "answers, needs root"
    command -v unshare >/dev/null || cannot "unshare (util-linux) is not installed"
    unshare --mount --net true 2>/dev/null || cannot "unshare cannot make a mount and network" \
        "namespace here"
    exec unshare --mount --net --propagation private -- "$(realpath "$0")" --inside "$@"
fi
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The namespace's /etc is a copy with its own resolver settings, hosts file
# and host lookup: a copy, since a file that /etc lacks (a brand-new root may
# have no hosts file) could not be replaced where it is.
cp -a /etc "$work/etc"
rm -f "$work/etc/resolv.conf" "$work/etc/hosts"
printf 'nameserver 127.0.0.1\noptions timeout:30 attempts:1\n' >"$work/etc/resolv.conf"
printf '127.0.0.1 localhost\n::1 localhost\n192.0.2.1 harumoa-print-server.test\n' \
    >"$work/etc/hosts"
# Not through systemd-resolved, mDNS or any other module that would answer
# without the socket.
sed -i -E '/^hosts:/d' "$work/etc/nsswitch.conf" 2>/dev/null || true
echo 'hosts: files dns' >>"$work/etc/nsswitch.conf"

# A new network namespace's loopback interface is down. Python brings it up
# with its second address, puts the copy over /etc (by the system call, as
# the mount program need not be installed), then drops every query that
# comes to the socket, once it has said that it listens.
python3 -c '
import ctypes, fcntl, os, socket, struct, sys
SIOCGIFFLAGS, SIOCSIFFLAGS, SIOCSIFADDR, IFF_UP, MS_BIND = 0x8913, 0x8914, 0x8916, 0x1, 4096
control = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
flags = struct.unpack("16sh", fcntl.ioctl(control, SIOCGIFFLAGS, struct.pack("16sh", b"lo", 0)))[1]
fcntl.ioctl(control, SIOCSIFFLAGS, struct.pack("16sh", b"lo", flags | IFF_UP))
fcntl.ioctl(control, SIOCSIFADDR, struct.pack("16sH2s4s8x", b"lo:1", socket.AF_INET, bytes(2),
                                              socket.inet_aton("192.0.2.1")))
libc = ctypes.CDLL(None, use_errno=True)
if libc.mount(sys.argv[2].encode(), b"/etc", None, MS_BIND, None) != 0:
    sys.exit("cannot put a copy over /etc: " + os.strerror(ctypes.get_errno()))
queries = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
queries.bind(("127.0.0.1", 53))
open(sys.argv[1], "w").write("listening")
while True:
    queries.recv(4096)
' "$work/dropping" "$work/etc" &
trap 'kill '$!' 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/dropping" ] && break; sleep 0.1; done
[ -s "$work/dropping" ] || cannot "the namespace's name service could not be set up"

HARUMOA_TEST_NAME_SERVICE=silent "$@"
