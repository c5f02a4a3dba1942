/*
 * Lays out site survey records as a flat list of nodes: count tiles first, then the survey
 * reports, each split by drawing into a header, a plan where there is one, and record cards.
 * Records are sorted by raised time, grouped into reports, numbered, and only then split by
 * drawing. The same number map goes to the plan and to the cards, which ties a mark on the plan to
 * its card. The context records are used only for the grouping by drawing.
 */
#include "features/actions/presentation/pdf/site_survey_pdf_body.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/site_survey_counts.h"
#include "features/actions/domain/site_survey_drawing_groups.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"
#include "features/actions/presentation/pdf/site_survey_pdf_card.h"
#include "features/actions/presentation/pdf/site_survey_pdf_plan.h"

#include <algorithm>

namespace corvane::actions {

namespace {

pdf::NodePtr surveyReportHeader(const SiteSurveyReportGroup& group) {
    pdf::BoxStyle style;
    style.fill = QColor(0xE0, 0xF2, 0xF1);
    style.border = QColor(0xB2, 0xDF, 0xDB);
    style.borderWidth = 0.75;
    style.radius = 3;
    style.padding = QMarginsF(10, 7, 10, 7);
    return pdf::box(pdf::text(siteSurveyReportDisplayLabel(group), pdfBold(11.5)), style);
}

// A group without a drawing gets a fixed title in its place. One record reads "1 survey item",
// three read "3 survey items". The count keeps its natural width and the title takes the rest, so
// a long title cannot push the count out.
pdf::NodePtr surveyDrawingHeader(const SiteSurveyDrawingGroup& group) {
    const QString title = group.drawing ? group.drawing->title : QStringLiteral("No drawing selected");
    const qsizetype count = group.records.size();
    pdf::BoxStyle style;
    style.fill = kActionPdfLightFill;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.5;
    style.radius = 3;
    style.padding = QMarginsF(9, 6, 9, 6);
    return pdf::box(pdf::row({{pdf::text(title, pdfBold(11)), pdf::Sizing::flex()},
                              {pdf::text(QStringLiteral("%1 survey item%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s")),
                                         pdfText(8, kActionPdfLabelColour)),
                               pdf::Sizing::intrinsic()}},
                             8, pdf::CrossAlignment::Center),
                    style);
}

} // namespace

// The counts cover all the records passed in, across reports and drawings.
pdf::NodePtr actionPdfSiteSurveySummary(const QList<ProjectActionItem>& records) {
    const SiteSurveyCounts counts = siteSurveyCounts(records);
    return pdf::row({actionPdfMetric(QStringLiteral("Survey records"), QString::number(counts.records), kSiteSurveyPdfTeal),
                     actionPdfMetric(QStringLiteral("Dimensions / quantities"), QString::number(counts.dimensions),
                                     QColor(0x3F, 0x51, 0xB5)),
                     actionPdfMetric(QStringLiteral("Plan locations"), QString::number(counts.planLocations), QColor(0xF5, 0x7C, 0x00)),
                     actionPdfMetric(QStringLiteral("Photos & sketches"), QString::number(counts.photosAndSketches),
                                     QColor(0x43, 0xA0, 0x47))},
                    8);
}

// The sections are returned side by side rather than in one column, so a page can break between
// cards; only a header and its first block are bound together.
pdf::Nodes actionPdfSiteSurveyReportSections(const QList<ProjectActionItem>& records,
                                             const QList<ProjectActionItem>& contextRecords) {
    QList<ProjectActionItem> ordered = records;
    // Sorted on a copy, before grouping and numbering, which both rely on this order. The sort is
    // stable, so records raised at the same moment keep the caller's order and with it their
    // numbers.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.raisedAt < b.raisedAt; });
    pdf::Nodes sections;
    for (const SiteSurveyReportGroup& report : siteSurveyReportGroups(ordered)) {
        // Made per report and before the split by drawing: reports of three and two records are
        // numbered 1 to 3 and 1 to 2, and the numbers run on across the drawings of one report.
        const ActionPdfReportNumberMap numbers = actionPdfReportNumberMap(report.records);
        // Holds the nodes waiting for a block to stand with. It starts with the report header,
        // which therefore goes with the report's first drawing only.
        pdf::Nodes lead{surveyReportHeader(report), pdf::spacer(8)};
        for (const SiteSurveyDrawingGroup& group : siteSurveyByDrawing(report.records, contextRecords)) {
            pdf::Nodes blocks;
            if (group.drawing) {
                // A null plan adds no block, and the first card then takes its place behind the
                // headers.
                if (pdf::NodePtr plan = actionPdfFullSiteSurveyPlan(*group.drawing, group.records, numbers)) {
                    blocks.push_back(pdf::column({std::move(plan), pdf::spacer(8)}));
                }
            }
            for (const ProjectActionItem& record : group.records) {
                blocks.push_back(actionPdfSiteSurveyCard(record, numbers));
            }
            // The headers go with the block that follows them, so they never end a page alone.
            lead.push_back(surveyDrawingHeader(group));
            lead.push_back(pdf::spacer(8));
            // Relies on each group bringing at least a plan or one record, as front() needs a
            // block to return.
            lead.push_back(blocks.front());
            sections.push_back(pdf::keepTogether(pdf::column(std::move(lead))));
            // Emptied after the move, so the report's next drawing starts with its own header
            // alone.
            lead.clear();
            // The first block already stands in the lead, so the rest start from the second: with
            // a plan and three cards, the plan goes with the headers and the three cards follow on
            // their own.
            sections.insert(sections.end(), blocks.begin() + 1, blocks.end());
            sections.push_back(pdf::spacer(6));
        }
    }
    return sections;
}

pdf::Nodes actionPdfSiteSurveyBody(const QList<ProjectActionItem>& records, const QList<ProjectActionItem>& contextRecords) {
    pdf::Nodes body{actionPdfSiteSurveySummary(records), pdf::spacer(12)};
    // Only the records decide this: context records alone still give the empty notice, below tiles
    // that have already been added.
    if (records.isEmpty()) {
        body.push_back(actionPdfEmptyState(QStringLiteral("No site survey records have been captured.")));
        return body;
    }
    pdf::Nodes sections = actionPdfSiteSurveyReportSections(records, contextRecords);
    // The nodes are moved out of the list, which must not be read afterwards.
    body.insert(body.end(), std::make_move_iterator(sections.begin()), std::make_move_iterator(sections.end()));
    return body;
}

} // namespace corvane::actions
