/*
 * Draws survey locations in two forms: a whole drawing with pins and a key beside it, and a small
 * panel with one record's plan crop. Both prepare the stored picture first and return null if that
 * fails, then decode it, fit it to a box and hand the fitted size and the pins to the same picture
 * node. The whole drawing places its pins by the record's location, the crop by its separate plan
 * marker. Numbers come from the caller or the shared number map, which ties pins, key rows and
 * cards together.
 */
#include "features/actions/presentation/pdf/site_survey_pdf_plan.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/action_pdf_plan_geometry.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QImage>

#include <optional>

namespace corvane::actions {

namespace {

// Limits the key only; the drawing carries a pin for every located record, also those past the
// tenth.
constexpr int kSurveyPlanKeyRows = 10;
constexpr double kSurveyPlanPanelWidth = 176;
constexpr double kSurveyPlanPanelHeight = 178;
constexpr double kSurveyPlanPanelPadding = 6;
constexpr double kSurveyPlanHeadingHeight = 26;
const QColor kSurveyUnlocatedFill(0xE0, 0xE0, 0xE0);

// The first inline picture wins, and entries that are not inline are passed over. If that one
// later fails to prepare, no other photo is tried and the plan is left out.
std::optional<QString> drawingPicture(const ProjectActionItem& drawing) {
    for (const QString& photo : drawing.photoUrls) {
        if (isInlineImage(photo)) {
            return photo;
        }
    }
    return std::nullopt;
}

// The picture at exactly its fitted size inside a thin #B0BEC5 frame.
pdf::NodePtr framedSurveyPicture(pdf::NodePtr picture, const QSizeF& size) {
    pdf::BoxStyle frame;
    frame.border = kActionPdfPhotoBorder;
    frame.borderWidth = 0.75;
    frame.padding = QMarginsF(0.75, 0.75, 0.75, 0.75);
    // The box size includes the padding, so 0.75 on both sides is added back. A picture 300 wide
    // gets a 301.5 frame and is not squeezed.
    frame.width = size.width() + 1.5;
    frame.height = size.height() + 1.5;
    return pdf::box(std::move(picture), frame);
}

// The picture is decoded once for both its size and the page.
QSizeF surveyFittedSize(const QImage& picture, const QSizeF& box) {
    // An undecodable picture is passed on as having no size, not as a size of zero, so the fitting
    // helper can tell the two apart.
    return actionPdfFittedSize(picture.isNull() ? std::nullopt : std::optional<QSizeF>(picture.size()), box);
}

// Has the same diameter as the teal marker, so located and unlocated rows line up in the key. The
// radius of half the diameter turns the box into a circle.
pdf::NodePtr unlocatedSurveyMarker(int number) {
    pdf::BoxStyle circle;
    circle.fill = kSurveyUnlocatedFill;
    circle.radius = kActionPdfMarkerDiameter / 2;
    circle.width = kActionPdfMarkerDiameter;
    circle.height = kActionPdfMarkerDiameter;
    circle.alignment = Qt::AlignVCenter;
    return pdf::box(pdf::text(QString::number(number), pdfBold(7), {.alignment = Qt::AlignHCenter, .wrap = false}), circle);
}

// The location decides first: a record with an area but no location still reads "Location not
// marked", and the area is used only once a location exists.
QString surveyPlacementLine(const ProjectActionItem& record, const SiteSurveyMeta& meta) {
    if (!meta.location) {
        return QStringLiteral("Location not marked");
    }
    return fallback(record.linkedProgrammeActivity, QStringLiteral("Location marked"));
}

pdf::NodePtr surveyPlanKey(const ProjectActionItem& drawing, const QList<ProjectActionItem>& records,
                           const ActionPdfReportNumberMap& numbers) {
    pdf::Nodes lines{pdf::text(QStringLiteral("Plan key"), pdfBold(10.5)), pdf::spacer(2),
                     pdf::text(drawing.title, pdfText(7.2, kActionPdfLabelColour)), pdf::spacer(6)};
    // Rows follow the order of the list, so the caller's sorting decides which ten are named here.
    for (qsizetype index = 0; index < records.size() && index < kSurveyPlanKeyRows; ++index) {
        if (index > 0) {
            lines.push_back(pdf::spacer(4));
        }
        lines.push_back(actionPdfSiteSurveyPlanKeyRow(records[index], actionPdfReportNumber(records[index], numbers)));
    }
    // The size is signed, so a short list simply goes negative: 4 records give -6 and no line. 11
    // records give "+ 1 further survey record", 13 give "+ 3 further survey records".
    const qsizetype further = records.size() - kSurveyPlanKeyRows;
    if (further > 0) {
        lines.push_back(pdf::spacer(6));
        lines.push_back(pdf::text(QStringLiteral("+ %1 further survey record%2 shown in full below")
                                      .arg(further)
                                      .arg(further == 1 ? QString() : QStringLiteral("s")),
                                  pdfText(6.8, kActionPdfLabelColour)));
    }
    pdf::BoxStyle style;
    style.fill = kActionPdfLightFill;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.5;
    style.radius = 3;
    style.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(pdf::column(std::move(lines)), style);
}

} // namespace

// Used by the key for its rows. The marker's look and the placement line both depend on
// meta.location, so a grey circle goes with "Location not marked".
pdf::NodePtr actionPdfSiteSurveyPlanKeyRow(const ProjectActionItem& record, int number) {
    const SiteSurveyMeta meta = siteSurveyMetaForAction(record);
    const pdf::NodePtr marker = meta.location ? actionPdfPlanMarker(number, kSiteSurveyPdfTeal) : unlocatedSurveyMarker(number);
    pdf::Nodes details{pdf::text(record.title, pdfBold(7.6)), pdf::text(surveyPlacementLine(record, meta), pdfText(6.8))};
    if (meta.dimensions) {
        // Cut at two lines, so one long entry can't stretch the key.
        details.push_back(pdf::text(*meta.dimensions, pdfText(6.8, kActionPdfLabelColour), {.maxLines = 2}));
    }
    return pdf::row({{marker, pdf::Sizing::fixed(kActionPdfMarkerDiameter)}, {pdf::column(std::move(details), 1), pdf::Sizing::flex()}}, 6);
}

pdf::NodePtr actionPdfFullSiteSurveyPlan(const ProjectActionItem& drawing, const QList<ProjectActionItem>& records,
                                         const ActionPdfReportNumberMap& numbers) {
    const std::optional<QString> picture = drawingPicture(drawing);
    const std::optional<QByteArray> prepared = picture ? pdfReadyInlineImageBytes(*picture, 1800, 1200, 78) : std::nullopt;
    // Covers both a drawing without an inline picture and one that does not prepare; the caller
    // must expect null.
    if (!prepared) {
        return nullptr;
    }
    const QImage image = actionPdfPicture(*prepared);
    // This size serves three times, for the pins, the frame and the column width. They have to
    // share it, or the pins would drift from the drawing.
    const QSizeF size = surveyFittedSize(image, kActionPdfDrawingPlanBox);
    QList<ActionPdfPlanPin> pins;
    // Records without a location get no pin here and appear only in the key.
    for (const ProjectActionItem& record : records) {
        if (const std::optional<QPointF> location = siteSurveyMetaForAction(record).location) {
            pins.append({*location, actionPdfReportNumber(record, numbers), kSiteSurveyPdfTeal});
        }
    }
    const pdf::NodePtr plan =
        framedSurveyPicture(actionPdfPlanPicture(image, size, std::move(pins), kActionPdfMarkerDiameter, kActionPdfMarkerRing), size);
    pdf::BoxStyle style;
    style.fill = Qt::white;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.55;
    style.radius = 3;
    style.padding = QMarginsF(8, 8, 8, 8);
    // The plan column is as wide as the frame, 1.5 more than the picture, and the key takes the
    // rest of the row.
    return pdf::keepTogether(pdf::box(
        pdf::row({{plan, pdf::Sizing::fixed(size.width() + 1.5)}, {surveyPlanKey(drawing, records, numbers), pdf::Sizing::flex()}}, 10),
        style));
}

// The meta and the number must belong to the same record, since the number is printed in the
// heading and on the crop.
pdf::NodePtr actionPdfSiteSurveyPlanPanel(const SiteSurveyMeta& meta, int number) {
    const std::optional<QByteArray> prepared = meta.planImage ? pdfReadyInlineImageBytes(*meta.planImage, 950, 950, 80) : std::nullopt;
    if (!prepared) {
        return nullptr;
    }
    pdf::BoxStyle bar;
    bar.fill = kSiteSurveyPdfTeal;
    bar.width = 4;
    bar.height = 22;
    std::vector<pdf::RowItem> heading{
        {pdf::box(nullptr, bar), pdf::Sizing::fixed(4)},
        {pdf::column({pdf::text(QStringLiteral("Plan location"), pdfBold(8)),
                      pdf::text(meta.drawingTitle.value_or(QStringLiteral("No drawing selected")), pdfText(6.4, kActionPdfLabelColour),
                                {.maxLines = 2})},
                     1),
         pdf::Sizing::flex()}};
    // The heading marker and the pin below hang on the same field, so a crop without a marker
    // shows neither.
    if (meta.planMarker) {
        heading.push_back({actionPdfPlanMarker(number, kSiteSurveyPdfTeal), pdf::Sizing::fixed(kActionPdfMarkerDiameter)});
    }
    pdf::BoxStyle headingBox;
    headingBox.height = kSurveyPlanHeadingHeight;
    const pdf::NodePtr headingRow = pdf::box(pdf::row(std::move(heading), 6, pdf::CrossAlignment::Center), headingBox);

    const QImage image = actionPdfPicture(*prepared);
    const QSizeF size = surveyFittedSize(image, kActionPdfSurveyPlanBox);
    QList<ActionPdfPlanPin> pins;
    if (meta.planMarker) {
        pins.append({*meta.planMarker, number, kSiteSurveyPdfTeal});
    }
    pdf::BoxStyle area;
    area.fill = Qt::white;
    area.border = kActionPdfPhotoBorder;
    area.borderWidth = 0.75;
    area.padding = QMarginsF(0.75, 0.75, 0.75, 0.75);
    // What remains of the panel after its padding, the heading and the spacer: 178 - 12 - 26 - 5 =
    // 135 pt. The 5 is the spacer in the closing column, so a change to one needs the other.
    area.height = kSurveyPlanPanelHeight - 2 * kSurveyPlanPanelPadding - kSurveyPlanHeadingHeight - 5;
    area.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The pin is drawn at 20 with a ring of 1.2, set here apart from the marker constants of the
    // whole drawing.
    const pdf::NodePtr picture = pdf::box(actionPdfPlanPicture(image, size, std::move(pins), 20, 1.2), area);

    pdf::BoxStyle panel;
    panel.fill = kActionPdfLightFill;
    panel.border = kActionPdfChipBorder;
    panel.borderWidth = 0.55;
    panel.radius = 3;
    panel.width = kSurveyPlanPanelWidth;
    panel.height = kSurveyPlanPanelHeight;
    panel.padding = QMarginsF(kSurveyPlanPanelPadding, kSurveyPlanPanelPadding, kSurveyPlanPanelPadding, kSurveyPlanPanelPadding);
    return pdf::box(pdf::column({headingRow, pdf::spacer(5), picture}), panel);
}

} // namespace corvane::actions
