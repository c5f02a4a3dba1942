/*
 * Builds the styles and page furniture that the commercial PDFs have in common. The first-page
 * header combines an optional logo panel, the project's texts and a box of current figures, while
 * later pages get a single line over a rule. Each function returns a node or style and keeps no
 * state, but the figures box reads the clock, so the same project can give a different header on
 * another day.
 */
#include "features/commercial/presentation/pdf/commercial_pdf_parts.h"

#include "core/time/clock.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"
#include "features/projects/domain/project_status.h"

namespace corvane::commercial {

namespace {

const QColor kFrameGrey(0xB0BEC5);
const QColor kMutedText(0x546E7A);

// The image area follows from the panel: 86 - 2 x 5 = 76 wide and 52 - 2 x 5 = 42 high. The width
// of 86 is repeated as the logo column in commercialPdfHeader, so they change together.
pdf::NodePtr logoPanel(const QImage& logo) {
    pdf::BoxStyle style;
    style.fill = QColor(Qt::white);
    style.border = QColor(0xCFD8DC);
    style.borderWidth = 0.6;
    style.radius = 5;
    style.padding = QMarginsF(5, 5, 5, 5);
    style.width = 86;
    style.height = 52;
    style.alignment = Qt::AlignCenter;
    return pdf::box(pdf::image(logo, pdf::ImageFit::Contain, 76, 42), style);
}

pdf::NodePtr headerFigure(const QString& label, const QString& value, bool boldValue) {
    return pdf::column({pdf::text(label, pdf::TextStyle{.size = 7.5, .color = kMutedText}),
                        pdf::text(value, boldValue ? pdfBold(10) : pdf::TextStyle{.size = 10})},
                       1);
}

pdf::NodePtr headerFigures(const projects::Project& project) {
    // The clock is read once, so the issue date and the project week cannot fall on different
    // sides of midnight.
    const DateTime now = Clock::instance().now();
    pdf::BoxStyle style;
    style.fill = QColor(0xF5F5F5);
    style.radius = 4;
    style.padding = QMarginsF(8, 8, 8, 8);
    // Matches the fixed 150 column that commercialPdfHeader gives this box.
    style.width = 150;
    return pdf::box(pdf::column({headerFigure(QStringLiteral("Issue date"), now.date().toString(QStringLiteral("dd.MM.yyyy")), false),
                                 headerFigure(QStringLiteral("Project status"), projects::projectStatusLabel(project.status), true),
                                 headerFigure(QStringLiteral("Project week"), projectWeekLabel(project, now), true)},
                                4),
                    style);
}

} // namespace

pdf::PageFormat commercialPdfPageFormat() { return pdf::PageFormat::a4().landscape().withMargins(22); }

pdf::TextStyle pdfBold(double size) { return pdf::TextStyle{.size = size, .bold = true}; }

pdf::TextStyle pdfMutedBold() { return pdf::TextStyle{.size = 8, .bold = true, .color = kMutedText}; }

pdf::NodePtr pdfCell(const QString& text, bool bold) {
    // Trimming serves only the blank test: "  " becomes "-", while " A1 " keeps its spaces.
    const QString shown = text.trimmed().isEmpty() ? QStringLiteral("-") : text;
    return pdf::paddingBox(pdf::text(shown, pdf::TextStyle{.size = 7.5, .bold = bold}), QMarginsF(4, 4, 4, 4));
}

pdf::NodePtr commercialFramedBox(pdf::NodePtr child) {
    pdf::BoxStyle style;
    style.border = kFrameGrey;
    style.borderWidth = 1;
    style.radius = 6;
    style.padding = QMarginsF(10, 10, 10, 10);
    return pdf::box(std::move(child), style);
}

// A box without a child has no content to give it a size, so the fill and the set height alone
// make the line.
pdf::NodePtr commercialPdfRule(QColor colour, double thickness) {
    pdf::BoxStyle style;
    style.fill = colour;
    style.height = thickness;
    return pdf::box(nullptr, style);
}

// Absent, empty and undecodable logo bytes all give the same empty result, so a bad image drops
// the logo from the header and does not stop the document.
std::optional<QImage> commercialPdfLogo(const programme::ProgrammeTitleDefaults& defaults) {
    const std::optional<QByteArray> bytes = defaults.companyLogoBytes();
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    QImage image;
    if (!image.loadFromData(*bytes) || image.isNull()) {
        return std::nullopt;
    }
    return image;
}

pdf::NodePtr commercialPdfHeader(const projects::Project& project, bool clientForm, const std::optional<QImage>& logo,
                                 const std::optional<QString>& statementLabel, const std::optional<QString>& titleOverride) {
    // An override wins over clientForm, which then has no effect on the title.
    const QString title = titleOverride ? *titleOverride : clientForm ? kClientReviewStatementTitle : kCommercialStatementTitle;
    pdf::Nodes lines{pdf::text(title, pdfBold(20)), pdf::spacer(4), pdf::text(project.projectName, pdfBold(10))};
    if (statementLabel && !statementLabel->trimmed().isEmpty()) {
        lines.push_back(pdf::text(QStringLiteral("Financial statement: ") + statementLabel->trimmed(), pdfMutedBold()));
    }
    const QString client = project.clientName.value_or(QString()).trimmed();
    // A client recorded as "corvane", in whatever letter case, is treated like a blank one and
    // gets no line. The site line below differs: it is always printed, with a fallback text.
    if (!client.isEmpty() && client.toLower() != u"corvane") {
        lines.push_back(pdf::text(client));
    }
    const QString site = project.siteAddress.value_or(QString()).trimmed();
    lines.push_back(pdf::text(site.isEmpty() ? QStringLiteral("No site address recorded") : site));

    std::vector<pdf::RowItem> items;
    // Logo and gap are added as a pair, so without a logo the texts start at the left edge. An A4
    // landscape page is about 842 pt wide; the 22 pt margins and 12 pt padding leave about 774, so
    // the texts get 774 - 86 - 14 - 150 = 524 with a logo and 624 without.
    if (logo) {
        items.push_back({logoPanel(*logo), pdf::Sizing::fixed(86)});
        items.push_back({pdf::spacer(0, 14), pdf::Sizing::fixed(14)});
    }
    items.push_back({pdf::column(lines), pdf::Sizing::flex()});
    items.push_back({headerFigures(project), pdf::Sizing::fixed(150)});

    pdf::BoxStyle frame;
    frame.border = kFrameGrey;
    frame.borderWidth = 1;
    frame.radius = 6;
    frame.padding = QMarginsF(12, 12, 12, 12);
    // The space below the frame belongs to the header, which is why the documents set their
    // headerGap to 0; the continuation header does the same with 10.
    return pdf::column({pdf::box(pdf::row(items), frame), pdf::spacer(12)});
}

pdf::NodePtr commercialPdfContinuationHeader(const projects::Project& project, const QString& label,
                                             const QString& title) {
    const pdf::NodePtr line = pdf::row({{pdf::text(project.projectName + QStringLiteral(" | ") + label, pdfBold(9)), pdf::Sizing::flex()},
                                        {pdf::text(title, pdfMutedBold()), pdf::Sizing::intrinsic()}},
                                       8);
    return pdf::column({line, pdf::spacer(3), commercialPdfRule(kFrameGrey, 0.6), pdf::spacer(10)});
}

pdf::NodePtr commercialPdfFooter(const pdf::PageInfo& page) {
    const QString counter = QStringLiteral("Page ") + QString::number(page.pageNumber) + QStringLiteral(" of ") +
                            QString::number(page.pageCount);
    return pdf::row({{pdf::text(QStringLiteral("Produced with Corvane"), pdf::TextStyle{.size = 7.5, .color = QColor(0x607D8B)}),
                      pdf::Sizing::flex()},
                     {pdf::text(counter, pdf::TextStyle{.size = 8, .color = kMutedText}), pdf::Sizing::intrinsic()}});
}

} // namespace corvane::commercial
