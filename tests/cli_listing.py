"""The parts and timers kalvo-cli knows, as the header-check tests read them."""

import subprocess


def listed_timers(cli):
    """{mcu: {timer: proof}} from kalvo-cli --list-timers, in its order:
    {'atmega16': {'1': 'simulated', '2': 'simulated', '0': 'compiled'}};
    the simulator after a simulated proof is left out."""
    listing = subprocess.run([cli, '--list-timers'], capture_output=True, text=True,
                             check=True).stdout
    parts = {}
    for line in listing.splitlines():
        mcu, timer, proof = line.split()[:3]
        parts.setdefault(mcu, {})[timer] = proof
    return parts


def listed_waves(cli):
    """{(mcu, timer, mode, channel): proof} from kalvo-cli --list-waves:
    {('atmega328p', '1', 'phase', 'A'): 'simulated', ...}; '-' is a timer's
    single output."""
    listing = subprocess.run([cli, '--list-waves'], capture_output=True, text=True,
                             check=True).stdout
    return {tuple(line.split()[:4]): line.split()[5] for line in listing.splitlines()}
