#pragma once
// The line ends kalvo-cli writes when neither --crlf nor --lf is given.

namespace kalvo::cli {

// CR LF in the Windows build (kalvo-cli.exe), as Windows text files and the
// dialog's box have them; LF elsewhere, as Unix tools expect.
inline constexpr bool kCrlfByDefault =
#ifdef _WIN32
    true;
#else
    false;
#endif

}  // namespace kalvo::cli
