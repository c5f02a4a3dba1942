/*
 * Lays out the register of sent review links as a PDF. The builder sorts a copy of the issue log,
 * turns each entry into a framed box with a heading band and an item table, and hands the finished
 * body to one flowing section. Each table row starts from the values saved with the link and takes
 * over the current line's answers when that line is found. Header, footer, page format and cell
 * styles come from the parts shared with the financial statement.
 */
#include "features/commercial/presentation/pdf/commercial_issue_log_pdf.h"

#include "core/pdf/pdf.h"
#include "features/commercial/domain/commercial_issue_log.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/presentation/pdf/commercial_pdf_parts.h"

#include <algorithm>

namespace corvane::commercial {

namespace {

const QString kLinksSentTitle = QStringLiteral("Commercial Links Sent");
const QColor kIssueLogRule(0xCFD8DC);

// The ten names stand in the same order as the cells of commercialIssueLogPdfItemRow and the
// shares in commercialIssueLogPdfTable; a column added, removed or moved has to change in all
// three.
pdf::TableRow issueLogTableHeader() {
    pdf::TableRow header;
    for (const char* name : {"Section", "Item", "Description", "Requested", "Omit", "Add", "Status", "Client status",
                             "Client replied", "Contractor approval / comment"}) {
        header.cells.push_back(
            pdf::paddingBox(pdf::text(QString::fromLatin1(name), pdfBold(7.5).withColor(Qt::white)), QMarginsF(4, 4, 4, 4)));
    }
    header.fill = QColor(0x111827);
    return header;
}

pdf::TableRow commercialIssueLogPdfItemRow(const CommercialStatement& statement, const CommercialIssueLogItem& item) {
    const std::shared_ptr<CommercialLine> current = currentCommercialLineForIssueItem(statement, item);
    // These start as the snapshot's values and are printed as they are when no current line is
    // found for the item.
    QString status = item.status;
    QString clientStatus = item.clientStatus;
    QString contractor = item.contractorComment;
    QString replied = item.clientRespondedAt;
    if (current) {
        status = commercialLineStatus(current->status, current->clientStatus);
        clientStatus = clientResponseValue(current->clientStatus);
        contractor = commercialIssueContractorSummary(*current);
        // A current line without a reply time keeps the snapshot's time, whereas its status,
        // client status and contractor summary replace the snapshot's even when they are blank.
        if (!current->clientRespondedAt.trimmed().isEmpty()) {
            replied = current->clientRespondedAt;
        }
    }
    pdf::TableRow row;
    row.canSplit = true;
    row.cells = {pdfCell(item.section),
                 pdfCell(item.item),
                 pdfCell(item.description),
                 pdfCell(commercialIssueRequestedLabel(item)),
                 pdfCell(item.omit),
                 pdfCell(item.add),
                 pdfCell(status),
                 pdfCell(clientStatus),
                 pdfCell(clientResponseDateAndOptionalTime(replied)),
                 pdfCell(contractor)};
    return row;
}

pdf::NodePtr commercialIssueLogPdfTable(const CommercialStatement& statement, const CommercialIssueLogEntry& entry) {
    std::vector<pdf::Sizing> columns;
    // The weights add up to 11.1. Description at 2.0 and the contractor comment at 1.8 are the
    // widest because they hold free text, and the item reference at 0.7 is the narrowest.
    for (double share : {1.0, 0.7, 2.0, 0.9, 0.8, 0.8, 1.0, 1.1, 1.0, 1.8}) {
        columns.push_back(pdf::Sizing::flex(share));
    }
    std::vector<pdf::TableRow> rows;
    for (const CommercialIssueLogItem& item : entry.items) {
        rows.push_back(commercialIssueLogPdfItemRow(statement, item));
    }
    pdf::TableStyle style;
    // The cells bring their own 4 pt padding, from pdfCell in the rows and paddingBox in the
    // header, so table padding would come on top of it.
    style.cellPadding = QMarginsF(0, 0, 0, 0);
    style.border = kIssueLogRule;
    style.borderWidth = 0.5;
    style.headerFill = QColor(0x111827);
    return pdf::table(std::move(columns), issueLogTableHeader(), std::move(rows), style);
}

pdf::NodePtr commercialIssueLogPdfEntry(const CommercialStatement& statement, const CommercialIssueLogEntry& entry) {
    const QString issuedBy = commercialIssuerShown(entry.issuedBy);
    // A blank recipient is shown as "Client"; any other text is printed untrimmed.
    const QString issuedTo = entry.issuedTo.trimmed().isEmpty() ? QStringLiteral("Client") : entry.issuedTo;
    const QString issued = QStringLiteral("Issued ") + clientResponseDate(entry.issuedAt) + QStringLiteral(" by ") + issuedBy +
                           QStringLiteral(" to ") + issuedTo;
    const pdf::NodePtr heading = pdf::column({pdf::text(entry.linkLabel, pdfBold(11)), pdf::spacer(2),
                                              pdf::text(issued, pdf::TextStyle{.size = 8, .color = QColor(0x455A64)})});
    // One item reads "1 item"; none reads "0 items" and three "3 items".
    const QString count =
        QString::number(entry.items.size()) + (entry.items.size() == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
    pdf::BoxStyle band;
    band.fill = QColor(0xF5F5F5);
    band.padding = QMarginsF(8, 6, 8, 6);
    // The count takes just the width of its text and the heading gets the rest, so a long link
    // label does not push the count out of the band.
    const pdf::NodePtr top =
        pdf::box(pdf::row({{heading, pdf::Sizing::flex()}, {pdf::text(count, pdfMutedBold()), pdf::Sizing::intrinsic()}}, 8), band);
    pdf::BoxStyle frame;
    frame.border = QColor(0xB0BEC5);
    frame.borderWidth = 1;
    frame.radius = 4;
    return pdf::box(pdf::column({top, commercialIssueLogPdfTable(statement, entry)}), frame);
}

// Stands in for the entries when the log is empty, so the register still says that nothing was
// sent.
pdf::NodePtr noLinksBox() {
    pdf::BoxStyle style;
    style.border = QColor(0xB0BEC5);
    style.borderWidth = 1;
    style.radius = 4;
    style.padding = QMarginsF(10, 10, 10, 10);
    return pdf::box(pdf::text(QStringLiteral("No commercial review links have been recorded."), pdf::TextStyle{.size = 9}), style);
}

} // namespace

QByteArray buildCommercialIssueLogPdf(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                                      const CommercialStatement& statement) {
    // Sorting works on a copy of the vector, which leaves the statement's own order alone; the
    // entries themselves are shared, not copied. Pointers in the log must not be null, as both the
    // sort and the loop below dereference them.
    std::vector<std::shared_ptr<CommercialIssueLogEntry>> entries = statement.issueLog;
    // The stable sort keeps links with equal issuedAt in the order the log holds them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::shared_ptr<CommercialIssueLogEntry>& a, const std::shared_ptr<CommercialIssueLogEntry>& b) {
                         return a->issuedAt < b->issuedAt;
                     });
    pdf::Nodes body{
        pdf::text(QStringLiteral("Commercial Links Sent Register"), pdfBold(15)), pdf::spacer(4),
        pdf::text(QStringLiteral("This register records each commercial review link sent to the client, the items included at the "
                                 "time, and the latest client and contractor response position."),
                  pdf::TextStyle{.size = 9}),
        pdf::spacer(10)};
    if (entries.empty()) {
        body.push_back(noLinksBox());
    }
    for (const std::shared_ptr<CommercialIssueLogEntry>& entry : entries) {
        body.push_back(commercialIssueLogPdfEntry(statement, *entry));
        body.push_back(pdf::spacer(12));
    }

    const std::optional<QImage> logo = commercialPdfLogo(defaults);
    pdf::FlowSection section;
    section.format = commercialPdfPageFormat();
    // The header function is kept in the section and called per page, so it holds its own copies
    // of the project and the logo.
    section.header = [project, logo](const pdf::PageInfo& page) {
        return page.pageNumber == 1
                   ? commercialPdfHeader(project, false, logo, std::nullopt, kLinksSentTitle)
                   : commercialPdfContinuationHeader(project, QStringLiteral("All issued review links"), kLinksSentTitle);
    };
    section.footer = [](const pdf::PageInfo& page) { return commercialPdfFooter(page); };
    // Both headers end with their own spacer, so a gap here would widen the space above the body.
    section.headerGap = 0;
    section.body = std::move(body);
    pdf::Document document(kLinksSentTitle);
    document.addSection(std::move(section));
    return document.build(corvanePdfTheme());
}

} // namespace corvane::commercial
