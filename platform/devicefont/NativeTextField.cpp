/*
 * Keeps characters with an index each into a table of styles, lays them out in lines of equally
 * styled runs, and paints those runs through the fonts into pixels. Changes to text, style or size
 * mark the layout stale, and layout() rebuilds it when a measurement, a caret position or a
 * drawing needs it. Layout works at scale 1; drawing multiplies its positions by the matrix scale
 * and renders the glyphs at the scaled size. On screen a cached texture is drawn, while drawing
 * into a bitmap goes straight to its pixels, or through a separate buffer when there are filters
 * or a clip.
 */
#include "platform/devicefont/NativeTextField.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/HtmlText.h"
#include "platform/devicefont/Utf8.h"
#include "platform/display/Painter.h"
#include "platform/graphics/BitmapData.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/graphics/FilterChain.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// Rounds the scaled size to whole pixels: 12 at scale 1.3 is 15.6 and becomes 16. The clamp keeps
// the conversion to int in range. Colour, letter spacing and leading are not part of a face, so
// callers apply them themselves.
DeviceFonts::Face faceOf(const CharFormat& f, double scale) {
    DeviceFonts::Face face;
    face.font = f.font;
    face.pixelSize = std::max(1, static_cast<int>(std::lround(std::clamp(f.size * scale, 1.0, 4096.0))));
    face.bold = f.bold;
    face.italic = f.italic;
    face.underline = f.underline;
    face.kerning = f.kerning;
    return face;
}

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

// Blends one source pixel (colour 0xRRGGBB, alpha 0..1) into straight-alpha BGRA pixels.
void blendPixel(PixelBuffer& px, int x, int y, uint32_t rgb, double a, BlendMode mode) {
    if (x < 0 || y < 0 || x >= px.width() || y >= px.height() || a <= 0) return;
    uint8_t* p = px.bytes().data() + static_cast<std::size_t>(y) * px.stride() + static_cast<std::size_t>(x) * 4;
    const double sr = (rgb >> 16) & 0xFF, sg = (rgb >> 8) & 0xFF, sb = rgb & 0xFF;
    const double db = p[0], dg = p[1], dr = p[2], da = p[3] / 255.0;
    double r, g, b, oa;
    // Bytes lie in the order blue, green, red, alpha, and the colours are not multiplied by alpha.
    switch (mode) {
        case BlendMode::None:
            r = sr, g = sg, b = sb, oa = a;
            break;
        case BlendMode::Add:
            // The source colour is weighted by its alpha and the sums are capped: 200 plus 100 at
            // alpha 1 gives 255.
            oa = std::min(1.0, da + a);
            r = std::min(255.0, dr + sr * a), g = std::min(255.0, dg + sg * a), b = std::min(255.0, db + sb * a);
            break;
        case BlendMode::Multiply:
            oa = a + da * (1 - a);
            r = dr * (1 - a) + dr * sr / 255 * a, g = dg * (1 - a) + dg * sg / 255 * a, b = db * (1 - a) + db * sb / 255 * a;
            // A fully transparent pixel has no colour worth multiplying, so the source colour
            // stands; otherwise text on a cleared buffer would come out black.
            if (da <= 0) r = sr, g = sg, b = sb;
            break;
        // Dividing by the resulting alpha gives a straight colour again. Red at alpha 0.5 over
        // opaque blue has a result alpha of 1, red 255 * 0.5 = 127.5 and blue the same, both
        // stored as 128.
        default: {  // Normal, Auto
            oa = a + da * (1 - a);
            if (oa <= 0) return;
            r = (sr * a + dr * da * (1 - a)) / oa;
            g = (sg * a + dg * da * (1 - a)) / oa;
            b = (sb * a + db * da * (1 - a)) / oa;
        }
    }
    p[0] = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0, 255.0)));
    p[1] = static_cast<uint8_t>(std::lround(std::clamp(g, 0.0, 255.0)));
    p[2] = static_cast<uint8_t>(std::lround(std::clamp(r, 0.0, 255.0)));
    p[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0, 1.0) * 255));
}

// Rounds outwards, so a partly covered pixel is painted at full strength: x = 1.5 with w = 2 fills
// columns 1, 2 and 3. The loops are cut to the buffer first, so a huge rectangle costs no more
// than the buffer's own pixels.
void fillRect(PixelBuffer& px, double x, double y, double w, double h, uint32_t rgb, double a, BlendMode mode) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    for (int yy = std::max(0, y0); yy < std::min(px.height(), y1); ++yy)
        for (int xx = std::max(0, x0); xx < std::min(px.width(), x1); ++xx) blendPixel(px, xx, yy, rgb, a, mode);
}

// A coverage picture (white, alpha) in a colour at a pixel position.
void drawCoverage(PixelBuffer& px, const PixelBuffer& coverage, int left, int top, uint32_t rgb, double alpha, BlendMode mode) {
    for (int y = 0; y < coverage.height(); ++y) {
        const uint8_t* row = coverage.bytes().data() + static_cast<std::size_t>(y) * coverage.stride();
        for (int x = 0; x < coverage.width(); ++x) {
            const uint8_t a = row[x * 4 + 3];
            if (a) blendPixel(px, left + x, top + y, rgb, alpha * a / 255.0, mode);
        }
    }
}

}  // namespace

NativeTextField::NativeTextField(std::shared_ptr<DeviceFonts> fonts)
    : fonts_(fonts ? std::move(fonts) : DeviceFonts::shared()) {
    // Index 0 of the style table is the initial default style.
    formats_.push_back(default_);
}

NativeTextField::~NativeTextField() = default;

// Two flags, because they are cleared apart: layout() clears the first and render() the second.
// Measuring a field must not make render() believe that its picture is current.
void NativeTextField::changed() {
    dirty_ = true;
    pictureDirty_ = true;
}

// Entries are appended and not moved here, so stored indices stay valid. Equal styles share one
// index, which lets the layout find the end of a run by comparing integers.
int NativeTextField::intern(const CharFormat& f) {
    for (std::size_t i = 0; i < formats_.size(); ++i)
        if (formats_[i] == f) return static_cast<int>(i);
    formats_.push_back(f);
    return static_cast<int>(formats_.size() - 1);
}

std::string NativeTextField::text() const { return utf8::encode(chars_); }

void NativeTextField::setText(std::string_view text) {
    if (isDisposed()) return;
    chars_ = utf8::decodeLossy(text);
    // Without this, a later setCondenseWhite() would parse the old markup and replace the plain
    // text.
    html_.clear();
    const int f = intern(default_);
    charFormats_.assign(chars_.size(), f);
    changed();
}

void NativeTextField::setHtmlText(std::string_view html) {
    if (isDisposed()) return;
    auto parsed = HtmlText::parse(html, default_, condenseWhite_, multiline_);
    chars_ = std::move(parsed.chars);
    charFormats_.clear();
    charFormats_.reserve(parsed.formats.size());
    for (const auto& f : parsed.formats) charFormats_.push_back(intern(f));
    html_ = std::string(html);
    changed();
}

// Characters already set keep their styles. The default serves later text, indices outside the
// text and the height of an empty field, which is why the layout is marked stale.
void NativeTextField::setDefaultTextFormat(CharFormat format) {
    if (isDisposed()) return;
    format.color &= 0xFFFFFF;
    default_ = std::move(format);
    changed();
}

// The range is [begin, end). A negative begin means 0, and an end that is negative or past the
// text means the text's end, so a begin beyond the text changes nothing. The given format is
// applied on top of each character's own style, so differences within the range can survive.
void NativeTextField::setTextFormat(const NativeTextFormat& format, int begin, int end) {
    if (isDisposed()) return;
    const int n = static_cast<int>(chars_.size());
    if (begin < 0) begin = 0;
    if (end < 0 || end > n) end = n;
    for (int i = begin; i < end; ++i) charFormats_[i] = intern(format.appliedTo(formats_[charFormats_[i]]));
    changed();
}

CharFormat NativeTextField::getTextFormat(int index) const {
    if (index < 0 || index >= static_cast<int>(charFormats_.size())) return default_;
    return formats_[charFormats_[index]];
}

void NativeTextField::setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    std::erase(filters, nullptr);
    filters_ = std::move(filters);
    // One chain serves both ways of drawing: the display object gets it through setFilter(), and
    // drawing into a bitmap applies it to separate pixels. The cached picture holds no filter
    // result, so it is not marked stale.
    chain_ = filters_.empty() ? nullptr : std::make_shared<FilterChain>(filters_);
    setFilter(chain_);
}

void NativeTextField::setColor(uint32_t rgb) {
    if (isDisposed()) return;
    NativeTextFormat recolour;
    recolour.color = rgb;
    // The default changes too, so text set later has the new colour.
    default_.color = rgb & 0xFFFFFF;
    setTextFormat(recolour);
}

void NativeTextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    changed();
}
void NativeTextField::setWordWrap(bool on) {
    wordWrap_ = on;
    changed();
}
void NativeTextField::setMultiline(bool on) {
    multiline_ = on;
    changed();
}
void NativeTextField::setDisplayAsPassword(bool on) {
    password_ = on;
    changed();
}
void NativeTextField::setCondenseWhite(bool on) {
    condenseWhite_ = on;
    // The white space is lost once condensed, so the kept markup is parsed again. That rebuilds
    // the style of each character from the markup and the default, replacing what setTextFormat()
    // did since. A copy is passed because setHtmlText() assigns html_ itself.
    if (!html_.empty()) setHtmlText(std::string(html_));
    changed();
}
void NativeTextField::setBackground(bool on) {
    background_ = on;
    // Background and border take no part in the layout, so only the picture is stale.
    pictureDirty_ = true;
}
void NativeTextField::setBackgroundColor(uint32_t rgb) {
    backgroundColor_ = rgb & 0xFFFFFF;
    pictureDirty_ = true;
}
void NativeTextField::setBorder(bool on) {
    border_ = on;
    pictureDirty_ = true;
}
void NativeTextField::setBorderColor(uint32_t rgb) {
    borderColor_ = rgb & 0xFFFFFF;
    pictureDirty_ = true;
}

void NativeTextField::setWidth(double value) {
    if (!std::isfinite(value) || value < 0 || value == width_) return;
    width_ = value;
    changed();
}

void NativeTextField::setHeight(double value) {
    if (!std::isfinite(value) || value < 0 || value == height_) return;
    height_ = value;
    changed();
}

// With automatic size the box follows the text, gutters included. When words wrap, the set width
// is what the lines are broken to, so it stays and only the height follows.
double NativeTextField::boxWidth() const {
    if (autoSize_ == AutoSize::Left && !wordWrap_) return textWidth() + 2 * GUTTER;
    return width_;
}

double NativeTextField::boxHeight() const {
    if (autoSize_ == AutoSize::Left) return textHeight() + 2 * GUTTER;
    return height_;
}

// Replaces one character by one bullet, so an index means the same in shown_, chars_ and
// charFormats_. Breaks are kept, so the lines stay as they are.
std::u32string NativeTextField::shown() const {
    if (!password_) return chars_;
    std::u32string out;
    out.reserve(chars_.size());
    for (char32_t c : chars_) out.push_back(isBreak(c) ? c : U'\u2022');
    return out;
}

// Without letter spacing the run is measured whole, shaped and kerned. With it, characters are
// measured singly and the spacing follows each one, the last included: three characters at spacing
// 2 gain 6. Drawing advances the same way, and the two must stay in step.
double NativeTextField::runWidth(const std::u32string& text, std::size_t begin, std::size_t end, int format) const {
    if (end <= begin) return 0;
    const CharFormat& f = formats_[format];
    const auto face = faceOf(f, 1);
    if (f.letterSpacing == 0) return fonts_->measure(face, utf8::encode(std::u32string_view(text).substr(begin, end - begin)));
    double w = 0;
    for (std::size_t i = begin; i < end; ++i) w += fonts_->measure(face, utf8::encode(text[i])) + f.letterSpacing;
    return w;
}

// Sums the runs of equal style, so there is no kerning across a change of style. Reads shown_,
// which layout() therefore fills before it measures.
double NativeTextField::measureRange(std::size_t begin, std::size_t end) const {
    double w = 0;
    std::size_t i = begin;
    while (i < end) {
        std::size_t j = i + 1;
        while (j < end && charFormats_[j] == charFormats_[i]) ++j;
        w += runWidth(shown_, i, j, charFormats_[i]);
        i = j;
    }
    return w;
}

void NativeTextField::layoutLine(std::size_t begin, std::size_t end, double y, Line& line) const {
    line.begin = begin;
    line.end = end;
    line.y = y;
    line.ascent = line.descent = 0;
    line.runs.clear();
    // Blanks at the end of a line get no width, so centred and right-aligned lines are placed by
    // their visible text.
    std::size_t visibleEnd = end;
    while (visibleEnd > begin && isBlank(shown_[visibleEnd - 1])) --visibleEnd;
    double x = 0;
    std::size_t i = begin;
    while (i < end) {
        std::size_t j = i + 1;
        while (j < end && charFormats_[j] == charFormats_[i]) ++j;
        // Cuts the measured part at the last visible character. For "ab" and two blanks in one
        // run, min(4, max(0, 2)) measures up to 2; a run starting at 3 gives min(4, max(3, 2)) =
        // 3, an empty range of width 0. The run itself still reaches to j.
        const double w = runWidth(shown_, i, std::min(j, std::max(i, visibleEnd)), charFormats_[i]);
        line.runs.push_back({i, j, charFormats_[i], x, w});
        x += w;
        const auto m = fonts_->metrics(faceOf(formats_[charFormats_[i]], 1));
        // The tallest ascent sets the line's baseline, on which runs of different sizes all stand.
        line.ascent = std::max(line.ascent, m.ascent);
        line.descent = std::max(line.descent, m.descent);
        i = j;
    }
    if (line.runs.empty()) {  // an empty line takes the height of the style where it stands
        // Tries the break character that ends this line, then the last character when the text
        // ends in a break, then the default style for an empty text.
        const CharFormat f = begin < charFormats_.size() ? formats_[charFormats_[begin]]
                             : begin > 0 && begin - 1 < charFormats_.size() ? formats_[charFormats_[begin - 1]]
                                                                            : default_;
        const auto m = fonts_->metrics(faceOf(f, 1));
        line.ascent = m.ascent;
        line.descent = m.descent;
    }
    line.width = x;
}

void NativeTextField::layout() const {
    if (!dirty_) return;
    dirty_ = false;
    shown_ = shown();
    lines_.clear();
    const std::size_t n = shown_.size();
    // A width smaller than the two gutters leaves a room of 0, and then a line still takes one
    // character.
    const double room = wordWrap_ ? std::max(0.0, width_ - 2 * GUTTER) : std::numeric_limits<double>::infinity();
    double y = GUTTER;
    auto emit = [&](std::size_t b, std::size_t e) {
        Line line;
        layoutLine(b, e, y, line);
        // The first character's style decides the leading after the line.
        const CharFormat& f = b < charFormats_.size() ? formats_[charFormats_[b]] : default_;
        y += line.ascent + line.descent + f.leading;
        lines_.push_back(std::move(line));
    };
    std::size_t p = 0;
    // One turn per paragraph. A text ending in a break gets a last empty line, and an empty text
    // gets one empty line.
    while (true) {
        std::size_t q = p;
        while (q < n && !isBreak(shown_[q])) ++q;
        if (!wordWrap_ || q == p) {
            emit(p, q);
        } else {
            // The line begins at start, and cursor is as far as it is known to fit. With
            // characters 10 wide and a room of 50, "aa bb cc" moves cursor to 2 and 5; reaching 8
            // needs 80, so [0, 5) is put out and the next line starts at 6, after the blank.
            std::size_t start = p, cursor = p;
            while (cursor < q) {
                std::size_t wordEnd = cursor;
                while (wordEnd < q && isBlank(shown_[wordEnd])) ++wordEnd;
                while (wordEnd < q && !isBlank(shown_[wordEnd])) ++wordEnd;
                const bool fits = measureRange(start, wordEnd) <= room;
                if (fits) {
                    cursor = wordEnd;
                    continue;
                }
                if (cursor > start) {  // the word moves to the next line
                    emit(start, cursor);
                    start = cursor;
                    while (start < q && isBlank(shown_[start])) ++start;
                    cursor = start;
                    continue;
                }
                // A word longer than the line: cut it where it no longer fits (one character at least).
                std::size_t k = start + 1;
                while (k < wordEnd && measureRange(start, k + 1) <= room) ++k;
                emit(start, k);
                start = cursor = k;
            }
            // When trailing blanks did not fit, start has moved up to q, and no empty line is
            // added for them.
            if (start < q || start == p) emit(start, q);
        }
        if (q >= n) break;
        p = q + 1;
        // A carriage return with a line feed after it is one break.
        if (shown_[q] == U'\r' && p < n && shown_[p] == U'\n') ++p;
    }
    textWidth_ = 0;
    for (const auto& l : lines_) textWidth_ = std::max(textWidth_, l.width);
    textHeight_ = 0;
    if (!lines_.empty()) {
        const Line& last = lines_.back();
        // Ends at the last line's descent, so the leading after that line does not count.
        textHeight_ = last.y + last.ascent + last.descent - GUTTER;
    }
    // With automatic size the widest line is the room: beside a line of 100, a centred line of 60
    // moves in by 20. A line wider than a fixed room gets a negative shift and starts left of the
    // gutter.
    const double alignRoom = autoSize_ == AutoSize::Left && !wordWrap_ ? textWidth_ : std::max(0.0, width_ - 2 * GUTTER);
    for (auto& l : lines_) {
        const TextAlign align = l.begin < charFormats_.size() ? formats_[charFormats_[l.begin]].align : default_.align;
        l.xOffset = GUTTER;
        if (align == TextAlign::Center) l.xOffset += (alignRoom - l.width) / 2;
        if (align == TextAlign::Right) l.xOffset += alignRoom - l.width;
    }
}

double NativeTextField::textWidth() const {
    layout();
    return textWidth_;
}

double NativeTextField::textHeight() const {
    layout();
    return textHeight_;
}

int NativeTextField::numLines() const {
    layout();
    return static_cast<int>(lines_.size());
}

double NativeTextField::baseline() const {
    layout();
    return lines_.empty() ? GUTTER : lines_.front().y + lines_.front().ascent;
}

double NativeTextField::caretX(int index) const {
    layout();
    if (lines_.empty()) return GUTTER;
    const std::size_t i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(shown_.size())));
    for (const auto& l : lines_) {
        // The first line whose end reaches the index wins, so where a long word was cut the caret
        // stays at the end of the upper line. Blanks skipped at a wrap belong to no line: between
        // lines [0, 5) and [7, 9), index 6 is raised to 7 and stands at the start of the second.
        if (i <= l.end) return l.xOffset + measureRange(l.begin, std::max(l.begin, i));
    }
    const Line& last = lines_.back();
    return last.xOffset + last.width;
}

// Compares the horizontal distance to the caret positions of all lines, the one after the last
// character included. On a tie the lower index stays, because the test is strict.
int NativeTextField::charIndexAtX(double x) const {
    layout();
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= static_cast<int>(shown_.size()); ++i) {
        const double d = std::abs(caretX(i) - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void NativeTextField::drawInto(PixelBuffer& px, const Matrix& m, double alpha, BlendMode blend) const {
    layout();
    // The lengths of the matrix's two axes are its scales. Glyphs and boxes are drawn upright with
    // these and the offset.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // Written as negated comparisons so that not-a-number values return here too.
    if (!(sx > 0) || !(sy > 0) || !(alpha > 0)) return;
    const double w = boxWidth() * sx, h = boxHeight() * sy;
    if (background_) fillRect(px, m.tx, m.ty, w, h, backgroundColor_, alpha, blend);
    if (border_) {
        // The line's thickness follows the horizontal scale and is at least one pixel: 2.6 gives 3
        // and 0.4 gives 1.
        const double t = std::max(1.0, std::round(sx));
        fillRect(px, m.tx, m.ty, w, t, borderColor_, alpha, blend);
        fillRect(px, m.tx, m.ty + h - t, w, t, borderColor_, alpha, blend);
        // The sides between the top and bottom lines, so no pixel is drawn twice.
        fillRect(px, m.tx, m.ty + t, t, h - 2 * t, borderColor_, alpha, blend);
        fillRect(px, m.tx + w - t, m.ty + t, t, h - 2 * t, borderColor_, alpha, blend);
    }
    for (const auto& line : lines_) {
        for (const auto& run : line.runs) {
            const CharFormat& f = formats_[run.format];
            const auto face = faceOf(f, sy);
            const double faceAscent = fonts_->metrics(face).ascent;
            // A rendered run has its baseline at the face's ascent, so that ascent is taken off
            // the scaled baseline. With a baseline at 20, scale 2 and an ascent of 22, the picture
            // starts 18 below the offset.
            const double top = m.ty + (line.y + line.ascent) * sy - faceAscent;
            // Starts again from the layout's position for each run, so rounding the scaled font
            // size does not add up along the line.
            double x = m.tx + (line.xOffset + run.x) * sx;
            if (f.letterSpacing == 0) {
                auto coverage = fonts_->render(face, utf8::encode(std::u32string_view(shown_).substr(run.begin, run.end - run.begin)));
                if (coverage) drawCoverage(px, *coverage, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)), f.color, alpha, blend);
                continue;
            }
            // Advances come from the face at scale 1, times the scale, so spaced characters fill
            // the width that runWidth() gave them.
            const auto unscaled = faceOf(f, 1);
            for (std::size_t i = run.begin; i < run.end; ++i) {
                const std::string ch = utf8::encode(shown_[i]);
                if (auto coverage = fonts_->render(face, ch))
                    drawCoverage(px, *coverage, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top)), f.color, alpha, blend);
                x += (fonts_->measure(unscaled, ch) + f.letterSpacing) * sx;
            }
        }
    }
}

void NativeTextField::drawInto(BitmapData& target, const Matrix& m, double alpha, BlendMode blend,
                               const Rectangle* clip) const {
    if (target.isDisposed()) return;
    if (!chain_ && !clip) {
        drawInto(target.pixels(), m, alpha, blend);
        return;
    }
    // Drawn apart over the box's pixels with room for the filters, only as far as it can reach
    // into the target, filtered there and then laid into the target.
    const Rectangle box = m.transformBounds({0, 0, boxWidth(), boxHeight()});
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.width) || !std::isfinite(box.height)) return;
    const FilterMargins room = chain_ ? chain_->margins() : FilterMargins{};
    // The buffer may pass the target's edges by both margins together, as pixels outside can still
    // affect those inside through a filter. With margins of 4 on each side and a target 100 wide,
    // it stays within -8 to 108.
    const int reachX = room.left + room.right, reachY = room.top + room.bottom;
    // Limits the value before the cast, since converting a double outside int's range is
    // undefined.
    auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e7, 1e7)); };
    const int left = std::max(pixel(std::floor(box.left())) - room.left, -reachX);
    const int top = std::max(pixel(std::floor(box.top())) - room.top, -reachY);
    const int right = std::min(pixel(std::ceil(box.right())) + room.right, target.width() + reachX);
    const int bottom = std::min(pixel(std::ceil(box.bottom())) + room.bottom, target.height() + reachY);
    if (right <= left || bottom <= top) return;
    PixelBuffer apart(right - left, bottom - top, 0);
    Matrix shifted = m;
    shifted.tx -= left;
    shifted.ty -= top;
    // Alpha and blend mode are left for the final draw, so they act once on the finished picture
    // and not separately on background, border and glyphs.
    drawInto(apart, shifted);
    if (chain_) chain_->applyInPlace(apart);
    Matrix place;
    place.tx = left;
    place.ty = top;
    target.draw(BitmapData(std::move(apart)), place, alpha, blend, clip, false);
}

// The extent is the box with its gutters, not the inked glyphs or the reach of filters.
Rectangle NativeTextField::bounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformBounds({0, 0, boxWidth(), boxHeight()});
}

bool NativeTextField::containsPoint(const Point& local) const {
    return Rectangle{0, 0, boxWidth(), boxHeight()}.contains(local);
}

void NativeTextField::render(Painter& painter) const {
    if (pictureDirty_) {
        pictureDirty_ = false;
        // Rounded up so a fractional last column or row of the box still has pixels.
        const int w = static_cast<int>(std::ceil(boxWidth())), h = static_cast<int>(std::ceil(boxHeight()));
        if (w <= 0 || h <= 0) {
            picture_.reset();
        } else {
            PixelBuffer px(w, h, 0);
            drawInto(px, Matrix());
            if (!pictureRoot_ || pictureRoot_->width() != w || pictureRoot_->height() != h) {
                pictureRoot_ = std::make_shared<TextureRoot>(w, h);
                picture_ = std::make_shared<Texture>(pictureRoot_);
            }
            pictureRoot_->upload(std::move(px));
        }
    }
    if (!picture_) return;
    const double w = picture_->width(), h = picture_->height();
    QuadCorners q;
    // Corners run top left, top right, bottom left, bottom right; the texture coordinates must
    // follow the same order.
    q.position = {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}};
    q.uv = {picture_->rootUv(0, 0), picture_->rootUv(w, 0), picture_->rootUv(0, h), picture_->rootUv(w, h)};
    painter.drawQuad(q, picture_.get(), true);
}

// Releases the cached texture pair here and leaves the characters and styles as they are. A second
// call returns at the guard.
void NativeTextField::dispose() {
    if (isDisposed()) return;
    DisplayObject::dispose();
    picture_.reset();
    pictureRoot_.reset();
}

}  // namespace lumi
