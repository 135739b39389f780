#pragma once
// What Kalvo.exe must show, written out by hand: dialog texts, the help text,
// the messages and, through the fragment all the tests share, the generated
// example code. The tests compare the program against these, never against
// what they read from the program itself.

#include <string>
#include <string_view>

#include "tests/support/expected_fragment.h"

namespace kalvo::wine {

// The main dialog's controls and the system-menu command of the About box.
constexpr int kOutput = 1000;
constexpr int kClock = 1001;
constexpr int kPeriod = 1002;
constexpr int kGenerate = 1003;
constexpr int kHelpAbout = 1004;
constexpr unsigned kAboutCommand = 0x0010;

}  // namespace kalvo::wine

namespace kalvo::wine::expected {

inline const std::wstring kMainCaptionStart = L"AVR定时器1产生任意周期中断 - ";
inline const std::wstring kAboutCaption = L"关于 Kalvo";
inline const std::wstring kAboutMenuText = L"关于 Kalvo(&A)...";
inline const std::wstring kAboutVersionLine = L"Kalvo 1.0 版";
inline const std::wstring kOkButton = L"确定";
inline const std::wstring kGenerateButton = L"生成C代码";
inline const std::wstring kHelpAboutButton = L"帮助/关于";
inline const std::wstring kClockLabel = L"系统时钟频率(Hz)";
inline const std::wstring kPeriodLabel = L"产生中断周期(ms)";
inline const std::wstring kDialogFont = L"宋体";
inline const std::wstring kDefaultClock = L"7372800";
inline const std::wstring kDefaultPeriod = L"1000";

// Help text: lines 1 to 6 with their CR LF (149 characters); line 7 names
// where the program comes from and is free, at most 48 characters.
inline const std::wstring kHelpStart =
    L"   AVR单片机定时器/计数器1的CTC模式可产生相对精确定时中\r\n"
    L"断,本程序根据用户输入的系统时钟频率和获取中断周期自动生\r\n"
    L"成误差最小的中断示例程序.\r\n"
    L"生成的示例程序适用于ATMEGA8或定时器/计数器1兼容ATMEGA8\r\n"
    L"的AVR器件,可用WINAVR20070525进行编译.\r\n"
    L"\r\n";
inline constexpr std::size_t kHelpLastLineMax = 48;

// Messages: caption and text.
struct Message {
  std::wstring caption;
  std::wstring text;
};
inline const Message kEmptyOrZero{L"错误输入", L"输入不能为空或零!"};
inline const Message kNegative{L"错误输入", L"输入不能为负数!"};
inline const Message kNoSetting{L"提示", L"定时器1无法产生此周期中断!"};
inline const std::wstring kHelpFailed = L"Failed to launch help.";

// Win32's wide strings are UTF-16, as are the shared expected fragments.
inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The generated fragment for one setting; `period` is the period box's text.
inline std::wstring Example(const std::wstring& clock, const std::wstring& prescaler,
                            const std::wstring& top, const std::wstring& error,
                            const std::wstring& clockSelect, const std::wstring& period) {
  const auto u16 = [](const std::wstring& text) { return std::u16string(text.begin(), text.end()); };
  return Wide(kalvo_test::Fragment(
      {u16(clock), u16(prescaler), u16(top), u16(error), u16(clockSelect), u16(period)}));
}

// 7372800 Hz, 1000 ms: 7372800 ticks, /256 = 28800 exactly, TOP 28799.
inline const std::wstring kDefaultExample = Wide(kalvo_test::kDefaultFragment);

}  // namespace kalvo::wine::expected
