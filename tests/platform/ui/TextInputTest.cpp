/*
 * Checks text entry from the touch that gives the focus through typing, key commands and clipboard
 * to the events an input sends. A scripted input stands in for the system's keyboard and
 * clipboard, and the helpers run a frame after each key or character so that it is handled before
 * the next. Inputs built by make write to one shared log, which shows the order of events across
 * several of them. The last test leaves the stage aside and checks the character filter alone.
 */
#include "platform/ui/TextInput.h"

#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/app/ScriptedInput.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextRestrict.h"

namespace lumi::ui {
namespace {

constexpr double FRAME = 1.0 / 60;

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts->setReporter([](std::string_view, bool) {});
        input = make(100);
    }
    std::shared_ptr<TextInput> make(double y) {
        auto i = std::make_shared<TextInput>();
        // The editor gets the fixture's fonts, whose reporter SetUp has silenced.
        i->setTextEditorFactory([this] {
            auto e = std::make_shared<TextEditor>();
            e->setFonts(fonts);
            return e;
        });
        i->setBackgroundSkin(std::make_shared<Quad>(10, 10, 0xFFFFFF));
        i->setSize(300, 40);
        i->setPosition(100, y);
        for (const char* type : {"change", "enter", FocusManager::FOCUS_IN, FocusManager::FOCUS_OUT})
            i->addEventListener(type, [this, type](Event&) { log.push_back(type); });
        driver.stage().addChild(i);
        driver.advance(FRAME);
        return i;
    }
    // One character per frame, so each accepted one is an edit with its own change event.
    void typeEach(const std::string& text) {
        for (char c : text) {
            driver.type(std::string(1, c));
            driver.advance(FRAME);
        }
    }
    void key(int code, bool shift = false, bool ctrl = false) {
        driver.input().key(true, code, 0, shift, ctrl);
        driver.advance(FRAME);
    }
    int count(const std::string& type) const { return static_cast<int>(std::count(log.begin(), log.end(), type)); }

    FrameDriver driver;
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
    std::shared_ptr<TextInput> input;
    std::vector<std::string> log;
};

TEST_F(TextInputTest, a_touch_focuses_typing_edits_and_enter_is_reported) {
    auto& system = driver.input().scriptedTextInput();
    typeEach("x");
    EXPECT_EQ(input->text(), "") << "nothing reaches an input without the focus";
    driver.tap(150, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"focusIn"}));
    EXPECT_TRUE(system.isTextInputActive());
    EXPECT_EQ(input->currentState(), "focused");
    typeEach("abc");
    EXPECT_EQ(input->text(), "abc");
    EXPECT_EQ(count("change"), 3);
    key(KeyCode::BACKSPACE);
    EXPECT_EQ(input->text(), "ab");
    // The caret goes between a and b, so DELETE removes the b after it. Three letters and two
    // deletions make the five changes below; moving the caret and ENTER add none.
    key(KeyCode::LEFT);
    key(KeyCode::DELETE);
    EXPECT_EQ(input->text(), "a");
    key(KeyCode::ENTER);
    EXPECT_EQ(count("enter"), 1);
    EXPECT_EQ(count("change"), 5);
}

TEST_F(TextInputTest, max_chars_and_restrict_hold_for_typing_and_pasting) {
    input->setMaxChars(5);
    input->setRestrict("0-9");
    driver.tap(150, 120);
    typeEach("1a2b3");
    EXPECT_EQ(input->text(), "123");
    driver.input().scriptedTextInput().setClipboardText("45678x9");
    // Ctrl+V. Room is left for two characters after 123, so of the pasted digits only 4 and 5 go
    // in and the rest is dropped.
    key('V', false, true);
    EXPECT_EQ(input->text(), "12345");
    typeEach("6");
    EXPECT_EQ(input->text(), "12345");
}

TEST_F(TextInputTest, a_password_shows_bullets_and_keeps_its_text_and_copies_nothing) {
    input->setDisplayAsPassword(true);
    driver.tap(150, 120);
    typeEach("pw");
    EXPECT_EQ(input->text(), "pw");
    ASSERT_TRUE(input->textEditor());
    EXPECT_TRUE(input->textEditor()->textField().displayAsPassword());
    // The field holds the real text and only its display is masked, so copying has to be refused
    // separately; select all and copy below must not put the password on the clipboard.
    EXPECT_EQ(input->textEditor()->textField().text(), "pw");
    key('A', false, true);
    key('C', false, true);
    EXPECT_EQ(driver.input().scriptedTextInput().clipboardText(), "");
}

TEST_F(TextInputTest, copy_puts_the_selection_on_the_clipboard_and_shift_arrows_select) {
    input->setText("hello");
    driver.tap(150, 120);
    // The caret starts behind the last letter, so two steps left with shift select 3 to 5, the
    // letters lo. Cutting them leaves the caret at 3, where p completes help.
    key(KeyCode::LEFT, true);
    key(KeyCode::LEFT, true);
    EXPECT_EQ(input->selectionBeginIndex(), 3);
    EXPECT_EQ(input->selectionEndIndex(), 5);
    key('C', false, true);
    EXPECT_EQ(driver.input().scriptedTextInput().clipboardText(), "lo");
    key('X', false, true);
    EXPECT_EQ(input->text(), "hel");
    typeEach("p");
    EXPECT_EQ(input->text(), "help");
}

TEST_F(TextInputTest, change_follows_each_different_text_so_a_handler_that_restores_the_text_ends) {
    log.clear();
    input->setText("id-42");
    input->setText("id-42");
    EXPECT_EQ(count("change"), 1) << "setting the same text reports nothing";
    int changes = 0;
    // Typing x sends the first change; the handler's setText differs from the edited text and
    // sends the second from within it. That inner call sets the same text again, which sends
    // nothing and ends the chain.
    input->addEventListener(Event::CHANGE, [&](Event&) {
        ++changes;
        input->setText("id-42");
    });
    driver.tap(150, 120);
    typeEach("x");
    EXPECT_EQ(input->text(), "id-42");
    EXPECT_EQ(changes, 2) << "the edit, then the restore; no loop";
}

TEST_F(TextInputTest, focusing_another_input_or_touching_elsewhere_takes_the_focus_away) {
    auto other = make(300);
    driver.tap(150, 120);
    // The second tap lands on the other input at y 300 to 340. The old focus has to report its
    // loss before the new one reports its gain.
    driver.tap(150, 320);
    EXPECT_EQ(log, (std::vector<std::string>{"focusIn", "focusOut", "focusIn"}));
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(input->hasFocus());
    driver.tap(1000, 1000);
    EXPECT_FALSE(other->hasFocus());
    EXPECT_FALSE(driver.input().scriptedTextInput().isTextInputActive());
    // Focused again first, so that the disposal has a focus to give up.
    other->setFocus(true);
    other->dispose();
    EXPECT_EQ(FocusManager::forStage(driver.stage())->focus(), nullptr) << "a disposed input leaves the focus";
}

TEST_F(TextInputTest, the_prompt_shows_while_empty_and_unfocused) {
    // make supplies a factory for the editor only, so the prompt relies on this static default. It
    // captures the fixture and is therefore cleared at the end of the test.
    TextRenderer::defaultFactory() = [this] {
        auto e = std::make_shared<TextEditor>();
        e->setFonts(fonts);
        return e;
    };
    auto prompted = make(500);
    prompted->setPrompt("E-mail");
    driver.advance(FRAME);
    ASSERT_TRUE(prompted->promptRenderer());
    EXPECT_TRUE(prompted->promptRenderer()->visible());
    // The input has no focus at any time here, so the text alone hides the prompt.
    prompted->setText("a");
    driver.advance(FRAME);
    EXPECT_FALSE(prompted->promptRenderer()->visible());
    TextRenderer::defaultFactory() = nullptr;
}

TEST(TextRestrictTest, ranges_negation_and_escapes_decide_what_is_accepted) {
    // A hyphen between two characters makes a range and is not accepted itself, so 0-9 drops the
    // one in a1b2-3. A caret switches to exclusion: in front it starts from all characters, later
    // it takes some out of those already allowed, as Q from A-Z. A backslash, doubled in C++
    // source, makes the next hyphen or caret an ordinary character.
    struct Row {
        const char* pattern;
        const char32_t* in;
        const char32_t* out;
    } rows[] = {
        {"", U"any 1!", U"any 1!"},
        {"0-9", U"a1b2-3", U"123"},
        {"^0-9", U"a1b2", U"ab"},
        {"A-Z^Q", U"QUIZ", U"UIZ"},
        {"a-z\\-", U"a-b_c", U"a-bc"},
        {"\\^", U"^a", U"^"},
        {"0-9.", U"1.5e", U"1.5"},
    };
    for (const auto& r : rows) EXPECT_EQ(TextRestrict(r.pattern).filter(r.in), r.out) << r.pattern;
}

}  // namespace
}  // namespace lumi::ui
