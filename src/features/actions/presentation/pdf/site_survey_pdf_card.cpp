/*
 * Builds the card for one survey record as a tree of PDF nodes. The pictures are prepared first,
 * because the number that come through preparation sets the width of the evidence panel. The plan
 * panel joins as a second column only when one can be built, and the details take the width that
 * is left. One report number goes to both the details marker and the plan panel, so the two agree.
 * The code keeps no state between calls; a card follows from the record and the number map.
 */
#include "features/actions/presentation/pdf/site_survey_pdf_card.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/media/pdf_ready_image.h"
#include "features/actions/presentation/pdf/action_pdf_blocks.h"
#include "features/actions/presentation/pdf/action_pdf_pictures.h"
#include "features/actions/presentation/pdf/action_pdf_plan_marker.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"
#include "features/actions/presentation/pdf/site_survey_pdf_plan.h"

#include <QImage>

#include <algorithm>

namespace corvane::actions {

namespace {

// The panel's 1 pt padding leaves 176 of the 178 pt, and a 168 pt picture then leaves 8 pt for the
// line that counts the rest. The plan panel beside it has its own constant of 178, so the two end
// level only while both values match.
constexpr double kSurveyEvidencePanelHeight = 178;
constexpr double kSurveyEvidenceImageHeight = 168;
constexpr double kSurveyEvidenceCaptionHeight = 14;
const QColor kSurveyCaptionFill(0xEE, 0xEE, 0xEE);

// Adds nothing when preparation yields no bytes, so the panel width and the "more attached" count
// see only pictures that can be drawn.
void appendSurveyEvidence(QList<SiteSurveyEvidenceImage>& images, const QString& text, const QString& caption) {
    if (const std::optional<QByteArray> jpeg = pdfReadyInlineImageBytes(text, 1100, 900, 82)) {
        images.append({*jpeg, caption});
    }
}

// The stored reference, as the register shows it: client and contractor quote one number. The
// marker beside it keeps the record's place on the report's plans. A record raised on a date
// alone (local midnight) prints the date alone, not a time nobody wrote.
QString surveyCardMetaLine(const ProjectActionItem& record) {
    const QDateTime raised = record.raisedAt.toLocal().toQDateTime();
    const bool dateAlone = raised.time() == QTime(0, 0);
    QStringList parts{record.displayReference(),
                      raised.toString(dateAlone ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm"))};
    // Without an area no part is added, so the join leaves no trailing separator.
    if (const std::optional<QString> area = optionalText(record.linkedProgrammeActivity)) {
        parts << *area;
    }
    return parts.join(QStringLiteral(" | "));
}

// The heading is always there. The optional blocks bring their own spacer in front, so an absent
// one leaves no empty gap.
pdf::NodePtr surveyCardDetails(const ProjectActionItem& record, const SiteSurveyMeta& meta, const ActionPdfReportNumberMap& numbers) {
    const pdf::NodePtr heading = pdf::row(
        {{actionPdfPlanMarker(actionPdfReportNumber(record, numbers), kSiteSurveyPdfTeal), pdf::Sizing::fixed(kActionPdfMarkerDiameter)},
         {pdf::column({pdf::text(record.title, pdfBold(11)), pdf::spacer(2),
                       pdf::text(surveyCardMetaLine(record), pdfText(7.4, kActionPdfLabelColour))}),
          pdf::Sizing::flex()}},
        8, pdf::CrossAlignment::Center);
    pdf::Nodes details{heading};
    if (meta.dimensions) {
        details.push_back(pdf::spacer(6));
        details.push_back(actionPdfLongText(QStringLiteral("Dimensions / quantities"), *meta.dimensions));
    }
    if (const std::optional<QString> notes = optionalText(record.details)) {
        details.push_back(pdf::spacer(4));
        details.push_back(actionPdfLongText(QStringLiteral("Survey notes"), *notes));
    }
    if (const std::optional<QString> note = optionalText(record.evidenceNote)) {
        details.push_back(pdf::spacer(4));
        details.push_back(actionPdfLongText(QStringLiteral("Evidence note"), *note));
    }
    return pdf::column(std::move(details));
}

} // namespace

// The order decides what is seen, since the panel draws the first two entries. With two photos and
// a sketch, the sketch is not drawn and shows up only as "+ 1 more attached".
QList<SiteSurveyEvidenceImage> siteSurveyEvidenceImages(const ProjectActionItem& record) {
    QList<SiteSurveyEvidenceImage> images;
    for (const QString& photo : record.photoUrls) {
        const QString trimmed = photo.trimmed();
        if (!trimmed.isEmpty()) {
            appendSurveyEvidence(images, trimmed, QStringLiteral("Survey photo"));
        }
    }
    if (const std::optional<QString> sketch = siteSurveyMetaForAction(record).sketchImage) {
        appendSurveyEvidence(images, *sketch, QStringLiteral("Survey sketch"));
    }
    return images;
}

// 356 is two single widths of 176 plus the 4 pt gap between the pictures.
double siteSurveyEvidencePanelWidth(qsizetype imageCount) { return imageCount >= 2 ? 356 : 176; }

pdf::NodePtr actionPdfSiteSurveyEvidenceImage(const SiteSurveyEvidenceImage& image) {
    pdf::BoxStyle strip;
    strip.fill = kSurveyCaptionFill;
    strip.height = kSurveyEvidenceCaptionHeight;
    strip.padding = QMarginsF(5, 0, 5, 0);
    strip.alignment = Qt::AlignVCenter;
    pdf::BoxStyle area;
    // The 1.5 is the frame's padding of 0.75 above and below: 168 - 14 - 1.5 leaves 152.5 pt under
    // the caption strip.
    area.height = kSurveyEvidenceImageHeight - kSurveyEvidenceCaptionHeight - 1.5;
    area.padding = QMarginsF(3, 3, 3, 3);
    pdf::BoxStyle frame;
    frame.fill = Qt::white;
    frame.border = kActionPdfPhotoBorder;
    frame.borderWidth = 0.75;
    frame.padding = QMarginsF(0.75, 0.75, 0.75, 0.75);
    frame.height = kSurveyEvidenceImageHeight;
    // The area's own 3 pt padding comes off twice, so the picture gets 152.5 - 6 = 146.5 pt.
    const double pictureHeight = *area.height - area.padding.top() - area.padding.bottom();
    // The caption must not wrap, because its strip has a fixed height of 14 pt.
    return pdf::box(pdf::column({pdf::box(pdf::text(image.caption, pdfBold(6.8), {.wrap = false}), strip),
                                 pdf::box(pdf::picture(actionPdfPhoto(image.jpeg), pdf::ImageFit::Contain, std::nullopt, pictureHeight),
                                          area)}),
                    frame);
}

// The width has to be the one siteSurveyEvidencePanelWidth gives for the same list, as the card
// also reserves a column of exactly that width.
pdf::NodePtr actionPdfSiteSurveyEvidencePanel(const QList<SiteSurveyEvidenceImage>& images, double width) {
    pdf::BoxStyle panel;
    panel.border = kActionPdfPhotoBorder;
    panel.borderWidth = 0.75;
    panel.width = width;
    panel.height = kSurveyEvidencePanelHeight;
    panel.padding = QMarginsF(1, 1, 1, 1);
    if (images.isEmpty()) {
        panel.alignment = Qt::AlignVCenter;
        return pdf::box(pdf::text(QStringLiteral("No photo or sketch attached"), pdfText(8, kActionPdfLabelColour),
                                  {.alignment = Qt::AlignHCenter}),
                        panel);
    }
    // A lone picture skips the row and fills the narrow panel; past this point images[0] and
    // images[1] both exist.
    if (images.size() == 1) {
        return pdf::box(actionPdfSiteSurveyEvidenceImage(images.first()), panel);
    }
    // Only two pictures ever fit the panel, also the wide one; the rest are counted.
    pdf::Nodes content{pdf::row({{actionPdfSiteSurveyEvidenceImage(images[0]), pdf::Sizing::flex()},
                                 {actionPdfSiteSurveyEvidenceImage(images[1]), pdf::Sizing::flex()}},
                                4)};
    // Five prepared pictures give "+ 3 more attached"; exactly two give no line.
    if (images.size() > 2) {
        content.push_back(pdf::text(QStringLiteral("+ %1 more attached").arg(images.size() - 2), pdfText(6.5, kActionPdfLabelColour)));
    }
    return pdf::box(pdf::column(std::move(content)), panel);
}

pdf::NodePtr actionPdfSiteSurveyCard(const ProjectActionItem& record, const ActionPdfReportNumberMap& numbers) {
    const SiteSurveyMeta meta = siteSurveyMetaForAction(record);
    const QList<SiteSurveyEvidenceImage> images = siteSurveyEvidenceImages(record);
    // Counts prepared pictures, not stored ones: three photos of which one fails to prepare give
    // the 356 pt panel and no count line.
    const double evidenceWidth = siteSurveyEvidencePanelWidth(images.size());
    std::vector<pdf::RowItem> columns{{actionPdfSiteSurveyEvidencePanel(images, evidenceWidth), pdf::Sizing::fixed(evidenceWidth)}};
    // A null plan adds no column, so the details widen instead of standing beside a blank space.
    if (const pdf::NodePtr plan = actionPdfSiteSurveyPlanPanel(meta, actionPdfReportNumber(record, numbers))) {
        // Repeats the plan panel's own width of 176, which is a private constant of its source
        // file; the two must change together.
        columns.push_back({plan, pdf::Sizing::fixed(176)});
    }
    columns.push_back({surveyCardDetails(record, meta, numbers), pdf::Sizing::flex()});
    pdf::BoxStyle card;
    card.fill = Qt::white;
    card.border = kActionPdfChipBorder;
    card.borderWidth = 0.55;
    card.radius = 3;
    card.padding = QMarginsF(8, 8, 8, 8);
    // The spacer sits inside the kept block, so the 8 pt below the card move to the next page with
    // it.
    return pdf::keepTogether(pdf::column({pdf::box(pdf::row(std::move(columns), 10), card), pdf::spacer(8)}));
}

} // namespace corvane::actions
