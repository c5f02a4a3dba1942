/*
 * Turns record texts and colours into small styled pdf nodes that record documents stack, wrap or
 * place in rows. Each function fills a local BoxStyle where it needs a box, nests text inside it
 * and returns the finished tree, so no state is kept between calls. The metric alone comes back as
 * a row item, because its share of the row is part of its design.
 */
#include "features/actions/presentation/pdf/action_pdf_blocks.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

namespace corvane::actions {

namespace {

// Equal widths line the chips up in columns: four take 4 × 126 + 3 × 6 = 522 pt.
constexpr double kDetailChipWidth = 126;
constexpr double kDetailChipGap = 6;

// Gives the empty state and the metric tile one look; only the padding differs.
pdf::BoxStyle lightGreyBlock(QMarginsF padding) {
    pdf::BoxStyle style;
    style.fill = kActionPdfLightFill;
    style.border = QColor(0xE0, 0xE0, 0xE0);
    style.borderWidth = 0.5;
    style.radius = 3;
    style.padding = padding;
    return style;
}

} // namespace

pdf::NodePtr actionPdfTag(const QString& text, const QColor& colour) {
    pdf::BoxStyle style;
    style.fill = kActionPdfLightFill;
    style.border = colour;
    style.borderWidth = 0.6;
    style.radius = 3;
    style.padding = QMarginsF(6, 2.5, 6, 2.5);
    return pdf::box(pdf::text(text, pdfBold(8, colour)), style);
}

pdf::NodePtr actionPdfDetail(const QString& label, const QString& value, std::optional<QColor> colour) {
    pdf::BoxStyle style;
    style.fill = kActionPdfLightFill;
    // Without a colour the border falls back here, while line two's text gets the empty optional
    // and pdfBold picks its own default.
    style.border = colour.value_or(kActionPdfChipBorder);
    style.borderWidth = 1;
    style.radius = 3;
    style.padding = QMarginsF(6, 5, 6, 5);
    style.width = kDetailChipWidth;
    return pdf::box(pdf::column({pdf::text(label, pdfLabel()), pdf::text(value, pdfBold(8, colour))}, 2), style);
}

pdf::NodePtr actionPdfDetailWrap(pdf::Nodes chips) { return pdf::wrap(std::move(chips), kDetailChipGap, kDetailChipGap); }

pdf::NodePtr actionPdfLongText(const QString& label, const QString& text) {
    pdf::BoxStyle style;
    style.fill = kActionPdfLongTextFill;
    style.border = kActionPdfChipBorder;
    style.borderWidth = 0.75;
    style.radius = 3;
    style.padding = QMarginsF(7, 6, 7, 6);
    const pdf::NodePtr content = pdf::column({pdf::text(label, pdfLabel()), pdf::text(text, pdfText(8))}, 3);
    // The spacer stands outside the box, so the 5 pt below stay unfilled.
    return pdf::column({pdf::box(content, style), pdf::spacer(5)});
}

pdf::NodePtr actionPdfEmptyState(const QString& text) {
    return pdf::box(pdf::text(text, pdfText(9)), lightGreyBlock(QMarginsF(10, 9, 10, 9)));
}

pdf::RowItem actionPdfMetric(const QString& label, const QString& value, const QColor& colour) {
    pdf::BoxStyle bar;
    bar.fill = colour;
    bar.width = 4;
    bar.height = 24;
    const pdf::NodePtr figures = pdf::column({pdf::text(label, pdfLabel()), pdf::text(value, pdfBold(14))}, 2);
    // The bar is a box without content, so its size comes from the style alone; the fixed 4 pt
    // repeats bar.width and must change with it.
    const pdf::NodePtr content = pdf::row({{pdf::box(nullptr, bar), pdf::Sizing::fixed(4)}, {figures, pdf::Sizing::flex()}}, 8,
                                          pdf::CrossAlignment::Center);
    return {pdf::box(content, lightGreyBlock(QMarginsF(9, 8, 9, 8))), pdf::Sizing::flex()};
}

pdf::NodePtr actionPdfHeaderCell(const QString& text) { return pdf::text(text, pdfBold(8, Qt::white)); }

} // namespace corvane::actions
