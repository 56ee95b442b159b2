#pragma once

#include <memory>
#include <string>

namespace lumi {

class Stage;

// What a text field asks of the system while it has the focus: to start and stop text input
// (an on-screen keyboard, an input method; typed text then arrives as "textInput" events), and
// the clipboard. The shell gives each stage one (SDL's, or a scripted one in tests); the UI kit
// finds it by its stage and never calls SDL.
class TextInputSystem {
public:
    virtual ~TextInputSystem() = default;
    virtual void startTextInput() = 0;
    virtual void stopTextInput() = 0;
    virtual bool isTextInputActive() const = 0;
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    // The system of a stage (none when the stage has none).
    static std::shared_ptr<TextInputSystem> forStage(const Stage& stage);
    static void attach(const Stage& stage, std::shared_ptr<TextInputSystem> system);
    static void detach(const Stage& stage);
};

// Text input written by a test, and the clipboard as a plain text in memory.
class ScriptedTextInput : public TextInputSystem {
public:
    void startTextInput() override {
        active_ = true;
        ++starts_;
    }
    void stopTextInput() override {
        active_ = false;
        ++stops_;
    }
    bool isTextInputActive() const override { return active_; }
    std::string clipboardText() const override { return clipboard_; }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    int starts() const { return starts_; }
    int stops() const { return stops_; }

private:
    bool active_ = false;
    int starts_ = 0;
    int stops_ = 0;
    std::string clipboard_;
};

}  // namespace lumi
