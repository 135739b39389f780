"""Many kalvo-cli fragments of one part as one C program, so that avr-gcc
builds them in one run: each fragment in a header of its own (fragmentN.h,
which the compiler's messages name), its KalvoInit renamed KalvoInitN and
called from main. The first fragment of each vector keeps its ISR, so the
vector is linked as the part's; a later one with the same vector has its
handler compiled as a plain function, the same code under another name.
"""

import re
from pathlib import Path

HANDLER = re.compile(r'^ISR\((\w+)\)$', re.MULTILINE)


def write_program(workdir: Path, fragments, name='program', renamed=()):
    """Writes fragment0.h ... and NAME.c into workdir; returns NAME.c's
    name and {header name: index into fragments}. Each name of `renamed`
    (a measurement's counters and functions) gets the fragment's number
    too, as KalvoInit does."""
    source = '#include <avr/interrupt.h>\n#include <avr/io.h>\n'
    seen, headers = set(), {}
    for i, text in enumerate(fragments):
        header = f'{name}_fragment{i}.h'
        (workdir / header).write_text(text, encoding='utf-8')
        headers[header] = i
        vector = HANDLER.search(text)
        again = vector is not None and vector.group(1) in seen
        if vector is not None:
            seen.add(vector.group(1))
        source += f'#define KalvoInit KalvoInit{i}\n'
        source += ''.join(f'#define {n} {n}{i}\n' for n in renamed)
        if again:
            source += f'#pragma push_macro("ISR")\n#undef ISR\n#define ISR(vector) void KalvoHandler{i}(void)\n'
        source += f'#include "{header}"\n'
        if again:
            source += '#pragma pop_macro("ISR")\n'
        source += '#undef KalvoInit\n'
        source += ''.join(f'#undef {n}\n' for n in renamed)
    source += 'int main(void)\n{\n'
    source += ''.join(f'  KalvoInit{i}();\n' for i in range(len(fragments)))
    source += '  sei();\n  for (;;) {\n  }\n}\n'
    (workdir / f'{name}.c').write_text(source, encoding='utf-8')
    return f'{name}.c', headers


def blame(errors, headers, labels):
    """avr-gcc's messages with each fragment header's name followed by the
    label of the fragment it holds."""
    for header, i in headers.items():
        errors = errors.replace(header, f'{header} [{labels[i]}]')
    return errors
