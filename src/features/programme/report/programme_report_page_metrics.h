#pragma once

#include "core/pdf/page_format.h"

// Layout figures of one oriented programme page, sorted by its long side into small (A4),
// medium (A3) and large (A1) pages.
namespace corvane::reports {

struct ProgrammeReportOptions;

struct ProgrammePageMetrics {
    double pageWidth = 0;
    double pageHeight = 0;
    double margin = 0;
    double nameColumnWidth = 0;
    double durationColumnWidth = 0;
    double dateColumnWidth = 0;
    double progressColumnWidth = 0;
    double legendItemWidth = 0;
    double rowHeight = 0;
    // Width left to the timeline with every column shown.
    double timelineWidth = 0;
    int firstPageRows = 0;
    int otherPageRows = 0;

    static ProgrammePageMetrics forFormat(const pdf::PageFormat& format);

    bool isPortrait() const { return pageHeight > pageWidth; }
    // The timeline with the width of every hidden column given back to it.
    double timelineWidthFor(const ProgrammeReportOptions& options) const;
    // Where the timeline starts within a row: the width of the shown table columns.
    double tableColumnsWidthFor(const ProgrammeReportOptions& options) const;
};

} // namespace corvane::reports
