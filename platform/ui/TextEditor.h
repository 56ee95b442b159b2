#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TextFieldTextRenderer.h"

namespace lumi {
class Quad;
}

namespace lumi::ui {

// What a text input edits with: a text-field renderer on one line that also shows the caret
// and the selection. The editor's flags for on-screen keyboards, sentence capitalisation and
// auto-correction, are kept for the platforms that have such keyboards; a desktop keyboard has
// neither, so they change nothing here.
class TextEditor : public TextFieldTextRenderer {
public:
    using Factory = std::function<std::shared_ptr<TextEditor>()>;

    TextEditor();

    bool sentenceCapitalisation() const { return sentenceCapitalisation_; }
    void setSentenceCapitalisation(bool on) { sentenceCapitalisation_ = on; }
    bool autoCorrection() const { return autoCorrection_; }
    void setAutoCorrection(bool on) { autoCorrection_ = on; }

    // The caret before a character index (shown only while `visible`), and the selected range.
    void showCaret(int index, bool visible);
    void showSelection(int begin, int end);
    int caretIndex() const { return caret_; }
    bool caretVisible() const { return caretVisible_; }
    // The character index nearest an x of the editor.
    int indexAtX(double x);

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;

private:
    bool sentenceCapitalisation_ = false;
    bool autoCorrection_ = false;
    int caret_ = 0;
    bool caretVisible_ = false;
    int selectionBegin_ = 0;
    int selectionEnd_ = 0;
    std::shared_ptr<Quad> caretQuad_;
    std::shared_ptr<Quad> selectionQuad_;
};

}  // namespace lumi::ui
