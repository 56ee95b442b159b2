#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/TextRestrict.h"

namespace lumi::ui {

// A one-line text field the player types into. A touch gives it the focus ("focusIn"; text
// input starts), a touch elsewhere or on another focusable control takes it ("focusOut"; text
// input stops). While focused and editable: typed text goes in at the caret (replacing the
// selection) as far as `restrict` and `maxChars` allow; backspace and delete remove the
// selection or one character; left and right move the caret (with shift, they extend the
// selection); Ctrl+A selects all; Ctrl+C and Ctrl+X copy (and cut) the selection to the
// clipboard, Ctrl+V pastes; Enter dispatches "enter". A password input shows bullets, copies
// nothing, and its `text` stays the real text.
//
// "change" follows every edit and every set of a different text; setting the text it already
// has dispatches nothing, so a "change" handler that puts a text back ends at once.
//
// The prompt shows while the text is empty and the input has no focus. The background skin
// is stretched to the input (an image skin follows the input's states: "enabled", "focused",
// "disabled"). The editor comes from `textEditorFactory`, else the class-wide default (which
// the application sets with its keyboard flags), else a plain TextEditor. The text is never
// written to any log or report.
class TextInput : public Control {
public:
    static constexpr std::string_view STATE_ENABLED = "enabled";
    static constexpr std::string_view STATE_FOCUSED = "focused";
    static constexpr std::string_view STATE_DISABLED = "disabled";
    static constexpr std::string_view ENTER = "enter";

    TextInput();
    ~TextInput() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt);
    int maxChars() const { return maxChars_; }
    // 0: no limit.
    void setMaxChars(int count);
    const std::string& restrict() const { return restrict_.pattern(); }
    void setRestrict(std::string pattern);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool on);
    bool isEditable() const { return editable_; }
    void setIsEditable(bool on);
    const std::shared_ptr<DisplayObject>& backgroundSkin() const { return background_; }
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
    const std::shared_ptr<FontStylesSet>& fontStyles();
    double paddingTop() const { return paddingTop_; }
    double paddingLeft() const { return paddingLeft_; }
    void setPadding(double v);

    const TextEditor::Factory& textEditorFactory() const { return editorFactory_; }
    void setTextEditorFactory(TextEditor::Factory factory);
    static TextEditor::Factory& defaultTextEditorFactory();
    const std::shared_ptr<TextEditor>& textEditor() const { return editor_; }
    const std::shared_ptr<TextRenderer>& promptRenderer() const { return promptRenderer_; }

    int caretIndex() const { return caret_; }
    int selectionBeginIndex() const { return std::min(anchor_, caret_); }
    int selectionEndIndex() const { return std::max(anchor_, caret_); }
    void selectRange(int begin, int end);
    void selectAll();
    bool hasFocus() const { return focused_; }
    // Gives the input the focus (as a touch would) or takes it away.
    void setFocus(bool on);

    std::string currentState() const override;
    bool isFocusable() const override { return true; }
    void focusedKey(KeyboardEvent& event) override;
    void focusedText(const std::string& utf8) override;
    void dispose() override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    void onFocus(bool in);
    // Replaces the selection with `inserted` (already filtered); false when nothing changed.
    bool replaceSelection(std::u32string inserted);
    void commitEdit(std::u32string text, int caret);
    void moveCaret(int index, bool extend);
    std::u32string chars() const;

    std::string text_;
    std::string prompt_;
    int maxChars_ = 0;
    TextRestrict restrict_;
    bool password_ = false;
    bool editable_ = true;
    bool focused_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    std::shared_ptr<DisplayObject> background_;
    std::shared_ptr<FontStylesSet> fontStyles_;
    double paddingTop_ = 4, paddingRight_ = 4, paddingBottom_ = 4, paddingLeft_ = 4;
    TextEditor::Factory editorFactory_;
    std::shared_ptr<TextEditor> editor_;
    std::shared_ptr<TextRenderer> promptRenderer_;
    std::string shownState_;
};

}  // namespace lumi::ui
