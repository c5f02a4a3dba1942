/*
 * Builds the two page decorations that wrap a section report's body, the framed header box and the
 * footer line. The header gathers its text lines first, leaves out project details that yield no
 * text, then sets logo, text and issue box side by side in one row. The footer depends only on the
 * page it is given, so it is built anew for each page number. Nothing is kept between calls.
 */
#include "features/actions/presentation/pdf/action_register_pdf_frame.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/presentation/pdf/action_pdf_site_address.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/projects/domain/project_status.h"

namespace corvane::actions {

namespace {

// Each width serves both the box and its fixed row cell, so the two have to change together.
constexpr double kLogoWidth = 150;
constexpr double kLogoHeight = 54;
constexpr double kLogoGap = 14;
constexpr double kIssueBoxWidth = 160;

} // namespace

pdf::NodePtr actionRegisterPdfHeader(const QString& title, const projects::Project& project, const std::optional<QImage>& logo,
                                     const QDate& issueDate) {
    pdf::Nodes lines{pdf::text(title, pdfBold(20)), pdf::text(project.projectName, pdfBold(11))};
    // Job and client lines are added only when optionalText yields a value, so a project without
    // them gets a shorter header and no bare "Job" label. The address line below has no such check
    // and is added for every project.
    if (const auto job = optionalText(project.jobNumber)) {
        lines.push_back(pdf::text(QStringLiteral("Job ") + *job, pdfText(9)));
    }
    if (const auto client = optionalText(project.clientName)) {
        lines.push_back(pdf::text(QStringLiteral("Client: ") + *client, pdfText(9)));
    }
    lines.push_back(pdf::text(pdfHeadingSiteAddress(project), pdfText(9)));

    pdf::BoxStyle issueStyle;
    issueStyle.fill = kActionPdfLightFill;
    issueStyle.border = kActionPdfChipBorder;
    issueStyle.borderWidth = 0.5;
    issueStyle.radius = 3;
    issueStyle.padding = QMarginsF(8, 7, 8, 7);
    const pdf::NodePtr issueBox = pdf::box(pdf::column({pdf::text(QStringLiteral("Issue date"), pdfLabel()),
                                                        pdf::text(issueDate.toString(QStringLiteral("dd.MM.yyyy")), pdfBold(10)),
                                                        pdf::spacer(4), pdf::text(QStringLiteral("Project status"), pdfLabel()),
                                                        pdf::text(projects::projectStatusLabel(project.status), pdfBold(10))},
                                                       2),
                                           issueStyle);

    std::vector<pdf::RowItem> items;
    // Without a logo neither its cell nor the gap after it enters the row, so the text column
    // starts at the left edge of the frame's padding.
    if (logo) {
        pdf::BoxStyle logoStyle;
        logoStyle.fill = Qt::white;
        logoStyle.width = kLogoWidth;
        logoStyle.height = kLogoHeight;
        logoStyle.alignment = Qt::AlignCenter;
        items.push_back({pdf::box(pdf::image(*logo, pdf::ImageFit::Contain, kLogoWidth, kLogoHeight), logoStyle),
                         pdf::Sizing::fixed(kLogoWidth)});
        items.push_back({pdf::spacer(0, kLogoGap), pdf::Sizing::fixed(kLogoGap)});
    }
    // The text column is the one flexible cell: it takes what the fixed logo, gap and issue box
    // leave over, and a long title has to fit there.
    items.push_back({pdf::column(std::move(lines), 3), pdf::Sizing::flex()});
    items.push_back({issueBox, pdf::Sizing::fixed(kIssueBoxWidth)});

    pdf::BoxStyle frame;
    frame.border = QColor(0xE0, 0xE0, 0xE0);
    frame.borderWidth = 0.75;
    frame.radius = 4;
    frame.padding = QMarginsF(12, 12, 12, 12);
    return pdf::box(pdf::row(std::move(items), 10), frame);
}

pdf::NodePtr actionRegisterPdfFooter(const pdf::PageInfo& page) {
    const pdf::NodePtr left = pdf::text(QStringLiteral("Produced with Corvane"), pdfText(7, QColor(0x60, 0x7D, 0x8B)));
    // Two numbers fill the markers in order, so page 2 of 5 reads "Page 2 of 5".
    const pdf::NodePtr right = pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                                         pdfText(8, kActionPdfLabelColour), {.alignment = Qt::AlignRight});
    return pdf::row({{left, pdf::Sizing::flex()}, {right, pdf::Sizing::flex()}}, 8, pdf::CrossAlignment::End);
}

} // namespace corvane::actions
