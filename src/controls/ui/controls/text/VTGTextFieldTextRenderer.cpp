/*
 * Pushes the renderer's settings and text into a native text field, then shrinks the font until
 * the text fits the space it is given. The commit step also decides whether the font counts as
 * condensed and leaves that in `condensed_`, which the measuring step reads each time it applies a
 * smaller size, so commit has to run first. Filters arrive either as a plain list or as entries
 * that may turn into gradient layers, and both setters keep `layers_` and `filterList_` in step.
 */
#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"

#include <algorithm>
#include <cmath>

#include "controls/ui/controls/support/Gradient.h"
#include "core/error/ErrorReporting.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/value/Object.h"

namespace lumi {

VTGTextFieldTextRenderer::VTGTextFieldTextRenderer() = default;
VTGTextFieldTextRenderer::~VTGTextFieldTextRenderer() = default;

// Built on the first call and then shared, so a change made through the returned pointer shows for
// every holder.
const std::shared_ptr<GlowFilter>& VTGTextFieldTextRenderer::invisibleGlow() {
    static const std::shared_ptr<GlowFilter> glow = [] {
        GlowFilter::Settings s;
        s.color = 0;
        s.alpha = 0;
        s.blurX = 0;
        s.blurY = 0;
        s.strength = 0;
        return std::make_shared<GlowFilter>(s);
    }();
    return glow;
}

void VTGTextFieldTextRenderer::setNativeFilterList(std::vector<FilterGradientFilter::Entry> entries) {
    if (refusesWrites()) return;
    layers_ = FilterGradientFilter::fromFilterList(entries);
    std::vector<std::shared_ptr<BitmapFilter>> plain;
    // Once there are gradient layers the base class gets an empty list, so the same filters are
    // not applied a second time as plain ones.
    if (layers_.empty())
        for (const auto& e : entries) plain.push_back(e.filter);
    filterList_ = std::move(entries);
    // The qualified call matters: the override in this class would clear `layers_` and rebuild
    // `filterList_` without its gradients.
    TextFieldTextRenderer::setNativeFilters(std::move(plain));
}

void VTGTextFieldTextRenderer::setNativeFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    if (refusesWrites()) return;
    layers_.clear();
    filterList_.clear();
    for (const auto& f : filters) filterList_.push_back({f, nullptr, {}});
    TextFieldTextRenderer::setNativeFilters(std::move(filters));
}

void VTGTextFieldTextRenderer::setSmoothing(std::string smoothing) {
    if (refusesWrites() || smoothing == smoothing_) return;
    smoothing_ = std::move(smoothing);
    invalidate(ui::Invalidation::DATA);
}

void VTGTextFieldTextRenderer::setMinSize(double size) {
    if (refusesWrites() || size == minSize_) return;
    minSize_ = size;
    invalidate(ui::Invalidation::DATA);
}

bool VTGTextFieldTextRenderer::hasFormat() const { return textFormat().has_value() || fontStyles() != nullptr; }

void VTGTextFieldTextRenderer::commit() {
    NativeTextField& f = *field_;
    const bool styles = isInvalid(ui::Invalidation::STYLES);
    if (styles) {
        f.setAntiAliasType(antiAliasType());
        f.setBackground(background());
        f.setBackgroundColor(backgroundColor());
        f.setBorder(border());
        f.setBorderColor(borderColor());
        f.setCondenseWhite(condenseWhite());
        f.setDisplayAsPassword(displayAsPassword());
        f.setGridFitType(gridFitType());
        f.setSharpness(sharpness());
        f.setThickness(thickness());
    }
    // A style change falls through to the text as well, because the format set below depends on
    // it.
    if (!styles && !isInvalid(ui::Invalidation::DATA)) return;
    f.setWordWrap(wordWrap());
    f.setEmbedFonts(embedFonts());
    f.setMultiline(true);
    CharFormat format = currentFormat();
    // Worked out for each format, so that a plain font after a condensed one is not spaced.
    condensed_ = !embedFonts() && DeviceFonts::isCondensed(format.font);
    // Replaces whatever letter spacing the format asked for.
    if (condensed_) format.letterSpacing = format.size / FAKE_CONDENSED_RATIO;
    f.setDefaultTextFormat(format);
    f.setStyleSheet(styleSheet());
    if (isHTML()) {
        f.setHtmlText(text());
    } else {
        f.setText(text());
    }
}

// Sets only the size and, for a condensed font, the spacing. The spacing comes from the unshrunk
// size, so it stays the same through all passes.
void VTGTextFieldTextRenderer::applySize(double size, double unshrunkSize) {
    NativeTextFormat shrunk;
    shrunk.size = std::max(size, minSize_);
    if (condensed_) shrunk.letterSpacing = unshrunkSize / FAKE_CONDENSED_RATIO;
    field_->setTextFormat(shrunk);
}

Point VTGTextFieldTextRenderer::measure() {
    NativeTextField& f = *field_;
    shrinkPasses_ = 0;
    const Point fitted = fitField();
    double w = fitted.x, h = fitted.y;
    if (w > 1 && h > 1 && hasFormat()) {
        const double size = currentFormat().size;
        if (!wordWrap()) {
            if (f.boxWidth() > w && size > minSize_) {
                double s = size;
                do {
                    // Scales by the overshoot, with 2 more in the divisor per earlier pass so that
                    // later passes shrink harder. With w 100, size 20 and a box 125 wide, the
                    // first pass gives 16; if the box is then 104, the second gives 16 * 100 /
                    // 106, about 15.1.
                    s = s * w / (f.boxWidth() + 2 * shrinkPasses_);
                    applySize(s, size);
                    ++shrinkPasses_;
                } while (s > minSize_ && f.boxWidth() > w && shrinkPasses_ < MAX_SHRINK_PASSES);
            }
            h = f.boxHeight();
        } else {
            // The width goes in before any height is read, since wrapping depends on it.
            f.setWidth(w);
            if (hasExplicitHeight()) {
                if (f.boxHeight() > h && size > minSize_) {
                    double s = size;
                    // The factors 0.95, 0.90 ... 0.30, counted so that no rounding adds a pass.
                    do {
                        // The factors compound: 40 becomes 38, then 34.2, then 29.07.
                        s *= static_cast<double>(19 - shrinkPasses_) / 20;
                        applySize(s, size);
                        ++shrinkPasses_;
                    } while (shrinkPasses_ < MAX_WRAPPED_SHRINK_PASSES && s > minSize_ && f.boxHeight() > h);
                    w = f.boxWidth();
                }
            } else {
                // The inner max keeps the upper bound from falling below the lower, which
                // std::clamp does not allow; a minimum of 50 with a maximum of 30 gives 50.
                h = std::clamp(f.boxHeight(), minHeight(), std::max(minHeight(), maxHeight()));
            }
        }
    }
    fixField({w, h});
    return {w, h};
}

void VTGTextFieldTextRenderer::reportOnce(bool& reported, const std::string& name, const std::string& message) {
    if (reported) return;
    // The flag is the caller's, one per kind of message, and is set before reporting so a nested
    // call stays silent.
    reported = true;
    auto details = Object::make();
    details->set("element", "VTGTextFieldTextRenderer");
    ErrorReporting::current().reportClientError(name, message, std::nullopt, std::nullopt, Value(details));
}

}  // namespace lumi
