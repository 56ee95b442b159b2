/*
 * Adds a caret and a selection highlight, two untouchable quads, over the text snapshot that the
 * base class draws. The setters store character indices and flag SELECTED; draw() later turns the
 * indices into x positions by asking the native field, so that field must already hold the current
 * text.
 */
#include "platform/ui/TextEditor.h"

#include <algorithm>

#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Quad.h"

namespace lumi::ui {

StyleClass& TextEditor::globalStyles() {
    static StyleClass styles("TextEditor", &TextFieldTextRenderer::globalStyles());
    return styles;
}

TextEditor::TextEditor()
    : caretQuad_(std::make_shared<Quad>(1, 1, 0x000000)), selectionQuad_(std::make_shared<Quad>(1, 1, 0x3399FF)) {
    caretQuad_->setTouchable(false);
    selectionQuad_->setTouchable(false);
    selectionQuad_->setAlpha(0.4);
}

void TextEditor::showCaret(int index, bool visible) {
    if (refusesWrites() || (index == caret_ && visible == caretVisible_)) return;
    caret_ = index;
    caretVisible_ = visible;
    invalidate(Invalidation::SELECTED);
}

void TextEditor::showSelection(int begin, int end) {
    if (refusesWrites()) return;
    if (begin > end) std::swap(begin, end);
    if (begin == selectionBegin_ && end == selectionEnd_) return;
    selectionBegin_ = begin;
    selectionEnd_ = end;
    invalidate(Invalidation::SELECTED);
}

int TextEditor::indexAtX(double x) {
    // Brings the field up to date first, or the index could belong to the previous text or format.
    validate();
    return field_->charIndexAtX(x);
}

void TextEditor::draw() {
    // SELECTED is missing from this test on purpose of cost: a caret or selection move alone skips
    // the base draw and its texture upload, and only the quads below change.
    if (isInvalid(Invalidation::DATA) || isInvalid(Invalidation::STYLES) || isInvalid(Invalidation::STATE) ||
        isInvalid(Invalidation::SIZE))
        TextFieldTextRenderer::draw();
    const double top = NativeTextField::GUTTER;
    const double lineHeight = std::max(1.0, field_->textHeight());
    caretQuad_->setColor(currentFormat().color);
    caretQuad_->setSize(1, lineHeight);
    caretQuad_->setPosition(field_->caretX(caret_), top);
    caretQuad_->setVisible(caretVisible_);
    if (caretQuad_->parentPointer() != this) addChild(caretQuad_);
    const double from = field_->caretX(selectionBegin_), to = field_->caretX(selectionEnd_);
    selectionQuad_->setSize(std::max(0.0, to - from), lineHeight);
    selectionQuad_->setPosition(from, top);
    selectionQuad_->setVisible(selectionEnd_ > selectionBegin_);
    if (selectionQuad_->parentPointer() != this) addChild(selectionQuad_);
    // The caret is moved to the end last, so it stays above the selection, and both stay above any
    // snapshot tiles the base draw has just added.
    setChildIndex(selectionQuad_, numChildren() - 1);
    setChildIndex(caretQuad_, numChildren() - 1);
}

}  // namespace lumi::ui
