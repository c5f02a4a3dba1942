#pragma once

// The project evidence report: one A4 landscape PDF of the sections chosen on the review sheet,
// laid out from the evidence rules. Holds no state.

#include "features/reports/data/project_evidence_rules.h"

#include <QByteArray>
#include <QMap>
#include <QRectF>

namespace corvane::reports {

// Where the layout placed each weather table row (by its index in the weather window): the page
// (0-based) and the row's first cell in points from the page's top-left corner. Lets a reader of
// the PDF find a row's fill.
struct EvidencePackPlacement {
    int pageIndex = 0;
    QRectF rect;
};
struct EvidencePackLayoutLog {
    QMap<int, EvidencePackPlacement> weatherRows;
};

// The pack's bytes. "Generated" and the overdue and late counts use the clock's now. A logo that
// does not decode is left out. Throws when the fonts cannot be loaded or the PDF not written; no
// partial document is returned.
QByteArray buildAdjudicationEvidenceReportPdf(const ProjectEvidenceReportInputs& inputs, EvidencePackLayoutLog* layoutLog = nullptr);

} // namespace corvane::reports
