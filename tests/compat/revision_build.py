"""kalvo-cli as a git revision of this repository builds it, in a cache
folder of its own: build/compat/<full sha>/source holds the revision's
tree (git archive), build/compat/<full sha>/build its build, kalvo-cli
alone. A second run reuses both; ninja then finds nothing to do.
"""

import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]


class BuildError(Exception):
    pass


def say(text):
    print(f'compare_cli: {text}', file=sys.stderr, flush=True)


def _timed(what, detail, step):
    """Says what runs, then how long it took."""
    say(f'{what} ({detail}) ...')
    start = time.monotonic()
    result = step()
    say(f'{what}: done in {time.monotonic() - start:.1f} s')
    return result


def _logged(command, log, **kwargs):
    """Runs `command` with its output in `log`; on failure, the end of the
    log in the error."""
    with open(log, 'w', encoding='utf-8') as out:
        done = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, **kwargs)
    if done.returncode != 0:
        tail = ''.join(Path(log).read_text(errors='replace').splitlines(True)[-30:])
        raise BuildError(f'{" ".join(map(str, command))} failed (status {done.returncode}); '
                         f'the end of {log}:\n{tail}')


def full_sha(revision):
    done = subprocess.run(['git', '-C', str(REPOSITORY), 'rev-parse', '--verify', '--quiet',
                           revision + '^{commit}'], capture_output=True, text=True)
    if done.returncode != 0:
        raise BuildError(f'{revision!r} is no commit of {REPOSITORY}')
    return done.stdout.strip()


def _extract(sha, source):
    """The revision's tree into `source`, through a folder beside it, so
    that an interrupted extraction is never taken for a whole tree."""
    partial = source.with_name(source.name + '.partial')
    shutil.rmtree(partial, ignore_errors=True)
    partial.mkdir(parents=True)
    archive = subprocess.Popen(['git', '-C', str(REPOSITORY), 'archive', '--format=tar', sha],
                               stdout=subprocess.PIPE)
    unpacked = subprocess.run(['tar', '-x', '-C', str(partial)], stdin=archive.stdout)
    archive.stdout.close()
    if archive.wait() != 0 or unpacked.returncode != 0:
        raise BuildError(f'git archive {sha} | tar -x failed')
    partial.rename(source)


def _cmake_options(source):
    """What keeps the build to the native kalvo-cli: the Windows cross build
    off (-DKALVO_WINDOWS=OFF) and the tests not configured
    (-DBUILD_TESTING=OFF), where the revision has these options. The web
    build needs emcmake, so a native configure never enters it."""
    texts = '\n'.join(path.read_text(errors='replace') for path in
                      [source / 'CMakeLists.txt', *sorted((source / 'cmake').glob('*.cmake'))]
                      if path.is_file())
    options = ['-DCMAKE_BUILD_TYPE=RelWithDebInfo']
    for name in ('KALVO_WINDOWS', 'BUILD_TESTING'):
        if re.search(r'option\(\s*' + name + r'\b', texts):
            options.append(f'-D{name}=OFF')
    return options


def _program(build):
    """Where the build put kalvo-cli: build/cli/kalvo-cli since cli/ has its
    own CMakeLists.txt; elsewhere for a revision laid out otherwise."""
    if (build / 'cli' / 'kalvo-cli').is_file():
        return build / 'cli' / 'kalvo-cli'
    found = sorted(path for path in build.rglob('kalvo-cli') if path.is_file())
    if not found:
        raise BuildError(f'the build in {build} made no kalvo-cli')
    return found[0]


def revision_cli(revision):
    """The path of the revision's kalvo-cli, built when it is not yet;
    BuildError when the revision is not a commit or does not build."""
    sha = full_sha(revision)
    folder = REPOSITORY / 'build' / 'compat' / sha
    source, build = folder / 'source', folder / 'build'
    short = sha[:12]
    shown = folder.relative_to(REPOSITORY)
    if not (source / 'CMakeLists.txt').is_file():
        _timed(f'{short}: extracting the tree', f'git archive into {shown}/source',
               lambda: _extract(sha, source))
    if not (build / 'build.ninja').is_file():
        options = _cmake_options(source)
        command = ['cmake', '-S', str(source), '-B', str(build), '-G', 'Ninja', *options]
        _timed(f'{short}: configuring', f'{" ".join(options)}; log {shown}/configure.log',
               lambda: _logged(command, folder / 'configure.log'))
    _timed(f'{short}: building kalvo-cli', f'log {shown}/build.log',
           lambda: _logged(['cmake', '--build', str(build), '--target', 'kalvo-cli'],
                           folder / 'build.log'))
    if 'ninja: no work to do' in (folder / 'build.log').read_text(errors='replace'):
        say(f'{short}: kalvo-cli was already built')
    return _program(build)
