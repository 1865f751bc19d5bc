#!/usr/bin/env python3
"""Checks that a test run left the invoking home and temporary folder as it found them.

  untouched_folders.py record BUILD_TREE [SOURCE_TREE]    before the run: the path,
                                            size and modification time of every file there
  untouched_folders.py compare BUILD_TREE [SOURCE_TREE]   after it: fails naming each
                                            file created, changed or removed since

The folders watched are those of whoever started the test session
(LARKSPIRE_INVOKING_HOME and LARKSPIRE_INVOKING_TMPDIR, which
scripts/with-test-session.sh sets before it gives the tests private ones),
else HOME and TMPDIR (or /tmp). Left out are the build tree, the source tree,
and the test sessions' folders in the temporary folder ("larkspire-session-*",
LARKSPIRE_TEST_SESSION_DIR among them), this session's and those of sessions
running beside it. Other programs keep their own files in the temporary folder and
make and change them while the tests run, so there only what was created with
a name of the suite's own making counts. The record is kept in the session's
folder, or in the build tree outside a session.
"""

import json
import os
import re
import sys


def temporary_folder():
    temporary = os.environ.get("LARKSPIRE_INVOKING_TMPDIR") or os.environ.get("TMPDIR") or "/tmp"
    return os.path.realpath(temporary)


def watched_folders():
    home = os.environ.get("LARKSPIRE_INVOKING_HOME") or os.environ.get("HOME")
    return sorted({os.path.realpath(folder) for folder in (home, temporary_folder()) if folder})


def left_out(trees):
    paths = list(trees) + [os.environ.get("LARKSPIRE_TEST_SESSION_DIR", "")]
    return {os.path.realpath(path) for path in paths if path}


def is_test_sessions(path, temporary):
    """A test session's folder: this session's or one running beside it."""
    parent, name = os.path.split(path)
    return parent == temporary and name.startswith("larkspire-session-")


def record_path(build_tree):
    folder = os.environ.get("LARKSPIRE_TEST_SESSION_DIR") or os.path.join(build_tree, "Testing")
    return os.path.join(folder, "untouched-folders.json")


def made_by_the_suite(path, temporary):
    """Named as the suite's programs name what they make in the temporary folder.

    Other programs make files there too while the tests run (a desktop's, a CI
    runner's), which are no fault of the tests."""
    relative = os.path.relpath(path, temporary)
    return not relative.startswith(os.pardir) and re.match(r"(?i)(larkspire|qt_temp)", relative) is not None


def entries_under(folders, skipped, temporary):
    """Each file, link and folder under the folders: its kind, size and modification time.

    A folder's own size and time change with what is made and removed in it, so
    only its being there counts."""
    entries = {}

    def is_skipped(path):
        return path in skipped or is_test_sessions(path, temporary)

    def add(path):
        try:
            status = os.lstat(path)
        except OSError:  # gone while being walked
            return
        if os.path.isdir(path) and not os.path.islink(path):
            entries[path] = ["folder", 0, 0]
        else:
            entries[path] = ["file", status.st_size, status.st_mtime_ns]

    for folder in folders:
        if folder in skipped:
            continue
        for parent, folder_names, file_names in os.walk(folder, onerror=lambda error: None):
            folder_names[:] = [name for name in folder_names if not is_skipped(os.path.join(parent, name))]
            for name in folder_names + file_names:
                path = os.path.join(parent, name)
                if not is_skipped(path):
                    add(path)
    return entries


def record(build_tree, trees):
    folders = watched_folders()
    skipped = left_out(trees)
    path = record_path(build_tree)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        json.dump(
            {
                "folders": folders,
                "temporary": temporary_folder(),
                "skipped": sorted(skipped),
                "entries": entries_under(folders, skipped, temporary_folder()),
            },
            file,
        )
    print(f"recorded {', '.join(folders)}")
    return 0


def compare(build_tree):
    path = record_path(build_tree)
    try:
        with open(path, encoding="utf-8") as file:
            before = json.load(file)
    except OSError as error:
        print(f"no record of the folders before the run ({error})", file=sys.stderr)
        return 1
    after = entries_under(before["folders"], set(before["skipped"]), before["temporary"])
    homes = [folder + os.sep for folder in before["folders"] if folder != before["temporary"]]

    def in_home(path):
        return any(path.startswith(home) for home in homes)

    def counts(path):
        return in_home(path) or made_by_the_suite(path, before["temporary"])

    found = [f"created {path}" for path in sorted(after.keys() - before["entries"].keys()) if counts(path)]
    found += [f"removed {path}" for path in sorted(before["entries"].keys() - after.keys()) if in_home(path)]
    found += [
        f"changed {path}"
        for path in sorted(after.keys() & before["entries"].keys())
        if after[path] != before["entries"][path] and in_home(path)
    ]
    if found:
        print(f"the tests wrote outside their session's folders, in {', '.join(before['folders'])}:", file=sys.stderr)
        for line in found:
            print(f"  {line}", file=sys.stderr)
        return 1
    print(f"unchanged: {', '.join(before['folders'])}")
    return 0


def main(arguments):
    if len(arguments) not in (2, 3) or arguments[0] not in ("record", "compare"):
        print(__doc__, file=sys.stderr)
        return 2
    trees = [os.path.realpath(tree) for tree in arguments[1:]]
    return record(trees[0], trees) if arguments[0] == "record" else compare(trees[0])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
