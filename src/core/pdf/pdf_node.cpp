#include "core/pdf/pdf_node.h"

#include <cmath>

namespace corvane::pdf {

LayoutContext::LayoutContext(const PdfTheme& theme, QPaintDevice* device) : m_theme(theme), m_device(device) {}

QFont LayoutContext::font(const TextStyle& style) const {
    // Sizes are kept to a hundredth of a point so fonts can be shared between spans.
    const auto key = std::make_tuple(static_cast<int>(std::lround(style.size * 100)), style.bold, style.italic, style.underline);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) {
        return found->second;
    }
    QFont font(style.bold ? m_theme.boldFamily : m_theme.regularFamily);
    font.setFamilies(QStringList(style.bold ? m_theme.boldFamily : m_theme.regularFamily) + m_theme.fallbackFamilies);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setPointSizeF(style.size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    // Any letter spacing turns the shaper's Latin ligatures off, and 100 % leaves every advance as
    // it is. A ligature glyph reaches readers as one compatibility character (U+FB01 for "fi"),
    // so copied text and searches in a viewer would miss the words that hold one.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    // Glyphs the theme's face lacks come from the fallback faces, then from what the system has.
    font.setStyleStrategy(QFont::PreferOutline);
    if (m_device) {
        font = QFont(font, m_device);
    }
    m_fonts.emplace(key, font);
    return font;
}

Split Node::split(const LayoutContext&, double, double) const {
    return {};
}

Split Node::forcedSplit(const LayoutContext& context, double width, double height) const {
    return split(context, width, height);
}

} // namespace corvane::pdf
