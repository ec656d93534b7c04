#!/usr/bin/python3
"""A pass-through FUSE file system over a source folder that holds every operation while a
control file exists: a network share that stalls (a Wi-Fi share while the network is gone)
and then goes on.

    stallfs.py SOURCE MOUNTPOINT --control /tmp/x/stall [-f] [-o opts]

While CONTROL exists each operation waits, looking again every 20 ms; each held operation
appends "name path" to CONTROL.hit first, so a test knows the stall has caught something.
POSIX byte-range locks (SQLite's fcntl F_SETLK) are kept here, per lock owner the kernel
names, so that they conflict between the processes using the mount and stall with the rest.
"""

import errno
import fcntl
import os
import signal
import sys
import threading
import time

import fuse

fuse.fuse_python_api = (0, 2)
fuse.feature_assert('stateful_files', 'has_init')

POLL_SECONDS = 0.02
TO_END = float('inf')

SOURCE = None
GATE = None
LOCKS = None


class Gate:
    def __init__(self, control):
        self.control = control
        self.hit = control + '.hit'
        self.note_lock = threading.Lock()

    def pass_through(self, name, path):
        if not os.path.exists(self.control):
            return
        with self.note_lock:
            with open(self.hit, 'a') as note:
                note.write('%s %s\n' % (name, path))
        while os.path.exists(self.control):
            time.sleep(POLL_SECONDS)


def held(name):
    """Waits at the gate, then runs the operation; an OSError becomes its negative errno."""
    def wrap(operation):
        def run(self, *args, **kw):
            GATE.pass_through(name, getattr(self, 'path', args[0] if args else ''))
            try:
                return operation(self, *args, **kw)
            except OSError as e:
                return -(e.errno or errno.EIO)
        return run
    return wrap


def source(path):
    return os.path.join(SOURCE, path.lstrip('/'))


class LockTable:
    """POSIX record locks by file and owner. The daemon is one process, so fcntl locks on
    its own descriptors would never conflict with each other: the table decides instead."""

    def __init__(self):
        self.changed = threading.Condition()
        self.ranges = {}  # file key -> [(owner, type, first, last, pid)]

    def _conflict(self, key, owner, kind, first, last):
        for held_range in self.ranges.get(key, []):
            other, other_kind, other_first, other_last, _ = held_range
            if other == owner or other_last < first or other_first > last:
                continue
            if kind == fcntl.F_WRLCK or other_kind == fcntl.F_WRLCK:
                return held_range
        return None

    def _drop(self, key, owner, first, last):
        kept = []
        for held_range in self.ranges.get(key, []):
            other, kind, other_first, other_last, pid = held_range
            if other != owner or other_last < first or other_first > last:
                kept.append(held_range)
                continue
            if other_first < first:
                kept.append((other, kind, other_first, first - 1, pid))
            if other_last > last:
                kept.append((other, kind, last + 1, other_last, pid))
        self.ranges[key] = kept

    def set(self, key, owner, kind, first, last, pid, wait):
        with self.changed:
            if kind != fcntl.F_UNLCK:
                while self._conflict(key, owner, kind, first, last):
                    if not wait:
                        return -errno.EAGAIN
                    self.changed.wait(POLL_SECONDS)
            self._drop(key, owner, first, last)
            if kind != fcntl.F_UNLCK:
                self.ranges[key].append((owner, kind, first, last, pid))
            self.changed.notify_all()
        return 0

    def test(self, key, owner, kind, first, last):
        with self.changed:
            return self._conflict(key, owner, kind, first, last)


class StallFile:
    def __init__(self, path, flags, *mode):
        GATE.pass_through('open', path)
        self.path = path
        self.fd = os.open(source(path), flags, *mode)
        info = os.fstat(self.fd)
        self.key = (info.st_dev, info.st_ino)

    @held('read')
    def read(self, length, offset):
        return os.pread(self.fd, length, offset)

    @held('write')
    def write(self, data, offset):
        return os.pwrite(self.fd, data, offset)

    @held('flush')
    def flush(self):
        # As a close of a duplicate: what the file system would report at close.
        os.close(os.dup(self.fd))

    @held('release')
    def release(self, flags):
        os.close(self.fd)

    @held('fsync')
    def fsync(self, datasync):
        if datasync:
            os.fdatasync(self.fd)
        else:
            os.fsync(self.fd)

    @held('fgetattr')
    def fgetattr(self):
        return os.fstat(self.fd)

    @held('ftruncate')
    def ftruncate(self, length):
        os.ftruncate(self.fd, length)

    @held('lock')
    def lock(self, cmd, owner, **kw):
        kind = kw['l_type']
        first = kw['l_start']
        last = first + kw['l_len'] - 1 if kw['l_len'] > 0 else TO_END
        if cmd == fcntl.F_GETLK:
            found = LOCKS.test(self.key, owner, kind, first, last)
            if found is None:
                return fuse.Flock(l_type=fcntl.F_UNLCK, l_start=first, l_len=kw['l_len'],
                                  l_pid=0)
            _, other_kind, other_first, other_last, pid = found
            length = 0 if other_last == TO_END else other_last - other_first + 1
            return fuse.Flock(l_type=other_kind, l_start=other_first, l_len=length, l_pid=pid)
        if cmd in (fcntl.F_SETLK, fcntl.F_SETLKW):
            return LOCKS.set(self.key, owner, kind, first, last, kw.get('l_pid', 0),
                             cmd == fcntl.F_SETLKW)
        return -errno.EINVAL


class StallFs(fuse.Fuse):
    @held('getattr')
    def getattr(self, path):
        return os.lstat(source(path))

    @held('readdir')
    def readdir(self, path, offset):
        names = ['.', '..'] + os.listdir(source(path))
        return [fuse.Direntry(name) for name in names]

    @held('readlink')
    def readlink(self, path):
        return os.readlink(source(path))

    @held('mkdir')
    def mkdir(self, path, mode):
        os.mkdir(source(path), mode)

    @held('rmdir')
    def rmdir(self, path):
        os.rmdir(source(path))

    @held('unlink')
    def unlink(self, path):
        os.unlink(source(path))

    @held('rename')
    def rename(self, old, new):
        os.rename(source(old), source(new))

    @held('symlink')
    def symlink(self, target, path):
        os.symlink(target, source(path))

    @held('chmod')
    def chmod(self, path, mode):
        os.chmod(source(path), mode)

    @held('chown')
    def chown(self, path, user, group):
        os.chown(source(path), user, group)

    @held('truncate')
    def truncate(self, path, length):
        os.truncate(source(path), length)

    @held('utimens')
    def utimens(self, path, accessed, modified):
        os.utime(source(path), ns=(accessed.tv_sec * 10**9 + accessed.tv_nsec,
                                   modified.tv_sec * 10**9 + modified.tv_nsec))

    @held('access')
    def access(self, path, mode):
        if not os.access(source(path), mode):
            return -errno.EACCES
        return 0

    @held('statfs')
    def statfs(self):
        return os.statvfs(SOURCE)

    def main(self, *args, **kw):
        self.file_class = StallFile
        return fuse.Fuse.main(self, *args, **kw)


def end_with_parent():
    # A test that dies must not leave the mount's process behind: SIGTERM makes the
    # library unmount and return.
    try:
        import ctypes
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_PDEATHSIG = 1
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


def main():
    global SOURCE, GATE, LOCKS
    server = StallFs(version='%prog ' + fuse.__version__,
                     usage='%prog SOURCE MOUNTPOINT --control FILE [-f] [-o opts]',
                     dash_s_do='setsingle')
    server.multithreaded = True
    server.parser.add_option('--control', dest='control',
                             help='operations are held while this file exists')
    arguments = sys.argv[1:]
    # fuse-python takes the last plain argument as the mount point; the first is ours.
    plain = [a for i, a in enumerate(arguments)
             if not a.startswith('-') and (i == 0 or arguments[i - 1] not in ('-o', '--control'))]
    if len(plain) != 2:
        server.parser.print_help()
        return 2
    arguments.remove(plain[0])
    SOURCE = os.path.realpath(plain[0])
    server.parse(args=arguments, values=server, errex=1)
    if not getattr(server, 'control', None):
        print('stallfs.py: --control FILE is needed', file=sys.stderr)
        return 2
    GATE = Gate(os.path.abspath(server.control))
    LOCKS = LockTable()
    end_with_parent()
    server.main()
    return 0


if __name__ == '__main__':
    sys.exit(main())
