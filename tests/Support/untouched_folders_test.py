#!/usr/bin/env python3
"""The check that a test run leaves the invoking home and temporary folder alone,
run on folders made for each case."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("untouched_folders.py")


def write(path, text="x"):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


class UntouchedFoldersTest(unittest.TestCase):
    def setUp(self):
        self.make_folders()

    def make_folders(self):
        scratch = tempfile.TemporaryDirectory(prefix="untouched-folders-")
        self.addCleanup(scratch.cleanup)
        self.root = pathlib.Path(scratch.name)
        self.home = self.root / "home"
        self.temporary = self.root / "tmp"
        self.session = self.temporary / "session"
        self.source = self.home / "larkspire"
        self.build = self.source / "build"
        self.display = self.temporary / ".X11-unix" / "X7"
        write(self.home / ".config" / "existing.conf", "kept")
        write(self.home / "Pictures" / "photo.png", "picture")
        write(self.build / "CMakeCache.txt")
        write(self.temporary / "someone-elses")
        self.display.parent.mkdir()
        self.session.mkdir(parents=True)
        self.environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LARKSPIRE_INVOKING_HOME": str(self.home),
            "LARKSPIRE_INVOKING_TMPDIR": str(self.temporary),
            "LARKSPIRE_TEST_SESSION_DIR": str(self.session),
        }

    def check(self, step):
        return subprocess.run(
            [sys.executable, str(CHECK), step, str(self.build), str(self.source)],
            env=self.environment,
            capture_output=True,
            text=True,
            check=False,
        )

    def test_names_what_a_run_created_changed_or_removed_in_the_home_or_the_temporary_folder(self):
        cases = [
            ("a file made in the home", lambda: write(self.home / ".config/autostart/larkspire.desktop"),
             "created", "home/.config/autostart/larkspire.desktop"),
            ("an empty folder made in the home", lambda: (self.home / "Downloads").mkdir(), "created", "home/Downloads"),
            ("a file rewritten with a new size", lambda: write(self.home / ".config/existing.conf", "longer"),
             "changed", "home/.config/existing.conf"),
            ("a file touched", lambda: os.utime(self.home / "Pictures/photo.png", ns=(0, 0)),
             "changed", "home/Pictures/photo.png"),
            ("a file removed", lambda: (self.home / "Pictures/photo.png").unlink(), "removed", "home/Pictures/photo.png"),
            ("a test's folder left in the temporary folder", lambda: write(self.temporary / "larkspire-test-1/a"),
             "created", "tmp/larkspire-test-1/a"),
            ("a file Qt made in the temporary folder", lambda: write(self.temporary / "qt_temp.Ab12"),
             "created", "tmp/qt_temp.Ab12"),
        ]
        for name, act, change, path in cases:
            with self.subTest(name):
                self.make_folders()
                self.assertEqual(self.check("record").returncode, 0)
                act()
                result = self.check("compare")
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(f"  {change} {self.root / path}", result.stderr.splitlines())

    def test_passes_when_only_test_sessions_the_trees_and_others_files_in_the_temporary_folder_were_written(self):
        self.assertEqual(self.check("record").returncode, 0)
        write(self.temporary / "someone-elses", "a log another program goes on writing")
        write(self.temporary / "a-browsers-new-file")
        write(self.source / "tests" / "Support" / "__pycache__" / "template.pyc")
        write(self.session / "home" / ".local" / "share" / "Larkspire" / "ClipboardHistory.sqlite")
        write(self.build / "Testing" / "Temporary" / "LastTest.log")
        write(self.display)
        write(self.temporary / ".X7-lock")
        write(self.temporary / "larkspire-session-a1B2c3" / "home" / "Downloads" / "beside.txt")
        write(self.temporary / ".X11-unix" / "X123")
        result = self.check("compare")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_fails_without_a_record_of_the_folders_before_the_run(self):
        result = self.check("compare")
        self.assertEqual(result.returncode, 1)
        self.assertIn("no record", result.stderr)


if __name__ == "__main__":
    unittest.main()
