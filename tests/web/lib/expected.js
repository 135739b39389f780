// What the page must show for some inputs, from kalvo-cli: its fragment, or
// its message as "CAPTION: TEXT". A target that is no number with its unit,
// or a clock that is no whole number of hertz with its unit, is refused by
// kalvo-cli's reading (exit 2) before any answer; the page says it with the
// page's own texts for that, written out here.
'use strict';

const { runCli, cliArguments } = require('./cli');

const BAD_TARGET = {
  zh: {
    period: '错误输入: 周期应为十进制数加单位 s、ms(默认)或 us,如 2.5ms、250us、10s,以秒计最多九位小数',
    frequency: '错误输入: 频率应为十进制数加单位 Hz(默认)、kHz 或 MHz,如 38kHz、44100、0.5Hz'
  },
  en: {
    period: 'Bad input: A period is a decimal number with s, ms (the default) or us, such as ' +
      '2.5ms, 250us or 10s, with at most nine digits after the point in seconds',
    frequency: 'Bad input: A frequency is a decimal number with Hz (the default), kHz or MHz, ' +
      'such as 38kHz, 44100 or 0.5Hz'
  }
};

const BAD_CLOCK = {
  zh: '错误输入: 时钟应为整数赫兹,可加单位 Hz(默认)、kHz 或 MHz,如 16000000、16MHz、7.3728MHz,' +
    '最大 2147483647 Hz',
  en: 'Bad input: A clock is a whole number of hertz with Hz (the default), kHz or MHz, such as ' +
    '16000000, 16MHz or 7.3728MHz, at most 2147483647 Hz'
};

// kalvo-cli's hints after a message name its options; the page's name its
// own controls. Each line of the one becomes the line of the other.
const HINTS = {
  zh: [
    ['加 --postscale 在中断中软件计数,可达更长的周期', '勾选软件计数,在中断中计数,可达更长的周期'],
    ['要在引脚上输出此频率,用 --output toggle:硬件翻转OCnA引脚,无需CPU',
      '要在引脚上输出此频率,选方波:硬件翻转引脚,无需CPU']
  ],
  en: [
    ['--postscale counts interrupts in software and reaches longer periods',
      'Tick Software count to count interrupts in software and reach longer periods'],
    ['For this frequency on a pin, --output toggle lets the hardware toggle OCnA without the CPU',
      'For this frequency on a pin, choose Square wave: the hardware toggles the pin without the CPU']
  ]
};

function withPageHints(message, language) {
  return message.split('\n').map(function (line) {
    const hint = HINTS[language].find(function (pair) { return pair[0] === line; });
    return hint ? hint[1] : line;
  }).join('\n');
}

function expectedShown(inputs) {
  const cli = runCli(inputs);
  const command = 'kalvo-cli ' + cliArguments(inputs).map(function (a) { return JSON.stringify(a); }).join(' ');
  switch (cli.status) {
    case 0:
      return { code: cli.stdout, message: '', command: command };
    case 1:
      if (!cli.stderr.endsWith('\n')) throw new Error(command + ': message without a line end');
      return { code: '', message: withPageHints(cli.stderr.slice(0, -1), inputs.language),
        command: command };
    case 2: {
      if (cli.stderr.startsWith('kalvo-cli: CLOCK "')) {
        return { code: '', message: BAD_CLOCK[inputs.language], command: command };
      }
      const kind = ['s', 'ms', 'us'].includes(inputs.unit) ? 'period' : 'frequency';
      const option = kind === 'period' ? '--period' : '--freq';
      if (!cli.stderr.startsWith('kalvo-cli: ' + option + ' "')) {
        throw new Error(command + ' refused something other than the target: ' + cli.stderr);
      }
      return { code: '', message: BAD_TARGET[inputs.language][kind], command: command };
    }
    default:
      throw new Error(command + ' exited ' + cli.status + ': ' + cli.stderr);
  }
}

module.exports = { expectedShown, BAD_TARGET, BAD_CLOCK };
