#!/usr/bin/env python3
"""Cases of the symbol-clash check, each on small archives built here with the compiler.

Usage: check_symbols_test.py CXX AR NM
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_symbols  # noqa: E402

CXX, AR, NM = sys.argv[1:4] if len(sys.argv) >= 4 else ('c++', 'ar', 'nm')

# The shape of the clash that once broke a program: one class name, two libraries, two
# different layouts, both in the one shared namespace.
CLASH_A = '''namespace korva { class clsCampoConsulta { public: bool booCargar(); int a; };
bool clsCampoConsulta::booCargar() { return a > 0; } }'''
CLASH_B = '''namespace korva { class clsCampoConsulta { public: bool booCargar(); long b[4]; };
bool clsCampoConsulta::booCargar() { return b[3] > 0; } }'''
OWN_A = CLASH_A.replace('namespace korva {', 'namespace korva { inline namespace dispatch {').replace('} }', '} } }')
OWN_B = CLASH_B.replace('namespace korva {', 'namespace korva { inline namespace vault {').replace('} }', '} } }')
# An inline function of a shared header lands in both archives as a weak symbol: allowed.
SHARED_INLINE = 'inline int shared(int x) { return x * 2; }\n'


class SymbolClashes(unittest.TestCase):
    def archives(self, sources):
        """Builds one archive per source text and gives their paths."""
        d = tempfile.mkdtemp()
        paths = []
        for i, text in enumerate(sources):
            cpp = os.path.join(d, f'lib{i}.cpp')
            obj = os.path.join(d, f'lib{i}.o')
            lib = os.path.join(d, f'libkorva_{i}.a')
            with open(cpp, 'w') as f:
                f.write(text)
            subprocess.run([CXX, '-std=c++20', '-c', cpp, '-o', obj], check=True)
            subprocess.run([AR, 'rcs', lib, obj], check=True)
            paths.append(lib)
        return paths

    def test_cases(self):
        cases = [
            # (name, sources, clashing symbol or None)
            ('one class in one namespace from two libraries clashes', [CLASH_A, CLASH_B],
             'korva::clsCampoConsulta::booCargar()'),
            ('each library in its own namespace passes', [OWN_A, OWN_B], None),
            ('a shared inline function passes',
             [SHARED_INLINE + 'int f() { return shared(1); }',
              SHARED_INLINE + 'int g() { return shared(2); }'], None),
            ('a global variable defined twice clashes',
             ['int korva_counter = 1;', 'int korva_counter = 2;'], 'korva_counter'),
        ]
        for name, sources, symbol in cases:
            with self.subTest(name):
                found = check_symbols.clashes(NM, self.archives(sources))
                readable = check_symbols.demangled(sorted(found))
                if symbol is None:
                    self.assertEqual(readable, [])
                else:
                    self.assertIn(symbol, readable)
                    self.assertEqual(sorted(next(iter(found.values()))),
                                     ['libkorva_0.a', 'libkorva_1.a'])

    def test_the_command_fails_on_a_clash_and_passes_without(self):
        self.assertEqual(check_symbols.main(['--nm', NM] + self.archives([CLASH_A, CLASH_B])), 1)
        self.assertEqual(check_symbols.main(['--nm', NM] + self.archives([OWN_A, OWN_B])), 0)

    def test_a_library_source_opening_the_bare_namespace_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            files = {
                'vault/good.cpp': 'namespace korva { inline namespace vault {\n}}\n',
                'vault/bad.h': '// x\nnamespace korva {\n}\n',
                'vault/bad2.h': 'namespace korva { namespace vault {\n}}\n',
                'vault/nested.h': '\nnamespace korva::inline vault {\n}\n',
                'vault/bad_test.cpp': 'namespace korva {\n}\n',
                'platform/core/x.h': 'namespace korva {\n}\n',
            }
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w') as f:
                    f.write(text)
            self.assertEqual(check_symbols.bare_namespace_files(root), ['vault/bad.h:2', 'vault/bad2.h:1', 'vault/nested.h:2'])


if __name__ == '__main__':
    unittest.main(argv=[sys.argv[0]])
