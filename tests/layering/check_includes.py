#!/usr/bin/env python3
"""The include check: every include of ours must follow the declared library graph.

Usage: check_includes.py SOURCE_DIR GRAPH_FILE

GRAPH_FILE is written by CMake (arbook_write_library_graph), one line per library in layer order
("platform/ui: platform/engine platform/render") and one per test or benchmark folder
("tests/ui: platform/ui"). The check fails when
  - a library includes a header of a library it does not declare (nor is),
  - a library declares a library that comes later in the layer order (a layer above it),
  - code outside a kit includes one of the kit's backends (a subfolder that is no library of its
    own, e.g. platform/physics/bullet/), except the executable, tests and benchmarks,
  - a test or benchmark includes a library its program does not link,
  - a library's module registration misses a component class of the library, or does not
    register a module the library builds on.
Prints one line per problem and exits 1 if there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMPONENT = re.compile(r'^\s*REGISTER_COMPONENT(?:_DERIVED)?\(\s*(\w+)', re.M)
MODULE_LIST = re.compile(r'ARBOOK_MODULE_COMPONENTS\(\s*\w+\s*,([^)]*)\)', re.S)
MODULE_CALL = re.compile(r'\b(register[A-Z]\w*)\(\)\s*;')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp')
# A comment, or a string or character literal (kept, so a "//" inside one starts no comment).
COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def without_comments(text):
    """The source with its comments blanked out (line breaks kept): an include or a registration
    shown in a comment is an example, not code."""
    def blank(match):
        token = match.group(0)
        if token.startswith(('//', '/*')):
            return ' ' + '\n' * token.count('\n')
        return token
    return COMMENT_OR_LITERAL.sub(blank, text)


def module_function(folder):
    parts = re.split(r'[/_]', folder)
    return 'register' + ''.join(p[:1].upper() + p[1:] for p in parts)


def read_graph(path):
    libraries, programs = {}, {}
    with open(path) as f:
        for line in f:
            if ':' not in line:
                continue
            key, deps = line.split(':', 1)
            key, deps = key.strip(), deps.split()
            if key.startswith(('tests/', 'bench/')):
                programs.setdefault(key, set()).update(deps)
            else:
                libraries[key] = deps
    return libraries, programs


class Layout:
    def __init__(self, root, libraries):
        self.root = root
        self.libraries = libraries
        self.order = {lib: i for i, lib in enumerate(libraries)}

    def owner(self, path):
        """The library a repository path belongs to: the longest library folder above it."""
        best = None
        for lib in self.libraries:
            if path.startswith(lib + '/') and (best is None or len(lib) > len(best)):
                best = lib
        return best

    def backend_of(self, path, lib):
        """The backend subfolder of `lib` that path lies in, or None."""
        rest = path[len(lib) + 1:]
        return lib + '/' + rest.split('/')[0] if '/' in rest else None


def sources_under(root, folder):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs[:] = [d for d in dirs if not d.startswith(('.', 'build'))]
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(base, name)
                with open(full, encoding='utf-8', errors='replace') as f:
                    yield os.path.relpath(full, root), without_comments(f.read())


def check_library_includes(layout, problems):
    for lib, deps in layout.libraries.items():
        for dep in deps:
            if dep not in layout.order:
                problems.append(f'{lib}: declares {dep}, which is no library')
            elif layout.order[dep] >= layout.order[lib]:
                problems.append(f'{lib}: declares {dep}, a layer above it')
        for path, text in sources_under(layout.root, lib):
            if layout.owner(path) != lib:
                continue
            for include in INCLUDE.findall(text):
                target = layout.owner(include)
                if target is None or target == lib:
                    continue
                if target not in deps:
                    problems.append(f'{path}: includes {include}, but {lib} does not declare {target}')
                elif layout.backend_of(include, target):
                    problems.append(f'{path}: includes {include}, a backend inside {target}')


def check_program_includes(layout, programs, problems):
    for folder, deps in programs.items():
        allowed = set(deps) | {'platform/engine'}
        for path, text in sources_under(layout.root, folder):
            for include in INCLUDE.findall(text):
                target = layout.owner(include)
                if target and target not in allowed:
                    problems.append(f'{path}: includes {include}, but {folder} does not link {target}')


def check_modules(layout, problems):
    for lib, deps in layout.libraries.items():
        module = os.path.join(layout.root, lib, 'Module.cpp')
        if not os.path.exists(module):
            continue
        with open(module, encoding='utf-8', errors='replace') as f:
            text = without_comments(f.read())
        listed = set()
        for match in MODULE_LIST.findall(text):
            listed.update(name.strip() for name in match.split(',') if name.strip())
        for path, source in sources_under(layout.root, lib):
            if layout.owner(path) != lib:
                continue
            for component in COMPONENT.findall(source):
                if component not in listed:
                    problems.append(f'{lib}/Module.cpp: does not register {component} ({path})')
        called = set(MODULE_CALL.findall(text))
        for dep in deps:
            if os.path.exists(os.path.join(layout.root, dep, 'Module.h')):
                if module_function(dep) not in called:
                    problems.append(f'{lib}/Module.cpp: does not call {module_function(dep)}() first')


def find_problems(root, graph):
    """The problems found under root against the graph file, and the libraries it declares."""
    libraries, programs = read_graph(graph)
    layout = Layout(root, libraries)
    problems = []
    check_library_includes(layout, problems)
    check_program_includes(layout, programs, problems)
    check_modules(layout, problems)
    return problems, libraries


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    problems, libraries = find_problems(argv[1], argv[2])
    for problem in problems:
        print(problem)
    print(f'{len(problems)} layering problem(s) in {len(libraries)} libraries')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
