/*
 * Guesses a project's market sector from free text and paints it as a small tinted icon badge. The
 * badge's constructor runs the keyword rules once and keeps the resulting label and icon name; the
 * label feeds the tooltip and accessible name, and painting turns the icon name into a glyph. The
 * icon name is the only link between the rule table and the glyph table, so a new icon has to be
 * entered in both or it is drawn as the fallback glyph.
 */
#include "shared/badges/project_sector_badge.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace corvane {

namespace {

struct SectorRule {
    // Keywords are written in lower case, because the comparison is case-sensitive and the text is
    // lowered beforehand.
    std::initializer_list<const char*> keywords;
    // The keyword must stand as a whole word.
    bool wholeWord;
    const char* label;
    const char* icon;
};

// True as soon as one keyword is found. A plain rule accepts a keyword inside a longer word, so
// "sport" also finds "sports"; a whole-word rule needs a boundary on both sides, so "hospital" is
// found in "city hospital refit" but not in "hospitality suite".
bool matches(const QString& text, const SectorRule& rule) {
    for (const char* keyword : rule.keywords) {
        const QString word = QString::fromUtf8(keyword);
        if (rule.wholeWord) {
            // Lets letters outside ASCII count as word characters, so that an accented letter
            // beside the keyword does not pass for a word boundary.
            const QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
            if (QRegularExpression(
                    QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"), options)
                    .match(text)
                    .hasMatch()) {
                return true;
            }
        } else if (text.contains(word)) {
            return true;
        }
    }
    return false;
}

} // namespace

ProjectSectorClassification projectSectorClassification(const std::optional<QString>& detail,
                                                        const std::optional<QString>& extraDetail,
                                                        const std::optional<QString>& projectName,
                                                        const std::optional<QString>& clientName) {
    QStringList present;
    for (const auto* text : {&detail, &extraDetail, &projectName, &clientName}) {
        if (*text) {
            present.append(**text);
        }
    }
    const QString joined = present.join(QLatin1Char(' ')).toLower();
    // Order decides between sectors: "Hospital kitchen refit" passes the first rule, meets the
    // whole word "hospital" in the second and is Healthcare before "kitchen" is tried.
    // "Hospitality suite" gets past both and stops at the restaurant rule. Spaces inside keywords
    // count too: "bar " does not match "barn".
    static const SectorRule rules[] = {
        {{"healthcare", "health care", "clinic", "medical", "dental", "care home"},
         false,
         "Healthcare",
         "hospital"},
        {{"hospital"}, true, "Healthcare", "hospital"},
        {{"hotel", "bedroom", "accommodation", "hostel"}, false, "Hotel", "hotel"},
        {{"restaurant", "cafe", "café", "coffee", "bar ", " pub", "dining", "food", "kitchen", "hospitality"},
         false,
         "Restaurant and hospitality",
         "restaurant"},
        {{"retail", "shop", "store", "supermarket", "showroom"}, false, "Retail", "shop"},
        {{"sport", "stadium", "football", "rugby", "cricket", "arena"}, false, "Sports venue", "stadium"},
        {{"fc"}, true, "Sports venue", "stadium"},
        {{"leisure", "theme park", "cinema", "theatre", "theater", "gym", "spa", "entertainment"},
         false,
         "Leisure",
         "attractions"},
        {{"school", "college", "university", "education", "academy", "nursery"},
         false,
         "Education",
         "school"},
        {{"residential", "housing", "apartment", "flat ", "homes", "dwelling"},
         false,
         "Residential",
         "home_work"},
        {{"warehouse", "industrial", "logistics", "factory", "manufacturing", "distribution centre",
          "distribution center"},
         false,
         "Industrial and logistics",
         "warehouse"},
        {{"heritage", "listed building", "museum", "civic", "government", "public sector"},
         false,
         "Public and heritage",
         "account_balance"},
        {{"office", "workplace", "headquarters", "head office", "commercial"},
         false,
         "Office and workplace",
         "business"},
    };
    for (const SectorRule& rule : rules) {
        if (matches(joined, rule)) {
            return {QString::fromUtf8(rule.label), QString::fromLatin1(rule.icon)};
        }
    }
    // Also reached when no text is present, as the joined string is then empty and contains no
    // keyword.
    return {QStringLiteral("Construction project"), QStringLiteral("construction")};
}

QString projectSectorGlyph(const QString& icon) {
    static const std::pair<const char*, const char*> glyphs[] = {
        {"hospital", "✚"},  {"hotel", "▬"},           {"restaurant", "♨"}, {"shop", "▤"},
        {"stadium", "◎"},   {"attractions", "✹"},     {"school", "✎"},     {"home_work", "⌂"},
        {"warehouse", "▦"}, {"account_balance", "Ⅲ"}, {"business", "▥"},
    };
    for (const auto& [name, glyph] : glyphs) {
        if (icon == QLatin1String(name)) {
            return QString::fromUtf8(glyph);
        }
    }
    // "construction" has no entry above and gets this glyph, as does any unknown name.
    return QStringLiteral("⚒");
}

ProjectSectorBadge::ProjectSectorBadge(QColor colour, Texts texts, int size, int radius, QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_radius(radius)
    , m_classification(
          projectSectorClassification(texts.detail, texts.extraDetail, texts.projectName, texts.clientName)) {
    setObjectName(QStringLiteral("projectSectorBadge"));
    setFixedSize(size, size);
    setToolTip(m_classification.label);
    // Avoids saying the word twice: "Construction project" stays as it is, while "Hotel" becomes
    // "Hotel project".
    const bool saysProject = m_classification.label.endsWith(QLatin1String("project"));
    setAccessibleName(saysProject ? m_classification.label
                                  : m_classification.label + QStringLiteral(" project"));
}

void ProjectSectorBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: a size of 42 gives a box from 0.5 to 41.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient tint(box.topLeft(), box.bottomRight());
    QColor start = m_colour;
    start.setAlphaF(0.20f);
    QColor end = m_colour;
    end.setAlphaF(0.09f);
    tint.setColorAt(0, start);
    tint.setColorAt(1, end);
    QColor border = m_colour;
    border.setAlphaF(0.25f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(tint);
    painter.drawRoundedRect(box, m_radius, m_radius);
    QFont font = this->font();
    // Half the width with a floor of 8: 42 gives 21, while 12 would give 6 and gets 8.
    font.setPixelSize(qMax(8, width() / 2));
    painter.setFont(font);
    // Text is drawn with the pen, which still holds the faint border colour at this point.
    painter.setPen(m_colour);
    painter.drawText(rect(), Qt::AlignCenter, projectSectorGlyph(m_classification.icon));
}

} // namespace corvane
