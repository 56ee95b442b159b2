/*
 * Holds the text, caret and selection of a one-line field, turns focus changes, typed text and
 * keys into edits, and shows the result through an editor child. The text is stored as UTF-8, but
 * indices count the decoded characters from chars(). Typing, pasting, cutting and deleting go
 * through replaceSelection() and commitEdit(), which store the result, invalidate and report a
 * change; draw() later pushes the state to the editor. The selection is simply the span between
 * anchor_ and caret_, so equal values mean that nothing is selected.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>

#include "platform/app/TextInputSystem.h"
#include "platform/devicefont/Utf8.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/ImageSkin.h"

namespace lumi::ui {

StyleClass& TextInput::globalStyles() {
    static StyleClass styles("TextInput", nullptr);
    return styles;
}

TextEditor::Factory& TextInput::defaultTextEditorFactory() {
    static TextEditor::Factory factory;
    return factory;
}

TextInput::TextInput() {
    // All listen to the input itself, so they die with it.
    addEventListener(FocusManager::FOCUS_IN, [this](Event&) { onFocus(true); });
    addEventListener(FocusManager::FOCUS_OUT, [this](Event&) { onFocus(false); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
        // Goes through the focus manager, and has an effect only if stagePointer() still returns
        // the stage during this event.
        if (focused_) setFocus(false);
    });
    // Gives onFocus() a starting state to compare with, so that it reports a state change only
    // when the name differs.
    shownState_ = currentState();
}

TextInput::~TextInput() = default;

std::string TextInput::currentState() const {
    // Disabled wins over focused, so an input can hold the focus and still report the disabled
    // state.
    if (!isEnabled()) return std::string(STATE_DISABLED);
    return std::string(focused_ ? STATE_FOCUSED : STATE_ENABLED);
}

std::u32string TextInput::chars() const { return utf8::decodeLossy(text_); }

void TextInput::setText(std::string text) {
    if (refusesWrites() || text == text_) return;
    text_ = std::move(text);
    const int n = static_cast<int>(chars().size());
    // A new text puts the caret at its end and drops the selection, before listeners run. Neither
    // maxChars_ nor restrict_ is applied here; they limit typed and pasted text.
    caret_ = anchor_ = n;
    invalidate(Invalidation::DATA);
    dispatchEventWith(Event::CHANGE);
}

void TextInput::setPrompt(std::string prompt) {
    if (refusesWrites() || prompt == prompt_) return;
    prompt_ = std::move(prompt);
    invalidate(Invalidation::DATA);
}

void TextInput::setMaxChars(int count) {
    if (refusesWrites()) return;
    // A negative count becomes 0, meaning no limit. Text that is already longer is not cut.
    maxChars_ = std::max(0, count);
}

void TextInput::setRestrict(std::string pattern) {
    if (refusesWrites()) return;
    restrict_ = TextRestrict(pattern);
}

void TextInput::setDisplayAsPassword(bool on) {
    if (refusesWrites() || on == password_) return;
    password_ = on;
    invalidate(Invalidation::STYLES);
}

void TextInput::setIsEditable(bool on) {
    if (refusesWrites() || on == editable_) return;
    editable_ = on;
    invalidate(Invalidation::STATE);
}

void TextInput::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (refusesWrites() || skin == background_) return;
    // The old skin may have been given another parent since, and is then left there.
    if (background_ && background_->parentPointer() == this) removeChild(background_);
    background_ = std::move(skin);
    if (background_) {
        // Index 0 keeps the skin behind the editor and the prompt.
        addChildAt(background_, 0);
        if (auto image = std::dynamic_pointer_cast<ImageSkin>(background_)) {
            image->setStateContext(std::static_pointer_cast<Control>(sharedFromThis()));
        }
    }
    invalidate(Invalidation::SKIN);
}

const std::shared_ptr<FontStylesSet>& TextInput::fontStyles() {
    if (!fontStyles_) {
        fontStyles_ = std::make_shared<FontStylesSet>();
        // draw() may already have given these children a null set, so the set created on first
        // request is handed to them now.
        if (editor_) editor_->setFontStyles(fontStyles_);
        if (promptRenderer_) promptRenderer_->setFontStyles(fontStyles_);
    }
    return fontStyles_;
}

void TextInput::setPadding(double v) {
    if (refusesWrites()) return;
    paddingTop_ = paddingRight_ = paddingBottom_ = paddingLeft_ = v;
    invalidate(Invalidation::STYLES);
}

void TextInput::setTextEditorFactory(TextEditor::Factory factory) {
    if (refusesWrites()) return;
    editorFactory_ = std::move(factory);
    if (editor_) {
        // The next draw() builds a replacement and pushes text, caret and selection to it, since
        // the input and not the editor owns them.
        editor_->removeFromParent(Dispose::Yes);
        editor_.reset();
    }
    invalidate(Invalidation::STYLES);
}

void TextInput::selectRange(int begin, int end) {
    const int n = static_cast<int>(chars().size());
    // The order of the arguments is kept: selectRange(5, 2) selects 2 to 5 with the caret at 2, so
    // a later shift+arrow moves the lower end.
    anchor_ = std::clamp(begin, 0, n);
    caret_ = std::clamp(end, 0, n);
    invalidate(Invalidation::SELECTED);
}

void TextInput::selectAll() { selectRange(0, static_cast<int>(chars().size())); }

void TextInput::setFocus(bool on) {
    if (refusesWrites()) return;
    Stage* stage = stagePointer();
    if (!stage) return;
    auto manager = FocusManager::forStage(*stage);
    if (on) {
        manager->setFocus(std::static_pointer_cast<Control>(sharedFromThis()));
    } else if (manager->focus().get() == this) {
        // Gives the focus up only if this input holds it, so that another control does not lose
        // its own. focused_ itself changes in onFocus(), when the manager's event arrives.
        manager->setFocus(nullptr);
    }
}

void TextInput::onFocus(bool in) {
    // A repeated event ends here, so text input is not started or stopped twice.
    if (in == focused_) return;
    focused_ = in;
    if (Stage* stage = stagePointer()) {
        if (auto system = TextInputSystem::forStage(*stage)) {
            // An input that is not editable can take the focus but starts no text input. Losing
            // the focus stops it in either case, as editable_ may have changed in between.
            if (in && editable_) {
                system->startTextInput();
            } else if (!in) {
                system->stopTextInput();
            }
        }
    }
    if (in) caret_ = anchor_ = static_cast<int>(chars().size());
    invalidate(Invalidation::STATE);
    // While the input is disabled the state name stays the same, so a focus change dispatches
    // nothing.
    if (currentState() != shownState_) {
        shownState_ = currentState();
        dispatchStateChange();
    }
}

void TextInput::commitEdit(std::u32string text, int caret) {
    std::string encoded = utf8::encode(text);
    // The caret is updated even if the text stays equal. Typing "a" over a selected "a" collapses
    // the selection and needs a redraw of it, but reports no change.
    caret_ = anchor_ = caret;
    if (encoded == text_) {
        invalidate(Invalidation::SELECTED);
        return;
    }
    text_ = std::move(encoded);
    invalidate(Invalidation::DATA);
    dispatchEventWith(Event::CHANGE);
}

bool TextInput::replaceSelection(std::u32string inserted) {
    std::u32string current = chars();
    const int n = static_cast<int>(current.size());
    const int begin = std::clamp(selectionBeginIndex(), 0, n), end = std::clamp(selectionEndIndex(), 0, n);
    if (maxChars_ > 0) {
        // Room counts the selected characters as already gone. With a limit of 5 and "ell"
        // selected in "hello", room is 5 - (5 - 3) = 3, so pasting "abcd" inserts "abc", giving
        // "habco" with the caret at 4. If the text already exceeds the limit, room can be
        // negative; nothing is inserted then, but the selection is still removed.
        const int room = maxChars_ - (n - (end - begin));
        if (room < static_cast<int>(inserted.size())) inserted.resize(static_cast<std::size_t>(std::max(0, room)));
    }
    if (inserted.empty() && begin == end) return false;
    current.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), inserted);
    commitEdit(std::move(current), begin + static_cast<int>(inserted.size()));
    return true;
}

void TextInput::moveCaret(int index, bool extend) {
    const int n = static_cast<int>(chars().size());
    caret_ = std::clamp(index, 0, n);
    // Leaving the anchor in place is what extends the selection; moving it along collapses the
    // selection.
    if (!extend) anchor_ = caret_;
    invalidate(Invalidation::SELECTED);
}

void TextInput::focusedText(const std::string& utf8) {
    if (!editable_ || !isEnabled() || refusesWrites()) return;
    // The filter and the line-break removal come before the length limit in replaceSelection(), so
    // rejected characters use up no room.
    std::u32string typed = restrict_.filter(utf8::decodeLossy(utf8));
    // Line breaks have no place on one line.
    std::erase_if(typed, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    replaceSelection(std::move(typed));
}

void TextInput::focusedKey(KeyboardEvent& e) {
    if (!isEnabled() || refusesWrites()) return;
    const int begin = selectionBeginIndex(), end = selectionEndIndex();
    const bool selection = end > begin;
    auto system = stagePointer() ? TextInputSystem::forStage(*stagePointer()) : nullptr;
    // Each path of this branch returns, so Ctrl with an arrow or a delete key does nothing here.
    if (e.ctrlKey()) {
        switch (e.keyCode()) {
            case 'A': selectAll(); return;
            case 'C':
            case 'X':
                // Leaves before the cut as well, so Ctrl+X on a password input, or without a text
                // input system, does not delete what it could not copy.
                if (!selection || password_ || !system) return;
                system->setClipboardText(utf8::encode(chars().substr(begin, end - begin)));
                if (e.keyCode() == 'X' && editable_) replaceSelection({});
                return;
            case 'V':
                if (editable_ && system) {
                    std::u32string pasted = restrict_.filter(utf8::decodeLossy(system->clipboardText()));
                    std::erase_if(pasted, [](char32_t c) { return c == U'\n' || c == U'\r'; });
                    replaceSelection(std::move(pasted));
                }
                return;
            default: return;
        }
    }
    switch (e.keyCode()) {
        case KeyCode::ENTER: dispatchEventWith(ENTER); return;
        // Without shift, an arrow collapses a selection to its edge instead of stepping: with 2 to
        // 5 selected, left goes to 2 and right to 5. Otherwise the caret moves by one, and
        // moveCaret() clamps it at the ends.
        case KeyCode::LEFT: moveCaret(!e.shiftKey() && selection ? begin : caret_ - 1, e.shiftKey()); return;
        case KeyCode::RIGHT: moveCaret(!e.shiftKey() && selection ? end : caret_ + 1, e.shiftKey()); return;
        case KeyCode::BACKSPACE:
            if (!editable_) return;
            // Selects the character before the caret, then deletes it as a selection. In "abc"
            // with the caret at 2 the anchor becomes 1, leaving "ac" and the caret at 1. At index
            // 0 nothing is selected and replaceSelection() returns without a change.
            if (!selection && caret_ > 0) anchor_ = caret_ - 1;
            replaceSelection({});
            return;
        case KeyCode::DELETE:
            if (!editable_) return;
            // Here the caret moves forward and the anchor stays, so the edit ends where it began.
            // At the end of the text both remain equal and nothing is deleted.
            if (!selection) caret_ = std::min(static_cast<int>(chars().size()), caret_ + 1);
            replaceSelection({});
            return;
        default: return;
    }
}

void TextInput::draw() {
    if (!editor_) {
        // The children are created at the first draw, so textEditor() is null until then. A
        // factory that returns null is covered by the plain editor below.
        const TextEditor::Factory& factory = editorFactory_ ? editorFactory_ : defaultTextEditorFactory();
        editor_ = factory ? factory() : nullptr;
        if (!editor_) editor_ = std::make_shared<TextEditor>();
        editor_->setStateContext(std::static_pointer_cast<Control>(sharedFromThis()));
        editor_->setFontStyles(fontStyles_);
        addChild(editor_);
    }
    if (!promptRenderer_ && TextRenderer::defaultFactory()) {
        promptRenderer_ = TextRenderer::defaultFactory()();
        if (promptRenderer_) {
            promptRenderer_->setStateContext(std::static_pointer_cast<Control>(sharedFromThis()));
            promptRenderer_->setFontStyles(fontStyles_);
            addChild(promptRenderer_);
        }
    }
    editor_->setDisplayAsPassword(password_);
    editor_->setText(text_);
    // A focused input that is not editable shows its selection but no caret.
    editor_->showCaret(caret_, focused_ && editable_);
    editor_->showSelection(selectionBeginIndex(), selectionEndIndex());
    if (promptRenderer_) {
        promptRenderer_->setText(prompt_);
        promptRenderer_->setVisible(text_.empty() && !focused_ && !prompt_.empty());
    }
    const Point textSize = editor_->measureText();
    double promptH = 0;
    if (promptRenderer_) promptH = promptRenderer_->measureText().y;
    // At least 100 points are kept for the text, so with the default padding a short text gives a
    // width of 100 + 4 + 4 = 108. The taller of text and prompt sets the height, so it does not
    // jump when the prompt hides.
    saveMeasurements(std::max(textSize.x, 100.0) + paddingLeft_ + paddingRight_,
                     std::max(textSize.y, promptH) + paddingTop_ + paddingBottom_);
    editor_->setPosition(paddingLeft_, paddingTop_);
    // Uses the width in force after saveMeasurements(); the lower bound covers padding wider than
    // the input.
    editor_->setWidth(std::max(0.0, actualWidth() - paddingLeft_ - paddingRight_));
    editor_->validate();
    if (promptRenderer_) {
        promptRenderer_->setPosition(paddingLeft_, paddingTop_);
        promptRenderer_->validate();
    }
    if (background_) {
        background_->setPosition(0, 0);
        background_->setWidth(actualWidth());
        background_->setHeight(actualHeight());
    }
}

void TextInput::dispose() {
    if (isDisposed()) return;
    // Stops text input before the base disposal, while the stage can still be looked up. Clearing
    // focused_ makes a later focus-out or removal event a no-op.
    if (focused_) {
        if (Stage* stage = stagePointer())
            if (auto system = TextInputSystem::forStage(*stage)) system->stopTextInput();
        focused_ = false;
    }
    Control::dispose();
    editor_.reset();
    promptRenderer_.reset();
    background_.reset();
}

}  // namespace lumi::ui
