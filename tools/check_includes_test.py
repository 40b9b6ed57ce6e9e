#!/usr/bin/env python3
"""Cases of the include-direction check, each on a small tree of its own."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

CMAKE = 'set(KORVA_FOLDERS\n    platform testing base vault desk)\n'


def tree(files):
    """A temporary source tree holding `files` (path -> text) under the layer table above."""
    d = tempfile.TemporaryDirectory()
    with open(os.path.join(d.name, 'CMakeLists.txt'), 'w') as f:
        f.write(CMAKE)
    for path, text in files.items():
        full = os.path.join(d.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)
    return d


# (name, files, the texts the faults must hold; none for a clean tree)
CASES = [
    ('downward includes pass', {
        'platform/core/a.h': '#include <string>\n',
        'base/b.h': '#include "platform/core/a.h"\n',
        'desk/c.cpp': '#include "base/b.h"\n#include "vault/v.h"\n',
        'vault/v.h': '#include "base/b.h"\n',
    }, []),
    ('an upward include fails with file and line', {
        'base/b.cpp': '// x\n#include "desk/c.h"\n',
        'desk/c.h': '',
    }, ['base/b.cpp:2: includes "desk/c.h"']),
    ('angle brackets are judged too', {
        'base/b.cpp': '#include <vault/v.h>\n',
        'vault/v.h': '',
    }, ['base/b.cpp:1']),
    ('a folder landing in the table is judged by its place', {
        'vault/v.cpp': '#include "desk/d.h"\n',
        'desk/d.h': '#include "vault/v.h"\n',
    }, ['vault/v.cpp:1']),
    ('tests include testing', {
        'base/b_test.cpp': '#include "testing/support.h"\n#include "base/b_fixture.h"\n',
        'base/b_fixture.h': '#include "testing/support.h"\n',
        'testing/support.h': '#include "platform/ui/box.h"\n',
        'platform/ui/box.h': '',
    }, []),
    ('library code does not include testing', {
        'base/b.cpp': '#include "testing/support.h"\n',
        'testing/support.h': '',
    }, ['base/b.cpp:1', 'only tests']),
    ('a helper header that library code includes is library code', {
        'base/b_test.cpp': '#include "base/helper.h"\n',
        'base/b.cpp': '#include "base/helper.h"\n',
        'base/helper.h': '#include "testing/support.h"\n',
        'testing/support.h': '',
    }, ['base/helper.h:1']),
    ('testing itself stays above platform only', {
        'testing/support.cpp': '#include "base/b.h"\n',
        'base/b.h': '',
    }, ['testing/support.cpp:1']),
    ('platform components in a cycle fail', {
        'platform/core/a.cpp': '#include "platform/text/t.h"\n',
        'platform/text/t.cpp': '#include "platform/fs/f.h"\n',
        'platform/fs/f.cpp': '#include "platform/core/a.h"\n',
        'platform/core/a.h': '', 'platform/text/t.h': '', 'platform/fs/f.h': '',
    }, ['core -> text -> fs -> core', 'platform/fs/f.cpp:1']),
    ('an internal header is included only beside its folder', {
        'platform/db/database.cpp': '#include "platform/db/internal/connection.h"\n',
        'platform/db/internal/connection.cpp': '#include "platform/db/internal/connection.h"\n',
        'platform/db/internal/connection.h': '',
        'desk/d.cpp': '#include "platform/db/internal/connection.h"\n',
    }, ['desk/d.cpp:1', 'internal to platform/db/']),
    ('platform components in a chain pass', {
        'platform/core/a.cpp': '#include "platform/text/t.h"\n',
        'platform/text/t.cpp': '#include "platform/fs/f.h"\n',
        'platform/text/t.h': '', 'platform/fs/f.h': '',
    }, []),
]


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tree(files) as root:
                faults = check_includes.check(root)
                if not expected:
                    self.assertEqual(faults, [])
                    continue
                self.assertEqual(len(faults), 1, faults)
                for text in expected:
                    self.assertIn(text, faults[0])


if __name__ == '__main__':
    unittest.main()
