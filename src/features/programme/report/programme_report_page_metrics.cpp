/*
 * Chooses one of three sets of fixed figures by the page's long side, then derives the timeline
 * width and the rows per page from it. The format must already be oriented, because the width, the
 * height and the row limit all follow from it. The two width functions then adjust for hidden
 * columns and together always fill the page between its margins.
 */
#include "features/programme/report/programme_report_page_metrics.h"

#include "features/programme/report/programme_report_options.h"

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

struct ProgrammePageClass {
    double margin;
    double nameColumnWidth;
    double durationColumnWidth;
    double dateColumnWidth;
    double progressColumnWidth;
    double legendItemWidth;
    double rowHeight;
    double firstPageReserve;
    double otherPageReserve;
    int portraitRowLimit;
    int landscapeRowLimit;
};

// Filled by position, so the values must keep the order of the struct's fields; swapping two
// fields of one type would compile and misplace figures.
constexpr ProgrammePageClass kSmallProgrammePage{18, 154, 42, 39, 30, 88, 14.5, 325, 235, 34, 18};
constexpr ProgrammePageClass kMediumProgrammePage{24, 205, 50, 46, 38, 108, 18.5, 285, 210, 46, 32};
constexpr ProgrammePageClass kLargeProgrammePage{32, 270, 68, 60, 48, 128, 24, 245, 180, 64, 64};

// A small page 842 high fits floor((842 - 36 - 325) / 14.5) = 33 rows on its first page; with the
// 235 reserve 39 would fit, cut to the limit of 34. The lower bound of 8 keeps page sizes
// positive, which the paging loop needs to advance, and no limit may drop below it.
int programmeRowsFitting(double pageHeight, const ProgrammePageClass& page, double reserve, int limit) {
    const int rows = static_cast<int>(std::floor((pageHeight - 2 * page.margin - reserve) / page.rowHeight));
    return std::clamp(rows, 8, limit);
}

} // namespace

ProgrammePageMetrics ProgrammePageMetrics::forFormat(const pdf::PageFormat& format) {
    const double longSide = std::max(format.width, format.height);
    // The long side keeps a page in the same class when it is turned. A side of exactly 1000 is
    // still small, and exactly 1600 still medium.
    const ProgrammePageClass& page = longSide > 1600  ? kLargeProgrammePage
                                     : longSide > 1000 ? kMediumProgrammePage
                                                       : kSmallProgrammePage;
    ProgrammePageMetrics metrics;
    metrics.pageWidth = format.width;
    metrics.pageHeight = format.height;
    metrics.margin = page.margin;
    metrics.nameColumnWidth = page.nameColumnWidth;
    metrics.durationColumnWidth = page.durationColumnWidth;
    metrics.dateColumnWidth = page.dateColumnWidth;
    metrics.progressColumnWidth = page.progressColumnWidth;
    metrics.legendItemWidth = page.legendItemWidth;
    metrics.rowHeight = page.rowHeight;
    // Dates and progress count twice, for start and finish, planned and actual. A small page 595
    // wide leaves 595 - 36 - 154 - 42 - 78 - 60 = 225.
    metrics.timelineWidth = format.width - 2 * page.margin - page.nameColumnWidth - page.durationColumnWidth -
                            2 * page.dateColumnWidth - 2 * page.progressColumnWidth;
    // Reads the page width and height set above, so those must come first; a square page takes the
    // landscape limit.
    const int limit = metrics.isPortrait() ? page.portraitRowLimit : page.landscapeRowLimit;
    metrics.firstPageRows = programmeRowsFitting(format.height, page, page.firstPageReserve, limit);
    metrics.otherPageRows = programmeRowsFitting(format.height, page, page.otherPageReserve, limit);
    return metrics;
}

double ProgrammePageMetrics::timelineWidthFor(const ProgrammeReportOptions& options) const {
    double width = timelineWidth;
    if (!options.showStartColumn)
        width += dateColumnWidth;
    if (!options.showDurationColumn)
        width += durationColumnWidth;
    if (!options.showFinishColumn)
        width += dateColumnWidth;
    if (!options.showPlannedProgressColumn)
        width += progressColumnWidth;
    if (!options.showActualProgressColumn)
        width += progressColumnWidth;
    return width;
}

double ProgrammePageMetrics::tableColumnsWidthFor(const ProgrammeReportOptions& options) const {
    // Taken as the remainder, so it cannot disagree with the timeline; with all five optional
    // columns hidden, just the name column's width is left.
    return pageWidth - 2 * margin - timelineWidthFor(options);
}

} // namespace corvane::reports
