#!/usr/bin/env python3
"""Lists the names declared at qel:: scope (outside qel::detail) in the
library's headers, and with --check REFERENCE... fails on any name that the
reference does not document (in backticks, alone or as qel::NAME or
NAME(...)).

  tools/public_names.py HEADER...                 the names, one a line
  tools/public_names.py HEADER... --check DOC...  exit 1 on undocumented names
"""
import re
import sys

TOKEN = re.compile(r'''
    (?P<skip>//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|'(?:\\.|[^'\\])*'|\#(?:[^\n\\]|\\.|\\\n)*|\[\[[^\]]*\]\]|\bQEL_[A-Z_]+\s*\([^()]*\))
  | (?P<word>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<number>[0-9][0-9A-Za-z_.']*)
  | (?P<op>::|->|[{}()\[\];:=<>,*&~!+\-/%^|?.])
  | (?P<space>\s+)
''', re.S | re.X)

KEYWORDS = {'const', 'static', 'inline', 'constexpr', 'extern', 'unsigned', 'signed',
            'int', 'char', 'bool', 'void', 'long', 'short', 'double', 'float', 'auto',
            'typename', 'template', 'virtual', 'explicit', 'volatile', 'std', 'size_t'}


def tokens(text):
    out = []
    for m in TOKEN.finditer(text):
        if m.lastgroup in ('skip', 'space'):
            continue
        out.append(m.group())
    return out


def statements(toks):
    """Yields (namespace path, statement tokens) for each declaration at
    namespace scope; bodies in braces are skipped."""
    stack = []  # 'ns:NAME' or 'block'
    current = []
    i = 0
    while i < len(toks):
        t = toks[i]
        if t == 'namespace' and (i + 2 < len(toks)) and toks[i + 2] == '{':
            stack.append(toks[i + 1])
            current = []
            i += 3
            continue
        if t == '{':
            # a body: skip to its closing brace
            depth, j = 1, i + 1
            while depth:
                depth += {'{': 1, '}': -1}.get(toks[j], 0)
                j += 1
            current.append('{}')
            i = j
            # a function body ends the declaration; a class body waits for ';'
            head = strip_template(current[:current.index('{}')])
            if not any(w in ('class', 'struct', 'enum', 'union') for w in head) \
                    or (current and current[0] == 'extern'):
                yield list(stack), current
                current = []
            continue
        if t == '}':
            if stack:
                stack.pop()
            current = []
            i += 1
            continue
        if t == ';':
            if current:
                yield list(stack), current
            current = []
            i += 1
            continue
        current.append(t)
        i += 1


def strip_template(st):
    while st and st[0] == 'template':
        depth, j = 0, 1
        while j < len(st):
            depth += {'<': 1, '>': -1}.get(st[j], 0)
            j += 1
            if depth == 0:
                break
        st = st[j:]
    return st


def names_of(st, body_enums):
    st = strip_template(st)
    if not st:
        return []
    if st[0] in ('using', 'static_assert') and st[:2] != ['using', 'namespace']:
        return [st[1]] if st[0] == 'using' and len(st) > 1 and re.match(r'\w', st[1]) else []
    if st[0] == 'typedef':
        if '(' in st and '*' in st:
            return [st[st.index('*') + 1]]
        return [st[-1]]
    for k, w in enumerate(st):
        if w in ('class', 'struct', 'union'):
            return [st[k + 1]]
        if w == 'enum':
            name = st[k + 2] if st[k + 1] in ('class', 'struct') else st[k + 1]
            return [name] + (body_enums.get(name, []) if st[k + 1] not in ('class', 'struct') else [])
        if w == '(' or w == '=' or w == '[' or w == '{}':
            break
    if 'operator' in st:
        k = st.index('operator')
        end = st.index('(', k + 2) if '(' in st[k + 2:] else len(st)
        return ['operator' + ''.join(st[k + 1:end])]
    # a function or a variable: the word before the first '(' , '=' or '['
    depth = 0
    for k, w in enumerate(st):
        depth += {'<': 1, '>': -1}.get(w, 0)
        if depth == 0 and w in ('(', '=', '[', '{}'):
            j = k - 1
            return [st[j]] if re.match(r'[A-Za-z_]', st[j]) else []
    return [st[-1]] if re.match(r'[A-Za-z_]', st[-1]) else []


def enumerators(text):
    found = {}
    for m in re.finditer(r'\benum\s+(\w+)\s*(?::\s*\w+\s*)?\{([^}]*)\}', text):
        found[m.group(1)] = [e.split('=')[0].strip() for e in m.group(2).split(',') if e.strip()]
    return found


def public_names(paths):
    names = set()
    for path in paths:
        text = open(path, encoding='utf-8').read()
        body_enums = enumerators(re.sub(r'//[^\n]*', '', text))
        for stack, st in statements(tokens(text)):
            if stack == ['qel']:
                names.update(n for n in names_of(st, body_enums) if n not in KEYWORDS)
    return sorted(names)


def documented(docs):
    text = ''.join(open(d, encoding='utf-8').read() for d in docs)
    words = set()
    for code in re.findall(r'`([^`\n]+)`', text):
        words.update(re.findall(r'[A-Za-z_]\w*', code))
    return words


def main(argv):
    if '--check' in argv:
        k = argv.index('--check')
        headers, docs = argv[:k], argv[k + 1:]
    else:
        headers, docs = argv, []
    names = public_names(headers)
    if not docs:
        print('\n'.join(names))
        return 0
    known = documented(docs)
    missing = [n for n in names if n not in known]
    for n in missing:
        print('qel::%s is visible but not documented: move it into qel::detail, or document it'
              % n, file=sys.stderr)
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
