// The resources of Kalvo.exe, read back as data: dialog templates, strings,
// icon images, version block, manifest and the language of each.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver.h"
#include "expected.h"
#include "suites.h"

namespace kalvo::wine {

namespace {

// Maps the program file as data and compares its resources, byte field by byte field, with values
// written out here and in the expected namespace. CheckResources loads the module once, hands the
// handle to the six check functions in turn and frees it last. Each check but the inventory first
// lists the languages of a resource, then fetches its bytes with Find and decodes them, through
// CReader where fields follow one another. The decoded bytes are views into the mapped module, so
// they must not outlive it. A failed comparison is recorded in CChecks and the run goes on; a
// function returns early only when nothing usable was read.
constexpr WORD kChinesePrc = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);  // 0x0804
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);           // 0x0409

// A resource's bytes, or empty when it is missing.
struct Bytes {
  // Points into the mapped module and is not owned, so it is valid only until FreeLibrary.
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// A missing resource comes back as null with size 0, so a CReader over it fails on its first read
// and callers need no separate null test before parsing.
Bytes Find(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
  HRSRC info = FindResourceExW(module, type, name, language);
  if (!info) return {};
  HGLOBAL loaded = LoadResource(module, info);
  // LockResource just gives the address of the mapped bytes; there is nothing to unlock or free
  // afterwards.
  return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(module, info)};
}

// A callback without captures is needed for the Windows API, so the set travels through the
// LONG_PTR parameter. When the resource does not exist the set stays empty, which fails the
// callers' comparison with a set of one language.
std::set<WORD> Languages(HMODULE module, LPCWSTR type, LPCWSTR name) {
  std::set<WORD> found;
  EnumResourceLanguagesW(
      module, type, name,
      [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param) -> BOOL {
        reinterpret_cast<std::set<WORD>*>(param)->insert(language);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&found));
  return found;
}

// The test must come first: an ordinal is a small number stored in the pointer itself and must not
// be read as a string. Ordinal 102 becomes "#102", the same form CReader::NameOrOrdinal gives.
std::wstring NameText(LPCWSTR name) {
  return IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name;
}

std::wstring LanguagesText(const std::set<WORD>& languages) {
  std::wstring text;
  for (WORD language : languages) text += Hex(language) + L" ";
  return text.empty() ? L"none" : text;
}

// Reads little-endian fields of a resource in order.
class CReader {
 public:
  // Failure is sticky: after one read past the end, later reads give 0 or empty text and move
  // nothing, so a parser can read many fields and ask Ok() once at the end.
  explicit CReader(Bytes bytes) : m_bytes(bytes) {}
  bool Ok() const { return m_ok; }
  std::size_t At() const { return m_at; }
  // Rounds the offset from the start of the resource, not the memory address: 5 becomes 8 and 8
  // stays 8. The result may lie past the end; the next read notices that.
  void AlignTo4() { m_at = (m_at + 3) & ~std::size_t{3}; }
  void Skip(std::size_t n) { Need(n) ? void(m_at += n) : void(); }
  std::uint8_t Byte() { return Need(1) ? m_bytes.data[m_at++] : 0; }
  std::uint16_t Word() {
    if (!Need(2)) return 0;
    std::uint16_t v;
    // Copied rather than read through a cast pointer, because a field may start at an odd address.
    // The bytes are taken in the machine's own order, which is little-endian on Windows.
    std::memcpy(&v, m_bytes.data + m_at, 2);
    m_at += 2;
    return v;
  }
  std::uint32_t Dword() {
    // The low half is read in a statement of its own, since C++ does not fix which operand of | is
    // evaluated first. The words 0x0804 and 0x03A8 give 0x03A80804.
    const std::uint32_t low = Word();
    return low | (std::uint32_t{Word()} << 16);
  }
  // Takes the terminating zero as well, so the next read starts after it. Running out of bytes
  // also ends the loop, because Word() then returns 0; the partial text is returned and only Ok()
  // tells the difference.
  std::wstring String() {
    std::wstring text;
    while (m_ok) {
      const wchar_t c = static_cast<wchar_t>(Word());
      if (c == 0) break;
      text += c;
    }
    return text;
  }
  // A name or an ordinal in a dialog template: "" for none, "#N" for an ordinal.
  std::wstring NameOrOrdinal() {
    // The first word decides the form: 0 is an absent name and takes no more bytes, 0xFFFF
    // announces an ordinal in the next word, and anything else is already the first character of a
    // string.
    const std::uint16_t first = Word();
    if (first == 0) return L"";
    if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
    return static_cast<wchar_t>(first) + String();
  }

 private:
  bool Need(std::size_t n) {
    // Nothing sets m_ok back to true, so a short read that would still fit after a failed longer
    // one is refused too.
    if (m_at + n > m_bytes.size) m_ok = false;
    return m_ok;
  }
  Bytes m_bytes;
  std::size_t m_at = 0;
  bool m_ok = true;
};

// Serves both for the expected controls and for those read from the file; the parser leaves the
// name empty.
struct Control {
  std::wstring name;  // for failure messages
  std::wstring className;  // "#128" Button, "#129" Edit, "#130" Static, or a name
  // In an expected control, "*" means that the text is not fixed but must contain 2007.
  std::wstring text;
  std::uint16_t id;
  short x, y, cx, cy;
  DWORD style;
  DWORD exStyle;
};

// Used for both sides of the comparison. The expected side leaves at zero or empty what must be so
// in the file, and does not fill in the font, which CheckTemplate compares with fixed values.
struct Template {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::wstring menu, className, caption;
  std::uint16_t pointSize = 0;
  std::uint16_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t charset = 0;
  std::wstring face;
  bool extended = false;
  std::vector<Control> controls;
};

// Parses a DLGTEMPLATE or DLGTEMPLATEEX; false when the bytes run out.
bool ParseTemplate(Bytes bytes, Template& t) {
  CReader r(bytes);
  std::uint16_t count = 0;
  // An extended template starts with version 1 and the signature 0xFFFF, where a plain one has its
  // style. The size test comes first so that missing or tiny data is never indexed.
  t.extended = bytes.size >= 4 && bytes.data[0] == 1 && bytes.data[2] == 0xFF && bytes.data[3] == 0xFF;
  if (t.extended) {
    r.Skip(4 + 4);  // version, signature, help id
    // The two formats store the style and the extended style in opposite order, here and again in
    // each control.
    t.exStyle = r.Dword();
    t.style = r.Dword();
  } else {
    t.style = r.Dword();
    t.exStyle = r.Dword();
  }
  count = r.Word();
  t.x = static_cast<short>(r.Word());
  t.y = static_cast<short>(r.Word());
  t.cx = static_cast<short>(r.Word());
  t.cy = static_cast<short>(r.Word());
  t.menu = r.NameOrOrdinal();
  t.className = r.NameOrOrdinal();
  t.caption = r.String();
  // The font fields exist only when the style asks for them. Reading them without that would take
  // the first control's bytes for a font and shift everything after it.
  if (t.style & (DS_SETFONT | DS_SHELLFONT)) {
    t.pointSize = r.Word();
    if (t.extended) {
      // The weight has to be read even though CheckTemplate does not compare it, because the
      // italic and character set bytes follow it.
      t.weight = r.Word();
      t.italic = r.Byte();
      t.charset = r.Byte();
    }
    t.face = r.String();
  }
  // Testing Ok() here stops a wrong count in damaged data from adding up to 65535 blank controls.
  for (std::uint16_t i = 0; i < count && r.Ok(); ++i) {
    // Each control starts on a 4-byte boundary, while the strings before it can end on any even
    // offset.
    r.AlignTo4();
    Control c{};
    if (t.extended) {
      r.Skip(4);  // help id
      c.exStyle = r.Dword();
      c.style = r.Dword();
    } else {
      c.style = r.Dword();
      c.exStyle = r.Dword();
    }
    c.x = static_cast<short>(r.Word());
    c.y = static_cast<short>(r.Word());
    c.cx = static_cast<short>(r.Word());
    c.cy = static_cast<short>(r.Word());
    // The id takes four bytes in an extended template and two in a plain one. Cutting it to 16
    // bits turns -1 into 0xFFFF, so kNoId matches in both formats.
    c.id = t.extended ? static_cast<std::uint16_t>(r.Dword()) : r.Word();
    c.className = r.NameOrOrdinal();
    c.text = r.NameOrOrdinal();
    r.Skip(r.Word());  // creation data
    // A control cut off by the end of the data is added as well; the false result then tells the
    // caller not to use the template.
    t.controls.push_back(c);
  }
  return r.Ok();
}

constexpr std::uint16_t kNoId = 0xFFFF;
const std::wstring kButton = L"#128", kEdit = L"#129", kStatic = L"#130";

// A non-empty captionStart means that only the beginning of the caption is fixed; with an empty
// one the caption must equal want.caption exactly. Controls are compared by position, so one
// missing in the middle makes those after it differ too.
void CheckTemplate(HMODULE module, int number, const Template& want, const std::wstring& captionStart,
                   CChecks& checks) {
  const std::wstring where = L"dialog " + std::to_wstring(number);
  const auto languages = Languages(module, RT_DIALOG, MAKEINTRESOURCEW(number));
  checks.Expect(languages == std::set<WORD>{kChinesePrc}, where + L": language 0x804 only",
                LanguagesText(languages));
  Template t;
  // Stops here on failure, since comparing a half-filled template would only add misleading
  // failures.
  if (!checks.Expect(ParseTemplate(Find(module, RT_DIALOG, MAKEINTRESOURCEW(number), kChinesePrc), t),
                     where + L": template present and complete"))
    return;
  checks.Equal(where + L": style", want.style, t.style);
  checks.Equal(where + L": extended style", want.exStyle, t.exStyle);
  // A negative coordinate is sign-extended to a huge unsigned number, so it cannot pass for 0.
  checks.Equal(where + L": x", 0, static_cast<std::uint64_t>(t.x));
  checks.Equal(where + L": y", 0, static_cast<std::uint64_t>(t.y));
  checks.Equal(where + L": width", static_cast<std::uint64_t>(want.cx), static_cast<std::uint64_t>(t.cx));
  checks.Equal(where + L": height", static_cast<std::uint64_t>(want.cy), static_cast<std::uint64_t>(t.cy));
  checks.Equal(where + L": menu", L"", t.menu);
  checks.Equal(where + L": window class", L"", t.className);
  if (captionStart.empty()) {
    checks.Equal(where + L": caption", want.caption, t.caption);
  } else {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The rest must be non-empty, contain a dot and consist of characters 0x21 to 0x7E, so a
    // space fails. The prefix test has to precede the iterator arithmetic, which would otherwise
    // run past a shorter caption.
    checks.Expect(t.caption.rfind(captionStart, 0) == 0 && t.caption.size() > captionStart.size() &&
                      t.caption.find(L'.', captionStart.size()) != std::wstring::npos &&
                      std::all_of(t.caption.begin() + static_cast<long>(captionStart.size()),
                                  t.caption.end(), [](wchar_t c) { return c > 0x20 && c < 0x7F; }),
                  where + L": caption \"" + captionStart + L"\" and a web address",
                  Visible(t.caption));
    checks.Note(where + L": caption " + Visible(t.caption));
  }
  checks.Equal(where + L": font size", 9, t.pointSize);
  checks.Equal(where + L": font", expected::kDialogFont, t.face);
  // A plain template has no such fields, and t would hold just its defaults.
  if (t.extended) {
    checks.Equal(where + L": font italic", 0, t.italic);
    checks.Equal(where + L": font character set", DEFAULT_CHARSET, t.charset);
  }
  checks.Equal(where + L": number of controls", want.controls.size(), t.controls.size());
  // The shorter list sets the limit, so a wrong number of controls is reported above and the
  // common ones are still compared without reading past either list.
  for (std::size_t i = 0; i < std::min(want.controls.size(), t.controls.size()); ++i) {
    const Control& w = want.controls[i];
    const Control& c = t.controls[i];
    const std::wstring what = where + L", control " + std::to_wstring(i + 1) + L" (" + w.name + L")";
    checks.Equal(what + L": class", w.className, c.className);
    checks.Equal(what + L": id", w.id, c.id);
    if (w.text != L"*") checks.Equal(what + L": text", w.text, c.text);
    // The four numbers are compared as one text, such as "7,10 71x13" for the clock label, so a
    // moved control gives one failure that shows the whole rectangle.
    checks.Equal(what + L": rectangle",
                 std::to_wstring(w.x) + L"," + std::to_wstring(w.y) + L" " + std::to_wstring(w.cx) +
                     L"x" + std::to_wstring(w.cy),
                 std::to_wstring(c.x) + L"," + std::to_wstring(c.y) + L" " + std::to_wstring(c.cx) +
                     L"x" + std::to_wstring(c.cy));
    checks.Equal(what + L": style", w.style, c.style);
    checks.Equal(what + L": extended style", w.exStyle, c.exStyle);
    if (w.text == L"*") {
      checks.Expect(c.text.find(L"2007") != std::wstring::npos, what + L": names the year 2007",
                    Visible(c.text));
      checks.Note(what + L": " + Visible(c.text));
    }
  }
}

void CheckDialogs(HMODULE module, CChecks& checks) {
  checks.Section(L"dialog templates");
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  Template main;
  main.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  main.exStyle = WS_EX_APPWINDOW;
  main.cx = 294;
  main.cy = 200;
  // The order matters: it is the order in the template, which Windows also uses for tabbing. The
  // output box therefore follows the buttons although its id is the lowest.
  main.controls = {
      {L"clock box", kEdit, L"", 1001, 84, 7, 75, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
      {L"period box", kEdit, L"", 1002, 84, 30, 75, 13, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
      {L"Generate", kButton, expected::kGenerateButton, 1003, 231, 7, 56, 16, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
      {L"Help/About", kButton, expected::kHelpAboutButton, 1004, 231, 30, 56, 16, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
      {L"output box", kEdit, L"", 1000, 7, 62, 280, 131,
       kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0},
      {L"clock label", kStatic, expected::kClockLabel, kNoId, 7, 10, 71, 13, kChild | WS_GROUP | SS_LEFT, 0},
      {L"period label", kStatic, expected::kPeriodLabel, kNoId, 7, 32, 71, 14, kChild | WS_GROUP | SS_LEFT, 0},
  };
  // main.caption stays empty because the caption is checked by its start instead.
  CheckTemplate(module, 102, main, expected::kMainCaptionStart, checks);

  Template about;
  about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
  about.cx = 235;
  about.cy = 55;
  about.caption = expected::kAboutCaption;
  // As a text, "#128" is the ordinal of icon group 128; the same string in the class column stands
  // for Button.
  about.controls = {
      {L"icon", kStatic, L"#128", kNoId, 11, 17, 20, 20, kChild | SS_ICON, 0},
      {L"version line", kStatic, expected::kAboutVersionLine, kNoId, 40, 10, 119, 8,
       kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX, 0},
      {L"notice line", kStatic, L"*", kNoId, 40, 25, 119, 8, kChild | WS_GROUP | SS_LEFT, 0},
      {L"OK", kButton, expected::kOkButton, IDOK, 178, 7, 50, 16,
       kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
  };
  CheckTemplate(module, 100, about, L"", checks);
}

void CheckStrings(HMODULE module, CChecks& checks) {
  checks.Section(L"strings");
  // Strings 96 to 111 share block 7.
  const auto languages = Languages(module, RT_STRING, MAKEINTRESOURCEW(7));
  checks.Expect(languages == std::set<WORD>{kChinesePrc}, L"string block 7: language 0x804 only",
                LanguagesText(languages));
  CReader r(Find(module, RT_STRING, MAKEINTRESOURCEW(7), kChinesePrc));
  std::map<int, std::wstring> strings;
  // A block holds 16 slots and block n starts at string (n - 1) * 16, so block 7 starts at 96. A
  // slot is a length word and that many characters without a terminator; an unused slot is a
  // single 0, which must still be read to keep the ids in step.
  for (int id = 96; id < 112 && r.Ok(); ++id) {
    const std::uint16_t length = r.Word();
    std::wstring text;
    for (std::uint16_t i = 0; i < length; ++i) text += static_cast<wchar_t>(r.Word());
    // Unused slots are left out, so the size of the map is the number of real strings.
    if (length) strings[id] = text;
  }
  checks.Expect(r.Ok(), L"string block 7 present and complete");
  // This count must come before the lookups below, because operator[] adds an empty entry for a
  // missing id.
  checks.Equal(L"strings in block 7", 2, strings.size());
  checks.Equal(L"string 101", expected::kAboutMenuText, strings[101]);
  const std::wstring& help = strings[102];
  checks.Equal(L"string 102, lines 1 to 6", expected::kHelpStart,
               help.substr(0, expected::kHelpStart.size()));
  // The size test is needed because substr throws when its start lies beyond the end, as it would
  // with a help text that is too short.
  const std::wstring last = help.size() > expected::kHelpStart.size()
                                ? help.substr(expected::kHelpStart.size())
                                : L"";
  // The first CR LF must be the last two characters, which rules out a further line. The minimum
  // of 3 is one character plus CR LF, and testing it first keeps size() - 2 from wrapping around.
  checks.Expect(last.size() >= 3 && last.size() <= expected::kHelpLastLineMax + 2 &&
                    last.find(L"\r\n") == last.size() - 2,
                L"string 102, line 7: 1 to 48 characters, then CR LF, then the end", Visible(last));
  checks.Expect(last.find_first_of(L"，。：！／（）") == std::wstring::npos,
                L"string 102, line 7: ASCII punctuation only", Visible(last));
  checks.Note(L"help text line 7: " + Visible(last));
}

void CheckIcons(HMODULE module, CChecks& checks) {
  checks.Section(L"icon group 128");
  const auto groupLanguages = Languages(module, RT_GROUP_ICON, MAKEINTRESOURCEW(128));
  checks.Expect(groupLanguages == std::set<WORD>{kChinesePrc}, L"icon group 128: language 0x804 only",
                LanguagesText(groupLanguages));
  CReader r(Find(module, RT_GROUP_ICON, MAKEINTRESOURCEW(128), kChinesePrc));
  // The group starts with three words: a reserved one, dropped here, then the type and the number
  // of images.
  r.Word();
  checks.Equal(L"icon group 128: resource type field", 1, r.Word());
  const std::uint16_t count = r.Word();
  // A multiset keeps duplicates, so two images of the same size and depth cannot pass for one.
  std::multiset<std::pair<int, int>> images;  // pixels, bits per pixel
  for (std::uint16_t i = 0; i < count && r.Ok(); ++i) {
    const std::uint8_t width = r.Byte();
    const std::uint8_t height = r.Byte();
    r.Skip(2);  // colours, reserved
    r.Word();   // planes
    const std::uint16_t bits = r.Word();
    const std::uint32_t size = r.Dword();
    const std::uint16_t id = r.Word();
    const std::wstring what = L"icon image " + std::to_wstring(id);
    const auto languages = Languages(module, RT_ICON, MAKEINTRESOURCEW(id));
    checks.Expect(languages == std::set<WORD>{kChinesePrc}, what + L": language 0x804 only",
                  LanguagesText(languages));
    const Bytes image = Find(module, RT_ICON, MAKEINTRESOURCEW(id), kChinesePrc);
    // The size is tested before the header is copied from the data. An image that fails here or at
    // the next test is not added to images, so the comparison of the whole set fails as well.
    if (!checks.Expect(image.size >= sizeof(BITMAPINFOHEADER) && image.size == size,
                       what + L": present, with the size the group gives",
                       std::to_wstring(image.size) + L" bytes, group says " + std::to_wstring(size)))
      continue;
    BITMAPINFOHEADER header;
    std::memcpy(&header, image.data, sizeof header);
    // An icon's DIB stacks the colour image and the mask, so its header gives twice the height: 96
    // for a 48-pixel icon.
    if (!checks.Expect(header.biSize == sizeof header && header.biHeight == 2 * header.biWidth,
                       what + L": a square DIB icon image", L"header size " +
                                                                std::to_wstring(header.biSize)))
      continue;
    checks.Equal(what + L": bit count in the group", header.biBitCount, bits);
    checks.Equal(what + L": width in the group", static_cast<std::uint64_t>(header.biWidth), width);
    // Compared with the width on purpose: biHeight is doubled, and the image has just been shown
    // to be square.
    checks.Equal(what + L": height in the group", static_cast<std::uint64_t>(header.biWidth), height);
    images.insert({static_cast<int>(header.biWidth), header.biBitCount});
  }
  const std::multiset<std::pair<int, int>> want = {{48, 4}, {48, 8}, {48, 24}, {32, 4}, {32, 8},
                                                   {32, 24}, {16, 4}, {16, 8}, {16, 24}};
  std::wstring seen;
  for (const auto& [pixels, bits] : images)
    seen += std::to_wstring(pixels) + L"px/" + std::to_wstring(bits) + L"bit ";
  checks.Expect(images == want,
                L"icon group 128: nine images, 48, 32 and 16 pixels in 4, 8 and 24 bits each",
                seen);
}

// One node of a VS_VERSIONINFO tree.
struct VersionNode {
  std::wstring key;
  std::wstring text;  // for text values
  // A view into the module's bytes, whereas key, text and children are copies.
  Bytes value;
  std::vector<VersionNode> children;
};

// A node is three words (length, value length, type), a key, padding, a value, padding and then
// child nodes of the same form, which are parsed by recursion. On false the node may be partly
// filled.
bool ParseVersionNode(const std::uint8_t* base, std::size_t size, VersionNode& node) {
  if (size < 6) return false;
  std::uint16_t length, valueLength, type;
  std::memcpy(&length, base, 2);
  std::memcpy(&valueLength, base + 2, 2);
  std::memcpy(&type, base + 4, 2);
  // The node's own length bounds everything inside it, and a child is given only the rest of its
  // parent, so it cannot reach beyond it. The minimum of 6 also makes every child move the loop
  // below forward.
  if (length > size || length < 6) return false;
  CReader r({base, length});
  r.Skip(6);
  node.key = r.String();
  r.AlignTo4();
  const std::size_t valueBytes = type == 1 ? valueLength * 2u : valueLength;
  if (r.At() + valueBytes > length) return false;
  node.value = {base + r.At(), valueBytes};
  if (type == 1) {
    for (std::size_t i = 0; i + 1 < valueBytes; i += 2) {
      wchar_t c;
      std::memcpy(&c, base + r.At() + i, 2);
      // Leaves out the terminator, so that the text compares equal to a plain literal.
      if (c == 0) break;
      node.text += c;
    }
  }
  // Padding is counted from the node's start. In the root, header and key end at 38, the value
  // starts at 40, and its 52 bytes end at 92, where the first child begins.
  std::size_t at = (r.At() + valueBytes + 3) & ~std::size_t{3};
  while (at + 6 <= length) {
    VersionNode child;
    std::uint16_t childLength;
    std::memcpy(&childLength, base + at, 2);
    // childLength is used only after this call has succeeded, which proves that it is at least 6
    // and fits in the parent.
    if (!ParseVersionNode(base + at, length - at, child)) return false;
    node.children.push_back(child);
    at = (at + childLength + 3) & ~std::size_t{3};
  }
  return true;
}

// Looks at direct children only and compares the case exactly. The pointer refers into node and is
// valid as long as its list of children is unchanged; null means not found.
const VersionNode* Child(const VersionNode& node, const std::wstring& key) {
  for (const auto& child : node.children)
    if (child.key == key) return &child;
  return nullptr;
}

void CheckVersion(HMODULE module, CChecks& checks) {
  checks.Section(L"version block");
  const auto languages = Languages(module, RT_VERSION, MAKEINTRESOURCEW(1));
  checks.Expect(languages == std::set<WORD>{kChinesePrc}, L"version 1: language 0x804 only",
                LanguagesText(languages));
  const Bytes bytes = Find(module, RT_VERSION, MAKEINTRESOURCEW(1), kChinesePrc);
  VersionNode root;
  if (!checks.Expect(bytes.size && ParseVersionNode(bytes.data, bytes.size, root),
                     L"version 1: present and well formed"))
    return;
  checks.Equal(L"version root key", L"VS_VERSION_INFO", root.key);
  // Zeroed first, so that with a wrong size the checks below compare zeros and the signature
  // fails, instead of reading unset memory.
  VS_FIXEDFILEINFO fixed{};
  if (checks.Equal(L"fixed part size", sizeof fixed, root.value.size))
    std::memcpy(&fixed, root.value.data, sizeof fixed);
  checks.Equal(L"fixed part signature", 0xFEEF04BD, fixed.dwSignature);
  checks.Equal(L"file version 1.0.0.1", 0x0001000000000001ULL,
               (std::uint64_t{fixed.dwFileVersionMS} << 32) | fixed.dwFileVersionLS);
  checks.Equal(L"product version 1.0.0.1", 0x0001000000000001ULL,
               (std::uint64_t{fixed.dwProductVersionMS} << 32) | fixed.dwProductVersionLS);
  checks.Equal(L"file flags mask", 0x3F, fixed.dwFileFlagsMask);
  checks.Equal(L"file flags", 0, fixed.dwFileFlags);
  checks.Equal(L"operating system: 32-bit Windows", VOS__WINDOWS32, fixed.dwFileOS);
  checks.Equal(L"file type: application", VFT_APP, fixed.dwFileType);
  checks.Equal(L"file subtype", 0, fixed.dwFileSubtype);
  checks.Equal(L"file date", 0, (std::uint64_t{fixed.dwFileDateMS} << 32) | fixed.dwFileDateLS);

  const VersionNode* strings = Child(root, L"StringFileInfo");
  // The key is the language 0804 followed by the code page 03a8, which is 936, in hexadecimal.
  // Upper-case digits in the file would not match.
  const VersionNode* table = strings ? Child(*strings, L"080403a8") : nullptr;
  const std::size_t tableCount = strings ? strings->children.size() : 0;
  checks.Expect(table && tableCount == 1, L"one string table, 080403a8",
                std::to_wstring(tableCount) + L" tables");
  if (table) {
    // Each key is followed by a space, so the expected text ends with one too. Comparing the
    // joined keys checks their order and that there are no extra ones.
    std::wstring keys;
    for (const auto& value : table->children) keys += value.key + L" ";
    checks.Equal(L"string keys in order",
                 L"CompanyName FileDescription FileVersion InternalName LegalCopyright "
                 L"OriginalFilename ProductName ProductVersion ",
                 keys);
    const std::pair<const wchar_t*, const wchar_t*> fixedTexts[] = {
        {L"FileVersion", L"1.0.0.1"},
        {L"ProductVersion", L"1.0.0.1"},
        {L"InternalName", L"Kalvo.exe"},
        {L"OriginalFilename", L"Kalvo.exe"},
    };
    for (const auto& [key, text] : fixedTexts) {
      const VersionNode* value = Child(*table, key);
      checks.Equal(std::wstring(L"version string ") + key, text, value ? value->text : L"<missing>");
    }
    // The wording of these four is not fixed: each must be non-empty and is noted for reading.
    for (const wchar_t* key : {L"CompanyName", L"FileDescription", L"ProductName", L"LegalCopyright"}) {
      const VersionNode* value = Child(*table, key);
      checks.Expect(value && !value->text.empty(), std::wstring(L"version string ") + key + L" filled in");
      if (value) checks.Note(std::wstring(key) + L": " + Visible(value->text));
    }
  }
  const VersionNode* variables = Child(root, L"VarFileInfo");
  const VersionNode* translation = variables ? Child(*variables, L"Translation") : nullptr;
  // Stays 0 when the entry is missing or does not hold exactly one pair, and then the comparison
  // fails. The language comes first in memory and so becomes the low half.
  std::uint32_t pair = 0;
  if (translation && translation->value.size == 4) std::memcpy(&pair, translation->value.data, 4);
  checks.Equal(L"translation 0x0804, 936", 0x03A80804, pair);
}

// The manifest is the one resource expected in US English instead of Chinese.
void CheckManifest(HMODULE module, CChecks& checks) {
  checks.Section(L"manifest");
  const auto languages = Languages(module, RT_MANIFEST, MAKEINTRESOURCEW(1));
  checks.Expect(languages == std::set<WORD>{kEnglishUs}, L"manifest 1: language 0x409 only",
                LanguagesText(languages));
  const Bytes bytes = Find(module, RT_MANIFEST, MAKEINTRESOURCEW(1), kEnglishUs);
  const std::string text(reinterpret_cast<const char*>(bytes.data), bytes.size);
  const std::size_t open = text.find('>');
  // Keeps just the first tag, up to and including its '>'. Without a '>' it is empty and the
  // checks fail.
  const std::string start = text.substr(0, open == std::string::npos ? 0 : open + 1);
  auto has = [&](const std::string& part) { return start.find(part) != std::string::npos; };
  std::wstring shown;
  // Going through unsigned char keeps a byte above 0x7F from being sign-extended: 0xEF becomes
  // 0x00EF, not 0xFFEF.
  for (char c : text) shown += static_cast<wchar_t>(static_cast<unsigned char>(c));
  // The element must stand at position 0, so a byte order mark or a comment before it fails as
  // well. The attributes are looked for in the first tag only and may come in either order.
  checks.Expect(start.rfind("<assembly ", 0) == 0 &&
                    has("xmlns=\"urn:schemas-microsoft-com:asm.v1\"") &&
                    has("manifestVersion=\"1.0\""),
                L"manifest starts with the assembly element, namespace asm.v1, version 1.0, "
                L"and no XML declaration",
                Visible(shown));
  const std::string rest = open == std::string::npos ? "" : text.substr(open + 1);
  checks.Expect(rest == "\r\n</assembly>" || rest == "\r\n</assembly>\r\n",
                L"manifest: CR LF and the closing tag follow, nothing else (no dependency, no "
                L"execution level)",
                Visible(shown));
}

void CheckInventory(HMODULE module, CChecks& checks) {
  checks.Section(L"resource set");
  // Types and names are kept as text, so ordinals ("#5") and string names fit in the same map.
  std::map<std::wstring, std::set<std::wstring>> names;
  EnumResourceTypesW(
      module,
      [](HMODULE m, LPWSTR type, LONG_PTR param) -> BOOL {
        auto& all = *reinterpret_cast<std::map<std::wstring, std::set<std::wstring>>*>(param);
        // The entry is made before its names are listed, so a type without readable names still
        // counts. Map elements do not move, so the address passed on stays valid.
        auto& set = all[NameText(type)];
        EnumResourceNamesW(
            m, type,
            [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR p) -> BOOL {
              reinterpret_cast<std::set<std::wstring>*>(p)->insert(NameText(name));
              return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&set));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&names));
  // Built before the check below, because its lookups with names[...] can add empty entries for
  // types that were not found.
  std::wstring seen;
  for (const auto& [type, set] : names) {
    seen += L"type " + type + L":";
    for (const auto& name : set) seen += L" " + name;
    seen += L"; ";
  }
  // Icons 3, dialogs 5, strings 6, icon groups 14, version 16, manifest 24.
  checks.Expect(names.size() == 6 && names[L"#5"] == std::set<std::wstring>{L"#100", L"#102"} &&
                    names[L"#6"] == std::set<std::wstring>{L"#7"} &&
                    names[L"#14"] == std::set<std::wstring>{L"#128"} && names[L"#3"].size() == 9 &&
                    names[L"#16"] == std::set<std::wstring>{L"#1"} &&
                    names[L"#24"] == std::set<std::wstring>{L"#1"},
                L"resources are dialogs 100 and 102, string block 7, icon group 128 with nine "
                L"icons, version 1 and manifest 1",
                seen);
}

}  // namespace

void CheckResources(const Options& options, CChecks& checks) {
  // With these flags no code of the program runs and its imports are not resolved; the handle
  // serves for reading resources.
  HMODULE module = LoadLibraryExW(options.exe.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!checks.Expect(module != nullptr, L"load " + options.exe + L" as data",
                     L"error " + std::to_wstring(GetLastError())))
    return;
  CheckInventory(module, checks);
  CheckDialogs(module, checks);
  CheckStrings(module, checks);
  CheckIcons(module, checks);
  CheckVersion(module, checks);
  CheckManifest(module, checks);
  // By now the checks have returned and nothing keeps a pointer into the module.
  FreeLibrary(module);
}

}  // namespace kalvo::wine
