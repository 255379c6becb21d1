// The dialog layer under Wine: a real modal dialog from a template, driven by
// messages posted from a timer inside its own loop.
#include <gtest/gtest.h>

#include <functional>

#include "base/Handles.h"
#include "dialogkit/Dialog.h"
#include "dialogkit/tests/DialogTestIds.h"

namespace {

// A dialog whose test body runs inside its own modal loop: OnInitDialog starts a 10 ms timer, and
// OnTimer stops it and calls the script with this dialog. The script has to bring about the
// dialog's end, or DoModal does not return and the test hangs. The using declarations let scripts
// call the base's control helpers.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(std::function<void(ProbeDialog&)> script);

    int goClicks = 0;
    int timerTicks = 0;
    bool initialised = false;
    using CDialog::AddListEntry;
    using CDialog::IsChecked;
    using CDialog::ItemText;
    using CDialog::ItemUnsigned;
    using CDialog::ListEntryCount;
    using CDialog::SelectedListEntry;
    using CDialog::SelectListEntry;
    using CDialog::SetChecked;
    using CDialog::SetItemInt;
    using CDialog::SetItemText;

protected:
    BOOL OnInitDialog() override {
        initialised = true;
        ::SetTimer(GetSafeHwnd(), 1, 10, nullptr);
        return TRUE;
    }

private:
    void OnGo() { ++goClicks; }
    // The timer is stopped before the script runs, so it does not keep ticking while the script
    // works. The handler takes any WM_TIMER without looking at its id; the dialog itself starts
    // only timer 1.
    bool OnTimer(WPARAM, LPARAM, LRESULT&) {
        ::KillTimer(GetSafeHwnd(), 1);
        ++timerTicks;
        script_(*this);
        return true;
    }

    static const MessageEntry<ProbeDialog> kMessageMap[];
    std::function<void(ProbeDialog&)> script_;
};

const MessageEntry<ProbeDialog> ProbeDialog::kMessageMap[] = {
    MapCommand(IDC_PROBE_GO, &ProbeDialog::OnGo),
    MapMessage(WM_TIMER, &ProbeDialog::OnTimer),
};

ProbeDialog::ProbeDialog(std::function<void(ProbeDialog&)> script)
    : CDialog(IDD_PROBE, kMessageMap), script_(std::move(script)) {}

// Sends a key press to the dialog the way the keyboard would reach it.
void PressKey(HWND dialog, WPARAM key) {
    MSG msg{dialog, WM_KEYDOWN, key, 0, 0, {0, 0}};
    ::IsDialogMessageA(dialog, &msg);
}

// SendMessageA returns only after the message is handled, so both clicks are counted before
// EndDialog; 42 must then travel unchanged through DoModal.
TEST(DialogLayer, CommandReachesHandlerAndResultComesBack) {
    ProbeDialog dialog([](ProbeDialog& d) {
        ::SendMessageA(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PROBE_GO, BN_CLICKED), 0);
        ::SendMessageA(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_PROBE_GO, BN_CLICKED), 0);
        d.EndDialog(42);
    });
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(dialog.goClicks, 2);
}

// The script never calls EndDialog: Enter has to press Go and leave the dialog open, and Escape
// has to end it.
TEST(DialogLayer, EnterPressesTheDefaultButtonAndEscapeCancels) {
    ProbeDialog dialog([](ProbeDialog& d) {
        PressKey(d.GetSafeHwnd(), VK_RETURN);
        PressKey(d.GetSafeHwnd(), VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.goClicks, 1);
}

// The message map has no entry for IDOK, so the ending must come from the base class's own
// handling.
TEST(DialogLayer, OkButtonEndsWithIdok) {
    ProbeDialog dialog([](ProbeDialog& d) {
        ::SendMessageA(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(DialogLayer, ControlHelpersReadWhatTheyWrite) {
    ProbeDialog dialog([](ProbeDialog& d) {
        d.SetItemInt(IDC_PROBE_EDIT, 384);
        EXPECT_EQ(d.ItemText(IDC_PROBE_EDIT), "384");
        EXPECT_EQ(d.ItemUnsigned(IDC_PROBE_EDIT), 384u);
        d.SetItemText(IDC_PROBE_EDIT, "abc");
        // Text that is not a number reads as 0, which a caller cannot tell from a typed 0.
        EXPECT_EQ(d.ItemUnsigned(IDC_PROBE_EDIT), 0u);

        d.SetChecked(IDC_PROBE_CHECK, true);
        EXPECT_TRUE(d.IsChecked(IDC_PROBE_CHECK));
        d.SetChecked(IDC_PROBE_CHECK, false);
        EXPECT_FALSE(d.IsChecked(IDC_PROBE_CHECK));

        // -1 stands for no selection, here in a list that is still empty.
        EXPECT_EQ(d.SelectedListEntry(IDC_PROBE_LIST), -1);
        d.AddListEntry(IDC_PROBE_LIST, "zero");
        d.AddListEntry(IDC_PROBE_LIST, "one");
        EXPECT_EQ(d.ListEntryCount(IDC_PROBE_LIST), 2);
        d.SelectListEntry(IDC_PROBE_LIST, 1);
        EXPECT_EQ(d.SelectedListEntry(IDC_PROBE_LIST), 1);
        // With entries 0 and 1, index 7 is out of range; the earlier selection of entry 1 must be
        // cleared, not kept.
        d.SelectListEntry(IDC_PROBE_LIST, 7);  // names no entry
        EXPECT_EQ(d.SelectedListEntry(IDC_PROBE_LIST), -1);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(Handles, OwnersCloseOnceAndMove) {
    UniqueHandle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    // Kept as a plain value, so the system can still be asked about the handle after its owner has
    // closed it.
    HANDLE raw = event.get();
    UniqueHandle moved(std::move(event));
    // The moved-from owner must be empty, or its destructor would close the handle a second time.
    EXPECT_FALSE(event);
    EXPECT_EQ(moved.get(), raw);
    moved.reset();
    EXPECT_FALSE(moved);
    DWORD flags = 0;
    // Must follow reset directly: a handle opened in between could get the same value and make
    // this call succeed.
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));  // closed
    // Some Win32 calls, CreateFile among them, report failure with this value instead of null, so
    // the owner counts it as empty too.
    UniqueHandle invalid(INVALID_HANDLE_VALUE);
    EXPECT_FALSE(invalid);
}

}  // namespace
