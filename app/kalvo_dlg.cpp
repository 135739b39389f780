/*
 * Turns the clock and period typed into two boxes into generated code or a message box. Window
 * messages reach the handlers through the message map, which is chained to the base dialog's map.
 * The numbers are read from the boxes afresh on each Generate. The help text and the generated
 * code share one output box, so each replaces the other.
 */
#include "app/kalvo_dlg.h"

#include "app/about_dlg.h"
#include "core/answer/dialog_question.h"
#include "winframe/paint_dc.h"
#include "res/resource.h"
#include "winframe/resource_string.h"
#include "app/wide_text.h"
#include "winframe/win_app.h"

namespace {

constexpr wchar_t kDefaultClock[] = L"7372800";
constexpr wchar_t kDefaultPeriod[] = L"1000";
// The help text is read into a buffer of this many characters; the last
// one is the terminating null.
constexpr int kHelpTextBuffer = 200;

}  // namespace

CKalvoDlg::CKalvoDlg(wf::CWinApp& app)
    : CDialog(app, IDD_MAIN),
      m_icon(LoadIconW(app.ResourceModule(), MAKEINTRESOURCEW(IDI_MAIN))) {}

const wf::MessageMap* CKalvoDlg::GetMessageMap() const {
  static const wf::MessageMapEntry entries[] = {
      wf::OnMessage(WM_SYSCOMMAND, &CKalvoDlg::OnSysCommand),
      wf::OnMessage(WM_PAINT, &CKalvoDlg::OnPaint),
      wf::OnMessage(WM_QUERYDRAGICON, &CKalvoDlg::OnQueryDragIcon),
      wf::OnCommand(IDC_GENERATE, BN_CLICKED, &CKalvoDlg::OnGenerate),
      wf::OnCommand(IDC_HELPABOUT, BN_CLICKED, &CKalvoDlg::OnHelpAbout),
  };
  static const wf::MessageMap map(CDialog::GetMessageMap(), entries);
  return &map;
}

BOOL CKalvoDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  wf::CMenu systemMenu = GetSystemMenu(FALSE);
  if (systemMenu) {
    const std::wstring aboutText = wf::LoadResourceString(IDS_ABOUTMENU, m_app.ResourceModule());
    // An empty caption adds neither the separator nor the item, so the menu gets no blank entry.
    if (!aboutText.empty()) {
      systemMenu.AppendMenu(MF_SEPARATOR);
      systemMenu.AppendMenu(MF_STRING, IDM_ABOUT, aboutText.c_str());
    }
  }

  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));

  ShowHelpText();
  SetDlgItemText(IDC_CLOCK, kDefaultClock);
  SetDlgItemText(IDC_PERIOD, kDefaultPeriod);
  return TRUE;
}

wf::Answer CKalvoDlg::OnSysCommand(UINT id, LPARAM) {
  // The system keeps the low four bits of a command number for itself.
  if ((id & 0xFFF0) != IDM_ABOUT) return wf::kDefaultProcessing;
  CAboutDlg about(m_app, *this);
  about.DoModal();
  return 0;
}

wf::Answer CKalvoDlg::OnPaint() {
  // This test comes before CPaintDC because beginning a paint validates the update region, which
  // would leave default processing nothing to draw.
  if (!IsIconic()) return wf::kDefaultProcessing;
  wf::CPaintDC dc(m_hWnd);
  if (dc.GetSafeHdc() == nullptr) return 0;
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  RECT client{};
  GetClientRect(client);
  // Centres the icon, rounding an odd gap up: a client width of 37 and an icon width of 32 give
  // (37 - 32 + 1) / 2 = 3.
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  DrawIcon(dc.GetSafeHdc(), x, y, m_icon);
  return 0;
}

HCURSOR CKalvoDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_icon); }

void CKalvoDlg::OnGenerate() {
  const std::wstring period = GetDlgItemText(IDC_PERIOD);
  const std::wstring clock = GetDlgItemText(IDC_CLOCK);
  const kalvo::GenerateResult result = kalvo::Generate(ToU16(clock), ToU16(period));
  // A message means there is no code to show; returning here leaves the earlier output in its box.
  if (result.message) {
    MessageBox(ToWide(result.message->text), ToWide(result.message->caption), MB_OK);
    return;
  }
  SetDlgItemText(IDC_OUTPUT, ToWide(result.code));
}

void CKalvoDlg::OnHelpAbout() { ShowHelpText(); }

void CKalvoDlg::ShowHelpText() const {
  // Always from the exe itself, never from a language library.
  wchar_t text[kHelpTextBuffer] = {};
  // The buffer starts zeroed, so a failed load empties the output box; longer text is cut to 199
  // characters.
  LoadStringW(m_app.ExeModule(), IDS_HELPTEXT, text, kHelpTextBuffer);
  SetDlgItemText(IDC_OUTPUT, text);
}
