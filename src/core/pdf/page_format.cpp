/*
 * Builds page formats in points and hands them to Qt as a page layout. The orientation and margin
 * methods return changed copies, so they can be chained from any of the presets.
 */
#include "core/pdf/page_format.h"

#include <QPageSize>

#include <algorithm>

namespace corvane::pdf {

PageFormat PageFormat::a4(double marginPoints) {
    return PageFormat{21.0 * kPointsPerCm, 29.7 * kPointsPerCm, marginPoints, marginPoints, marginPoints, marginPoints};
}

PageFormat PageFormat::a3(double marginPoints) {
    return PageFormat{29.7 * kPointsPerCm, 42.0 * kPointsPerCm, marginPoints, marginPoints, marginPoints, marginPoints};
}

PageFormat PageFormat::a1() {
    return PageFormat{59.4 * kPointsPerCm, 84.1 * kPointsPerCm, 0, 0, 0, 0};
}

PageFormat PageFormat::letter() {
    return PageFormat{612, 792, 72, 72, 72, 72};
}

// Sorts the two sides rather than swapping them, so a page already landscape is unchanged. Margins
// keep their named edges and do not turn with the page.
PageFormat PageFormat::landscape() const {
    PageFormat result = *this;
    result.width = std::max(width, height);
    result.height = std::min(width, height);
    return result;
}

PageFormat PageFormat::portrait() const {
    PageFormat result = *this;
    result.width = std::min(width, height);
    result.height = std::max(width, height);
    return result;
}

PageFormat PageFormat::withMargins(double left, double top, double right, double bottom) const {
    PageFormat result = *this;
    result.marginLeft = left;
    result.marginTop = top;
    result.marginRight = right;
    result.marginBottom = bottom;
    return result;
}

QPageLayout PageFormat::toPageLayout() const {
    // The size is passed short side first and the orientation carries the turn: 792 x 612 becomes
    // 612 x 792 plus Landscape. A square page counts as portrait.
    const QPageSize pageSize(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Point,
                             QString(), QPageSize::FuzzyMatch);
    const auto orientation = width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(pageSize, orientation, QMarginsF(marginLeft, marginTop, marginRight, marginBottom),
                       QPageLayout::Point);
}

} // namespace corvane::pdf
