#!/usr/bin/env node
// Runs an AVR firmware in avr8js, the second simulator, and prints the cycle
// of each change of one port pin, one a line as "PIN CYCLE LEVEL", as
// tests/avr/pin_probe.cpp does for simavr.
//
// Usage: node pin_edges.js FIRMWARE.hex MCU PORT BIT CHANGES MAX_CYCLES
//        node pin_edges.js --describe
// MCU is atmega328p or attiny85. --describe prints, as JSON, the addresses
// of each hand-written part configuration, by avr-libc's names, for the
// tests to hold against the part's header. Exit status: 0 when CHANGES changes were
// seen, 1 when MAX_CYCLES passed first (the changes seen so far are
// printed), 2 on wrong arguments or a part this harness does not model.
//
// avr8js executes SLEEP as a one-cycle no-op and notices a pin's change
// only between instructions, so a firmware that idles in a loop sees its
// edges up to a cycle late. Here a SLEEP is held instead: the clock
// advances one cycle at a time until an interrupt moves the program
// counter, so every edge is seen on its own cycle.
'use strict';

const fs = require('fs');
const avr8js = require('avr8js');

// The ATtiny25/45/85's port B, by the data-space addresses of avr/iotnx5.h
// (PINB 0x16, DDRB 0x17, PORTB 0x18 in I/O space, plus 0x20). avr8js's
// ATtinyTimer1 configuration drives its OC1A and OC1B there; the tests
// check both against the part's header.
const kTiny85PortB = { PIN: 0x36, DDR: 0x37, PORT: 0x38, externalInterrupts: [] };

// Each part: its flash in bytes and what to attach to the CPU.
const kParts = {
  atmega328p: {
    flashBytes: 0x8000,
    attach(cpu) {
      for (const config of [avr8js.timer0Config, avr8js.timer1Config, avr8js.timer2Config]) {
        new avr8js.AVRTimer(cpu, config);
      }
      return {
        B: new avr8js.AVRIOPort(cpu, avr8js.portBConfig),
        C: new avr8js.AVRIOPort(cpu, avr8js.portCConfig),
        D: new avr8js.AVRIOPort(cpu, avr8js.portDConfig),
      };
    },
  },
  attiny85: {
    flashBytes: 0x2000,
    attach(cpu) {
      const ports = { B: new avr8js.AVRIOPort(cpu, kTiny85PortB) };
      new avr8js.ATtinyTimer1(cpu, avr8js.attinyTimer1Config);
      return ports;
    },
  },
};

const kSleep = 0x9588;

// The program in an Intel HEX file, as the 16-bit words avr8js runs.
function ReadHex(path, flashBytes) {
  const bytes = new Uint8Array(flashBytes);
  let base = 0;
  for (const line of fs.readFileSync(path, 'ascii').split(/\r?\n/)) {
    if (!line.startsWith(':')) continue;
    const count = parseInt(line.substr(1, 2), 16);
    const address = parseInt(line.substr(3, 4), 16);
    const type = parseInt(line.substr(7, 2), 16);
    if (type === 0x02) base = parseInt(line.substr(9, 4), 16) << 4;
    if (type !== 0x00) continue;
    for (let i = 0; i < count; i++) {
      const at = base + address + i;
      if (at >= flashBytes) throw new Error(`${path}: byte 0x${at.toString(16)} beyond the flash`);
      bytes[at] = parseInt(line.substr(9 + 2 * i, 2), 16);
    }
  }
  return new Uint16Array(bytes.buffer);
}

function Usage() {
  process.stderr.write('usage: node pin_edges.js FIRMWARE.hex MCU PORT BIT CHANGES MAX_CYCLES\n');
  return 2;
}

// What --describe prints: {"attiny85": {"PORTB": 56, ...}}.
function Describe() {
  const timer1 = avr8js.attinyTimer1Config;
  return {
    attiny85: {
      PINB: kTiny85PortB.PIN, DDRB: kTiny85PortB.DDR, PORTB: kTiny85PortB.PORT,
      TCCR1: timer1.TCCR1, GTCCR: timer1.GTCCR, TCNT1: timer1.TCNT1, OCR1A: timer1.OCR1A,
      OCR1B: timer1.OCR1B, OCR1C: timer1.OCR1C, TIFR: timer1.TIFR, TIMSK: timer1.TIMSK,
      TIMER1_COMPA_vect: timer1.compAInterrupt, TIMER1_COMPB_vect: timer1.compBInterrupt,
      TIMER1_OVF_vect: timer1.ovfInterrupt,
    },
  };
}

function Main(argv) {
  if (argv.length === 1 && argv[0] === '--describe') {
    process.stdout.write(JSON.stringify(Describe()) + '\n');
    return 0;
  }
  if (argv.length !== 6) return Usage();
  const [hexPath, mcu, port, bitText, changesText, maxText] = argv;
  const part = kParts[mcu];
  const bit = Number(bitText);
  const wanted = Number(changesText);
  const maxCycles = Number(maxText);
  if (!part || !/^[A-L]$/.test(port) || !(bit >= 0 && bit <= 7) || !(wanted > 0) ||
      !(maxCycles > 0)) {
    return Usage();
  }
  const cpu = new avr8js.CPU(ReadHex(hexPath, part.flashBytes));
  const ports = part.attach(cpu);
  if (!ports[port]) {
    process.stderr.write(`pin_edges: ${mcu} has no port ${port} here\n`);
    return 2;
  }
  const changes = [];
  let level = null;
  ports[port].addListener((value) => {
    const now = (value >> bit) & 1;
    if (now === level) return;
    level = now;
    changes.push([cpu.cycles, now]);
  });
  while (changes.length < wanted && cpu.cycles < maxCycles) {
    if (cpu.progMem[cpu.pc] === kSleep) {
      cpu.cycles++;
    } else {
      avr8js.avrInstruction(cpu);
    }
    cpu.tick();
  }
  const lines = changes.slice(0, wanted).map(([cycle, now]) => `PIN ${cycle} ${now}\n`);
  process.stdout.write(lines.join(''));
  if (changes.length < wanted) {
    process.stderr.write(`pin_edges: ${changes.length} of ${wanted} changes by cycle ${cpu.cycles}\n`);
    return 1;
  }
  return 0;
}

process.exitCode = Main(process.argv.slice(2));
