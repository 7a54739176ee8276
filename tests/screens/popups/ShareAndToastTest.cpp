/*
 * Checks sharing, toasts, links and the rating dialog on a bare engine, with RecordingDesktop as
 * its window system where a case needs one. The desktop has to be set on the engine before
 * anything is shared or opened, because its presence decides which way of sharing is chosen.
 * Notices and dialogs are made from templates and then looked up as live objects, so those cases
 * register the templates first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/UILayoutFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/IDesktopServices.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/Text.h"
#include "services/AndroidUtils.h"
#include "services/ClipboardShare.h"
#include "services/DesktopServicesPlatform.h"
#include "services/DummyToast.h"
#include "services/MobileServicesManager.h"
#include "services/ShareStrategy.h"
#include "services/ToastStrategy.h"
#include "services/URLOpener.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/popups/ServicesPopUpTemplates.h"

namespace {

// The window system of a test: remembers what the game asked of it.
class RecordingDesktop : public engine::IDesktopServices {
public:
    // The text is kept even when the call reports failure, so a test must look at the notice, not
    // at the clipboard field, to tell a failed copy from a good one.
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return clipboardWorks;
    }
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    void CaptureScreen(const std::filesystem::path& file, int scale) override {
        captures.push_back(file);
        lastScale = scale;
    }

    bool clipboardWorks = true;
    std::string clipboard;
    std::vector<std::string> opened;
    std::vector<std::filesystem::path> captures;
    int lastScale = 0;
};

std::vector<WindowToastNotice*> Notices(engine::Engine& engine) {
    return engine.FindObjectsOfType<WindowToastNotice>();
}

TEST(ShareAndToastTest, WithAWindowTheTextGoesToTheClipboardAndANoticeShowsForTwoSeconds) {
    engine::Engine engine;
    RecordingDesktop desktop;
    engine.SetDesktopServices(&desktop);
    ServicesPopUpTemplates::Register(engine.GetTemplates(), std::make_shared<UILayoutFiles>());
    ShareStrategy strategy;
    EXPECT_NE(dynamic_cast<ClipboardShare*>(&strategy.CurrentSharable()), nullptr);

    // Three different kinds of text go in, but just the last one, the body, may reach the
    // clipboard.
    AndroidUtils::Share("Share your progress.", "Share your progress.", "Scenario 3 in 01:05");
    EXPECT_EQ(desktop.clipboard, "Scenario 3 in 01:05");
    std::vector<WindowToastNotice*> notices = Notices(engine);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_NE(notices[0]->text, nullptr);
    EXPECT_EQ(notices[0]->text->GetText(), ClipboardShare::kCopiedKey) << "no texts are loaded here";
    // A tick is a sixtieth of a second here: 100 ticks are about 1.67 s, and the 30 after them
    // make 130, about 2.17 s, just past the two seconds.
    for (int frame = 0; frame < 100; ++frame) engine.Tick();
    EXPECT_EQ(Notices(engine).size(), 1u) << "still shown after 1.7 s";
    for (int frame = 0; frame < 30; ++frame) engine.Tick();
    EXPECT_TRUE(Notices(engine).empty()) << "gone after 2 s";

    // The first notice is gone by now, so the single one found next must come from this failed
    // copy.
    desktop.clipboardWorks = false;
    AndroidUtils::Share("h", "s", "b");
    notices = Notices(engine);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->text->GetText(), ClipboardShare::kNotCopiedKey) << "a failure is not reported as a copy";
}

TEST(ShareAndToastTest, WithoutAWindowBothAreOnlyLogged) {
    engine::Engine engine;
    // The templates are registered although no notice is expected: otherwise the empty list at the
    // end could merely mean that a notice had no template to be made from.
    ServicesPopUpTemplates::Register(engine.GetTemplates(), std::make_shared<UILayoutFiles>());
    ToastStrategy toasts;
    EXPECT_NE(dynamic_cast<DummyToast*>(&toasts.CurrentToast()), nullptr);
    engine::LogCapture log;
    AndroidUtils::ShowToast("Hello");
    EXPECT_TRUE(log.Contains("Cant show toast at current device!\n msg: [Hello]"));
    EXPECT_TRUE(Notices(engine).empty());
}

TEST(LinkOpenerTest, TheLineUnderThePointerOpensItsAddress) {
    const std::string text = "Read it:\nhttps://example.org/a here\nand\nfile:///tmp/p.txt";
    // A line without an address keeps an empty entry, so an index in this list is also the line's
    // number. The address ends at the space before "here".
    EXPECT_EQ(LinkOpener::LinksByLine(text),
              (std::vector<std::string>{"", "https://example.org/a", "", "file:///tmp/p.txt"}));
    EXPECT_EQ(LinkOpener::FindLinkIndex(text, 0.1f), -1);
    EXPECT_EQ(LinkOpener::FindLinkIndex(text, 0.3f), 1);
    EXPECT_EQ(LinkOpener::FindLinkIndex(text, 0.6f), -1);
    EXPECT_EQ(LinkOpener::FindLinkIndex(text, 0.99f), 3);
    EXPECT_EQ(LinkOpener::FindLinkIndex("no address", 0.5f), -1);

    engine::Engine engine;
    RecordingDesktop desktop;
    engine.SetDesktopServices(&desktop);
    auto* opener = engine.CreateObject("Link")->AddComponent<URLOpener>();
    opener->urlToOpen = "https://example.org/policy";
    opener->OpenURL();
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://example.org/policy"}));
}

struct RatingCase {
    const char* name;
    // The dialog's button: 1 to 5 a star, 0 "Don't ask again", -1 "Not now".
    int press;
    bool mayAskAgain;
};

// GoogleTest finds this by the type's namespace and prints the case's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const RatingCase& test, std::ostream* out) { *out << test.name; }

class RatingDialogTest : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingDialogTest, TheRatingIsAskedUntilThePlayerAnswersOrRefuses) {
    const RatingCase& test = GetParam();
    ScratchFolder folder;
    ScopedEnvironment environment;
    // The preferences are shared by the whole process, so they are pointed at an empty folder and
    // read again; without the reload an answer given in one case would still count in the next.
    environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
    engine::Prefs::Default().Reload();
    engine::Engine engine;
    RecordingDesktop desktop;
    engine.SetDesktopServices(&desktop);
    ServicesPopUpTemplates::Register(engine.GetTemplates(), std::make_shared<UILayoutFiles>());
    MobileServicesManager* services = MobileServicesManager::Instance();

    services->ShowRatingDialog();
    RatingDialogUI* dialog = engine.FindObjectOfType<RatingDialogUI>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->starButtons[4], nullptr);
    if (test.press > 0) {
        dialog->Answer(test.press);
    } else if (test.press == 0) {
        dialog->Answer(0);
    } else {
        dialog->Later();
    }
    engine.Tick();
    EXPECT_EQ(engine.FindObjectOfType<RatingDialogUI>(), nullptr) << "the dialog closes";
    // The -1 here means that no stars were stored, which holds for a refusal as well as for "Not
    // now"; it is the default passed to GetInt, not the case's press value.
    EXPECT_EQ(engine::Prefs::Default().GetInt(DesktopServicesPlatform::kRatingStarsKey, -1),
              test.press > 0 ? test.press : -1);

    engine::LogCapture log;
    // The second request tells the cases apart: after 4, 1 or 0 no dialog comes and the refusal is
    // logged, while after -1 the dialog opens again.
    services->ShowRatingDialog();
    EXPECT_EQ(engine.FindObjectOfType<RatingDialogUI>() != nullptr, test.mayAskAgain);
    EXPECT_EQ(log.Contains("The rating dialog cannot be shown."), !test.mayAskAgain);
    // Reading the file again drops what is held in memory, so the check fails if the stop was set
    // but not saved.
    engine::Prefs::Default().Reload();
    EXPECT_EQ(engine::Prefs::Default().GetInt(DesktopServicesPlatform::kRatingStoppedKey, 0), test.mayAskAgain ? 0 : 1)
        << "kept in the preferences' file";
}

INSTANTIATE_TEST_SUITE_P(Answers, RatingDialogTest,
                         ::testing::Values(RatingCase{"FourStars", 4, false}, RatingCase{"OneStar", 1, false},
                                           RatingCase{"Refused", 0, false}, RatingCase{"NotNow", -1, true}),
                         [](const ::testing::TestParamInfo<RatingCase>& info) { return std::string(info.param.name); });

}  // namespace
