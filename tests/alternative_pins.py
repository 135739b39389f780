#!/usr/bin/env python3
"""The newer parts' PORTMUX alternative pins, as a table written from the
facts (not from the core), for the tests that hold kalvo-cli's --pin
(cli_newer_parts_test.py) and the page's pin select (tests/web) to them.

As a script: alternative_pins.py MCU... prints {mcu: [[timer, signal,
pin], ...]} as JSON, for a test that is not Python.
"""

import json
import re
import sys


def alternative_pins(mcu):
    """The pins a PORTMUX route moves each output to, by package, as the
    datasheets' pinout tables give them (megaTinyCore's txy4/txy6/txy7
    variants for the tinyAVR 0/1, the ALT1 pins of the tinyAVR 2 headers,
    the ATmega4809's TCAROUTEA ports and TCBROUTEA pins, the AVR128DA48's
    TCA0 ports, TCA1 on PC4 to PC6 and TCB pins, the AVR64DD32's TCA0 on
    PC1-PC3, PD1-PD5 and PF0-PF5 and TCB0/TCB1 on PF4/PF5): {(timer,
    signal): [pin]}. Not the DD32's WO0 on PC0, which its datasheet and
    DxCore's pinout disagree on."""
    tiny = re.fullmatch(r'attiny\d+(\d)(\d)', mcu)
    pins = {}
    if tiny and tiny.group(1) in '01' + '2' and tiny.group(2) in '467':
        series, package = tiny.group(1), tiny.group(2)
        if series == '2' and package == '4':
            return {}
        pins[('tca0', 'WO0')] = ['PB3']
        if package in '67':
            pins[('tca0', 'WO1')] = ['PB4']
            pins[('tca0', 'WO2')] = ['PB5']
            pins[('tcb0', 'WO')] = ['PC0']
        if package == '7':
            pins[('tcb1', 'WO')] = ['PC4']
    if mcu in ('atmega809', 'atmega1609', 'atmega3209', 'atmega4809'):
        for n in range(3):
            pins[('tca0', f'WO{n}')] = [f'P{port}{n}' for port in 'BCDEF']
        for tcb, pin in (('tcb0', 'PF4'), ('tcb1', 'PF5'), ('tcb2', 'PB4'), ('tcb3', 'PC1')):
            pins[(tcb, 'WO')] = [pin]
    if mcu in ('avr32da48', 'avr64da48', 'avr128da48'):
        for n in range(3):
            pins[('tca0', f'WO{n}')] = [f'P{port}{n}' for port in 'BCDEF']
            pins[('tca1', f'WO{n}')] = [f'PC{4 + n}']
        for tcb, pin in (('tcb0', 'PF4'), ('tcb1', 'PF5'), ('tcb2', 'PB4'), ('tcb3', 'PC1')):
            pins[(tcb, 'WO')] = [pin]
    if mcu in ('avr16dd32', 'avr32dd32', 'avr64dd32'):
        pins[('tca0', 'WO0')] = ['PF0']
        pins[('tca0', 'WO1')] = ['PC1', 'PD1', 'PF1']
        pins[('tca0', 'WO2')] = ['PC2', 'PD2', 'PF2']
        pins[('tcb0', 'WO')] = ['PF4']
        pins[('tcb1', 'WO')] = ['PF5']
    return pins


def main():
    print(json.dumps({mcu: [[timer, signal, pin]
                            for (timer, signal), pins in alternative_pins(mcu).items()
                            for pin in pins]
                      for mcu in sys.argv[1:]}))


if __name__ == '__main__':
    main()
