#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace lumi::ui {

class Control;

// Gives a control its look (fonts, skins, paddings) when it initialises: a theme installs
// providers per control class, and a control may carry one of its own.
class StyleProvider {
public:
    virtual ~StyleProvider() = default;
    virtual void applyStyles(Control& control) = 0;
};

// A provider made of a function.
class FunctionStyleProvider : public StyleProvider {
public:
    explicit FunctionStyleProvider(std::function<void(Control&)> apply) : apply_(std::move(apply)) {}
    void applyStyles(Control& control) override {
        if (apply_) apply_(control);
    }

private:
    std::function<void(Control&)> apply_;
};

// The class-wide side of a control class's styles: its global provider (set by the theme) and
// the class whose provider it falls back to when it has none itself (none: no fallback). A
// label subclass that should look like a label falls back to the label's class; one that keeps
// no theme styles at all does not.
class StyleClass {
public:
    StyleClass(std::string name, const StyleClass* fallback) : name_(std::move(name)), fallback_(fallback) {}

    const std::string& name() const { return name_; }
    const StyleClass* fallback() const { return fallback_; }
    const std::shared_ptr<StyleProvider>& globalProvider() const { return provider_; }
    void setGlobalProvider(std::shared_ptr<StyleProvider> provider) { provider_ = std::move(provider); }

    // The provider that applies: this class's, else the fallbacks' in turn; none at the end.
    std::shared_ptr<StyleProvider> resolve() const {
        for (const StyleClass* c = this; c; c = c->fallback_)
            if (c->provider_) return c->provider_;
        return nullptr;
    }

private:
    std::string name_;
    const StyleClass* fallback_;
    std::shared_ptr<StyleProvider> provider_;
};

}  // namespace lumi::ui
