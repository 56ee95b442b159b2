/*
 * Turns text into placed glyphs for a bitmap font. arrange() picks a scale, lets layoutAt() break
 * the text into lines in font units, repeats at smaller sizes when auto-scale asks for it, then
 * aligns the lines and converts to points. Working in font units means that box sizes, spacing and
 * leading, which are given in points, are divided by the scale first.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/texture/BitmapFont.h"
#include "platform/value/Utf16.h"

namespace lumi {

namespace {

struct Laid {
    const BitmapGlyph* glyph;  // may be none: a character with neither glyph nor stand-in
    char32_t character;
    // Kept apart from x, which also includes the glyph's own offset: a moved word must be shifted
    // by where its pen began.
    double pen;                // pen position before the character, font units
    double x;                  // picture's left, font units
    int line;
};

// Only these two allow a line break; a no-break space counts as an ordinary character.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// One attempt at a given scale; false when word wrap or the box cannot hold the text.
bool layoutAt(const BitmapFont& font, std::u32string_view text, const TextFormat& f, const TextLayout::Box& box,
              double scale, std::vector<Laid>& out, std::u32string& missing, int& lines) {
    out.clear();
    missing.clear();
    // A box 200 points wide holds 100 font units at scale 2.
    const double containerW = box.width / scale;
    const double spacing = f.letterSpacing / scale;
    const BitmapGlyph* standIn = font.missingGlyph();
    double pen = 0;
    int line = 0;
    std::size_t lineStart = 0;
    long lastSpace = -1;
    char32_t prev = 0;
    for (char32_t c : text) {
        if (c == U'\n' || c == U'\r') {
            ++line;
            pen = 0;
            prev = 0;
            lineStart = out.size();
            lastSpace = -1;
            continue;
        }
        const BitmapGlyph* g = font.glyph(c);
        if (!g) {
            // The search keeps each lacking character listed once, in the order met.
            if (missing.find(c) == std::u32string::npos) missing.push_back(c);
            g = standIn;
        }
        if (f.kerning && prev) pen += font.kerning(prev, c);
        double advance = g ? g->xAdvance : font.size() / 2;
        double left = pen + (g ? g->xOffset : 0);
        double right = left + (g ? g->width : 0);
        // Spaces never cause a break and may hang past the edge. The last condition keeps at least
        // one character on each line, so one wider than the box is placed instead of breaking
        // forever.
        if (box.wordWrap && !isSpace(c) && right > containerW && out.size() > lineStart) {
            // Move the word that overflows (everything after the last space) to a new line, or
            // break before this character when the line has no space.
            std::size_t from = lastSpace >= 0 ? static_cast<std::size_t>(lastSpace) + 1 : out.size();
            // Example with "ab cd", every advance and width 10 and a box 42 wide: d would end at
            // 50, so c, whose pen was 30, moves to 0 on the next line and d lands at 10.
            double shift = from < out.size() ? out[from].pen : pen;
            ++line;
            for (std::size_t i = from; i < out.size(); ++i) {
                out[i].pen -= shift;
                out[i].x -= shift;
                out[i].line = line;
            }
            pen -= shift;
            left -= shift;
            lineStart = from;
            // The old space is now on the previous line and must not be used for the next break.
            lastSpace = -1;
        }
        out.push_back({g, c, pen, left, line});
        if (isSpace(c)) lastSpace = static_cast<long>(out.size()) - 1;
        pen += advance + spacing;
        prev = c;
    }
    // Empty text still counts as one line.
    lines = line + 1;
    return true;
}

// Measures to the furthest right edge of a picture, not to the pen, so trailing spaces and letter
// spacing do not push centred or right-aligned text aside.
double lineWidth(const std::vector<Laid>& laid, std::size_t from, std::size_t to) {
    double w = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (isSpace(laid[i].character)) continue;
        w = std::max(w, laid[i].x + (laid[i].glyph ? laid[i].glyph->width : 0));
    }
    return w;
}

}  // namespace

std::u32string TextLayout::decodeUtf8(std::string_view utf8) {
    std::u32string out;
    char16_t high = 0;
    forEachUtf16Unit(utf8, [&](char16_t u) {
        if (u >= 0xD800 && u < 0xDC00) {
            high = u;
        } else if (u >= 0xDC00 && u < 0xE000 && high) {
            // Joins a surrogate pair into one character: D83D and DE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            out.push_back(0x10000 + ((char32_t(high) - 0xD800) << 10) + (u - 0xDC00));
            high = 0;
        } else {
            out.push_back(u);
        }
    });
    return out;
}

ArrangedText TextLayout::arrange(const BitmapFont& font, std::u32string_view text, const TextFormat& f,
                                 const Box& box) {
    ArrangedText result;
    double size = f.size > 0 ? f.size : font.size();
    std::vector<Laid> laid;
    int lines = 0;
    double scale = 1;
    const double lineStep = font.lineHeight();
    // Each attempt lays out afresh, because a smaller scale fits more on a line and moves the
    // breaks. The size drops by one per round and is accepted at 1 even if the text still does not
    // fit.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        scale = font.size() > 0 ? size / font.size() : 1;
        layoutAt(font, text, f, box, scale, laid, result.missing, lines);
        if (!box.autoScale || size <= 1) break;
        // Leading is in points, so it is divided by the scale before the product: two lines of 40
        // at scale 0.5 with leading 4 give (80 + 8) * 0.5 = 44.
        double height = (lines * lineStep + (lines - 1) * f.leading / scale) * scale;
        double widest = 0;
        for (int l = 0; l < lines; ++l) {
            auto first = std::find_if(laid.begin(), laid.end(), [&](const Laid& x) { return x.line == l; });
            auto last = std::find_if(first, laid.end(), [&](const Laid& x) { return x.line != l; });
            widest = std::max(widest, lineWidth(laid, first - laid.begin(), last - laid.begin()) * scale);
        }
        // The small tolerance keeps rounding from rejecting a text that fits exactly.
        if (height <= box.height + 1e-9 && widest <= box.width + 1e-9) break;
        size = std::max(1.0, size - 1);
    }
    result.size = size;
    result.lines = lines;

    const double leading = f.leading / scale;
    const double textHeight = lines * lineStep + (lines - 1) * leading;
    const double containerW = box.width / scale, containerH = box.height / scale;
    double top = 0;
    // Text taller than the box gets a negative top and sticks out evenly above and below.
    if (f.vAlign == VAlign::Center) top = (containerH - textHeight) / 2;
    if (f.vAlign == VAlign::Bottom) top = containerH - textHeight;

    double left = 0, right = 0;
    bool any = false;
    std::size_t i = 0;
    for (int l = 0; l < lines; ++l) {
        std::size_t from = i;
        while (i < laid.size() && laid[i].line == l) ++i;
        double w = lineWidth(laid, from, i);
        double offset = 0;
        if (f.hAlign == HAlign::Center) offset = (containerW - w) / 2;
        if (f.hAlign == HAlign::Right) offset = containerW - w;
        double lineTop = top + l * (lineStep + leading);
        for (std::size_t k = from; k < i; ++k) {
            const Laid& c = laid[k];
            // Such characters have already taken their advance, so skipping them leaves their gap.
            if (!c.glyph || !c.glyph->texture) continue;
            result.glyphs.push_back({c.glyph, c.character, (c.x + offset) * scale, (lineTop + c.glyph->yOffset) * scale,
                                     scale});
        }
        // A line with no characters adds height but does not widen the bounds.
        if (w > 0 || from < i) {
            left = any ? std::min(left, offset) : offset;
            right = any ? std::max(right, offset + w) : offset + w;
            any = true;
        }
    }
    if (!any) left = right = 0;
    result.bounds = {left * scale, top * scale, (right - left) * scale, textHeight * scale};
    return result;
}

}  // namespace lumi
