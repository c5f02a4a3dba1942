/*
 * Builds the parts that planning documents are assembled from: text styles, single lines, logo,
 * page header and footer, and table cells. Everything returns nodes or styles for the pdf layer
 * and draws nothing itself. Table cells go through planningCell, which owns the padding and row
 * height, while planningTableStyle turns the table's own padding off to match. Titles and names in
 * the header and footer pass through pdfSafe here, but table cell text does not.
 */
#include "features/master_programme/data/planning_pdf_layout.h"

#include "core/pdf/pdf_logo.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "features/master_programme/data/master_programme_pdf_service.h"

#include <QPainter>

namespace corvane::master_programme::planning_pdf {

TextStyle planningStyle(double size, bool bold, const QColor& colour) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

NodePtr planningLine(const QString& value, const TextStyle& style, Qt::Alignment alignment) {
    return pdf::text(value, style, TextOptions{.alignment = alignment, .maxLines = 1});
}

QString planningDate(const QDate& date, const QString& pattern) {
    return text::formatDate(date, pattern);
}

NodePtr planningSquare(double size, const QColor& colour) {
    // The colour is captured by value because the painter callback outlives this call and a
    // reference to the argument would dangle.
    return canvas(
        size,
        [colour](QPainter& painter, const QSizeF& area) {
            painter.fillRect(QRectF(QPointF(), area), colour);
        },
        size);
}

QImage planningLogo(const std::optional<QByteArray>& bytes) {
    // Missing bytes, empty bytes and bytes that Qt cannot decode all fall through to the Corvane
    // logo, so a bad upload does not stop the document.
    if (bytes && !bytes->isEmpty()) {
        const QImage company = QImage::fromData(*bytes);
        if (!company.isNull()) {
            return company;
        }
    }
    return corvanePdfLogo();
}

NodePtr planningLogoBox(const QImage& logo) {
    constexpr double kWidth = 105;
    constexpr double kHeight = 38;
    double width = kWidth;
    double height = kHeight;
    if (!logo.isNull() && logo.width() > 0 && logo.height() > 0) {
        // The smaller ratio wins, so neither side overflows. A 420 x 76 logo gives min(0.25, 0.5)
        // and prints at 105 x 19; a 21 x 19 logo gives min(5, 2) and is enlarged to 42 x 38.
        const double scale = std::min(kWidth / logo.width(), kHeight / logo.height());
        width = logo.width() * scale;
        height = logo.height() * scale;
    }
    BoxStyle style;
    style.width = kWidth;
    style.height = kHeight;
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return box(image(logo, ImageFit::Contain, width, height), style);
}

NodePtr planningHeader(const PlanningHeading& heading, int pageNumber, int pageCount) {
    using Service = MasterProgrammePdfService;
    NodePtr texts = column({planningLine(Service::pdfSafe(heading.title), planningStyle(17, true)),
                            planningLine(Service::pdfSafe(heading.companyName), planningStyle(9, true)),
                            planningLine(Service::pdfSafe(heading.subtitle), planningStyle(8))},
                           2);
    BoxStyle shaded;
    shaded.fill = kPlanningShadedBox;
    shaded.radius = 4;
    shaded.padding = QMarginsF(8, 5, 8, 5);
    NodePtr stamp = box(column({planningLine(heading.printed, planningStyle(8, true), Qt::AlignRight),
                                planningLine(QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount),
                                             planningStyle(7), Qt::AlignRight)},
                               2),
                        shaded);
    BoxStyle frame;
    frame.fill = kPlanningLightBox;
    frame.border = kPlanningGrid;
    frame.borderWidth = 0.6;
    frame.radius = 6;
    frame.padding = QMarginsF(10, 7, 10, 7);
    // The fixed 105 repeats kWidth of planningLogoBox, so change the two together. The texts take
    // whatever the logo and the date stamp leave.
    return box(row({{planningLogoBox(heading.logo), Sizing::fixed(105)},
                    {texts, Sizing::flex()},
                    {stamp, Sizing::intrinsic()}},
                   12, CrossAlignment::Center),
               frame);
}

NodePtr planningFooter(const QString& title) {
    const TextStyle muted = planningStyle(7, false, kPlanningMuted);
    return row(
        {{planningLine(QStringLiteral("Produced with Corvane"), muted), Sizing::flex()},
         {planningLine(MasterProgrammePdfService::pdfSafe(title), muted, Qt::AlignRight), Sizing::flex()}});
}

TableStyle planningTableStyle(double gridWidth) {
    TableStyle style;
    // Zero, because planningCell already pads by 4 and 2; padding here as well would make rows
    // taller than the fixed row heights.
    style.cellPadding = QMarginsF();
    style.border = kPlanningGrid;
    style.borderWidth = gridWidth;
    style.headerFill = kPlanningHeaderFill;
    style.alternateFill = kPlanningZebra;
    return style;
}

NodePtr planningCell(NodePtr content, double height, Qt::Alignment alignment) {
    BoxStyle style;
    style.height = height;
    style.padding = QMarginsF(4, 2, 4, 2);
    style.alignment = Qt::AlignVCenter;
    // Only centred content is wrapped in align. Other alignments leave the content as it is, so a
    // right-aligned cell depends on the alignment of its own text.
    return box(alignment & Qt::AlignHCenter ? align(std::move(content), Qt::AlignHCenter)
                                            : std::move(content),
               style);
}

NodePtr tableHeader(const QString& value, bool centred) {
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    return planningCell(
        pdf::text(value, planningStyle(6.5, true, Qt::white), TextOptions{.alignment = alignment}),
        kPlanningHeaderRow, alignment);
}

NodePtr textCell(const QString& value, bool bold, bool centred) {
    const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    // Three lines at size 6.2 are the limit for the 27 pt body row; longer text is cut there.
    return planningCell(
        pdf::text(value, planningStyle(6.2, bold), TextOptions{.alignment = alignment, .maxLines = 3}),
        kPlanningBodyRow, alignment);
}

QString printedToday() {
    return Clock::instance().today().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace corvane::master_programme::planning_pdf
