#!/usr/bin/env python3
"""The include check against small source trees: what it must report and what it must let pass."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# Two kits and a subsystem, bottom up; kit/gl is a backend inside kit.
GRAPH = """core:
kit: core
sub: core kit
tests/sub: sub
"""

CORE_MODULE = 'core/Module.h'
KIT_MODULE_CPP = '''#include "kit/Module.h"
ARBOOK_MODULE_COMPONENTS(registerKitComponents, Sprite)
void registerKit() { registerCore(); registerKitComponents(); }
'''
# A tree that passes; each case below changes or adds files to it.
CLEAN_TREE = {
    CORE_MODULE: '#pragma once\n',
    'core/Object.h': '#pragma once\n',
    'kit/Module.h': '#pragma once\n',
    'kit/Module.cpp': KIT_MODULE_CPP,
    'kit/Sprite.cpp': '#include "core/Object.h"\n#include "kit/gl/Draw.h"\nREGISTER_COMPONENT(Sprite)\n',
    'kit/gl/Draw.h': '#include "kit/Sprite.h"\n',
    'sub/Game.cpp': '#include "kit/Sprite.h"\n#include "core/Object.h"\n',
    'tests/sub/GameTest.cpp': '#include "sub/Game.h"\n',
}

CASES = [
    # (name, files changed or added, graph or None for GRAPH, expected problem fragments)
    ('clean tree', {}, None, []),
    ('include of an undeclared library',
     {'kit/Extra.cpp': '#include "sub/Game.h"\n'}, None,
     ['kit/Extra.cpp: includes sub/Game.h, but kit does not declare sub']),
    ('include of a layer above, declared',
     {}, 'core: kit\nkit: core\n', ['core: declares kit, a layer above it']),
    ('line comment is no include',
     {'kit/Extra.cpp': '// #include "sub/Game.h"\nint x;  // #include "sub/Game.h"\n'}, None, []),
    ('block comment is no include',
     {'core/Note.h': '/* For example:\n#include "sub/Game.h"\n*/\n#pragma once\n'}, None, []),
    ('include after a block comment on its line counts',
     {'core/Note.h': '/* x */ #include "sub/Game.h"\n'}, None,
     ['core/Note.h: includes sub/Game.h, but core does not declare sub']),
    ('comment marker inside a string starts no comment',
     {'core/Note.cpp': 'const char* s = "/*";\n#include "sub/Game.h"\nconst char* e = "*/";\n'}, None,
     ['core/Note.cpp: includes sub/Game.h, but core does not declare sub']),
    ('backend included from outside its kit',
     {'sub/Fast.cpp': '#include "kit/gl/Draw.h"\n'}, None,
     ['sub/Fast.cpp: includes kit/gl/Draw.h, a backend inside kit']),
    ('test includes a library it does not link',
     {'tests/sub/KitTest.cpp': '#include "kit/Sprite.h"\n'}, None,
     ['tests/sub/KitTest.cpp: includes kit/Sprite.h, but tests/sub does not link kit']),
    ('component missing from its module',
     {'kit/Label.cpp': 'REGISTER_COMPONENT(Label)\n'}, None,
     ['kit/Module.cpp: does not register Label (kit/Label.cpp)']),
    ('component in a comment needs no registration',
     {'kit/Label.cpp': '// REGISTER_COMPONENT(Label)\n'}, None, []),
    ('module skips a module it builds on',
     {'kit/Module.cpp': KIT_MODULE_CPP.replace('registerCore(); ', '')}, None,
     ['kit/Module.cpp: does not call registerCore() first']),
    ('module call shown only in a comment',
     {'kit/Module.cpp': KIT_MODULE_CPP.replace('registerCore(); ', '/* registerCore(); */ ')}, None,
     ['kit/Module.cpp: does not call registerCore() first']),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, graph, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**CLEAN_TREE, **changes})
                graph_file = os.path.join(root, 'graph.txt')
                with open(graph_file, 'w') as f:
                    f.write(graph if graph is not None else GRAPH)
                problems, _ = check_includes.find_problems(root, graph_file)
                self.assertEqual(sorted(problems), sorted(expected))


if __name__ == '__main__':
    unittest.main()
