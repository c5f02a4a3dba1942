/*
 * Turns statement lines and figures into the document nodes of the printed statement: tiles,
 * tables, cards and total lines. The public functions at the end each build one block and return
 * its node; the helpers before them build the rows, cells and form fields that go inside. Totals
 * arrive already worked out, while the funding rows and package names come from the rules shared
 * with the rest of the statement. The client form adds two columns to the line register, so its
 * widths, header, line rows and subtotal row must all agree on the number of cells. No state is
 * kept between calls beyond the constant colours.
 */
#include "features/commercial/presentation/pdf/statement_pdf_sections.h"

#include "features/commercial/domain/commercial_breakdown_figures.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/pdf/commercial_pdf_parts.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"

#include <QStringList>

namespace corvane::commercial {

namespace {

// QColor reads these as 0xRRGGBB and ignores alpha, so the colours are opaque without a leading
// FF.
const QColor kRegisterRule(0xCFD8DC);
const QColor kDarkBand(0x111827);
const QColor kLightTile(0xF5F5F5);

pdf::NodePtr sectionTitle(const QString& title) { return pdf::text(title, pdfBold(13)); }

// The dark variant swaps fill, border and both text colours together, so the text stays readable
// on the band. Only the value is held to one line; a long label may still wrap.
pdf::NodePtr pdfMetric(const QString& label, const QString& value, bool dark = false) {
    pdf::BoxStyle style;
    style.fill = dark ? kDarkBand : kLightTile;
    style.border = dark ? kDarkBand : QColor(0xE0E0E0);
    style.radius = 5;
    style.padding = QMarginsF(8, 8, 8, 8);
    const QColor labelColour = dark ? QColor(Qt::white) : QColor(0x455A64);
    const QColor valueColour = dark ? QColor(Qt::white) : QColor(Qt::black);
    pdf::TextOptions oneLine;
    oneLine.maxLines = 1;
    return pdf::box(pdf::column({pdf::text(label, pdfBold(8).withColor(labelColour)),
                                 pdf::text(value, pdfBold(11).withColor(valueColour), oneLine)},
                                3),
                    style);
}

// Summary tables (funding, valuations): 8 pt, a bold header on #EEEEEE.
pdf::NodePtr summaryTable(const QStringList& headers, const std::vector<QStringList>& rows) {
    // Each cell carries its own padding, which is why the table's cell padding is set to zero
    // below. Changing only one of the two would add the paddings together or lose them.
    const auto cell = [](const QString& text, bool bold) {
        return pdf::paddingBox(pdf::text(text, pdf::TextStyle{.size = 8, .bold = bold}), QMarginsF(4, 3, 4, 3));
    };
    pdf::TableRow header;
    for (const QString& name : headers) {
        header.cells.push_back(cell(name, true));
    }
    std::vector<pdf::TableRow> body;
    for (const QStringList& texts : rows) {
        pdf::TableRow row;
        for (const QString& text : texts) {
            row.cells.push_back(cell(text, false));
        }
        body.push_back(std::move(row));
    }
    pdf::TableStyle style;
    style.cellPadding = QMarginsF(0, 0, 0, 0);
    style.border = kRegisterRule;
    style.headerFill = QColor(0xEEEEEE);
    style.repeatHeader = false;
    // The column count comes from the headers and all columns share the width equally, so each row
    // must bring as many texts as there are headers.
    return pdf::table(std::vector<pdf::Sizing>(headers.size(), pdf::Sizing::flex()), header, std::move(body), style);
}

// The ten shared columns come first and the two client columns last: ten widths in the internal
// form, twelve in the client form. A new column needs a width here, a name in pdfTableHeader and a
// cell in both pdfLineRow and pdfSubtotalRow, at the same position.
std::vector<pdf::Sizing> pdfColumnWidths(bool clientForm) {
    std::vector<pdf::Sizing> widths;
    // Shares are relative, not points. In the internal form they add up to 10.45, so the
    // description takes 2.2 / 10.45, about 21% of the width; the client columns raise the sum to
    // 13.55 and the same share falls to about 16%.
    for (double share : {0.55, 2.2, 0.8, 0.6, 0.7, 0.9, 0.9, 0.9, 1.1, 1.8}) {
        widths.push_back(pdf::Sizing::flex(share));
    }
    if (clientForm) {
        widths.push_back(pdf::Sizing::flex(2.0));
        widths.push_back(pdf::Sizing::flex(1.1));
    }
    return widths;
}

pdf::TableRow pdfTableHeader(bool clientForm) {
    QStringList names{QStringLiteral("Item"), QStringLiteral("Description"), QStringLiteral("B/Q Ref"), QStringLiteral("Qty"),
                      QStringLiteral("Unit"), QStringLiteral("Rate"), QStringLiteral("Omit"), QStringLiteral("Add")};
    // The first eight names are common to both forms. Columns nine and ten hold the same cells in
    // either form and differ only in their heading; the client form then adds its two fillable
    // columns.
    if (clientForm) {
        names << QStringLiteral("Current position") << QStringLiteral("Contractor / response journal")
              << QStringLiteral("Client comment / dispute") << QStringLiteral("Client response");
    } else {
        names << QStringLiteral("Status") << QStringLiteral("Commercial comments / response journal");
    }
    pdf::TableRow header;
    for (const QString& name : names) {
        header.cells.push_back(pdf::paddingBox(pdf::text(name, pdfBold(7.5).withColor(Qt::white)), QMarginsF(4, 4, 4, 4)));
    }
    header.fill = kDarkBand;
    return header;
}

// The frame and the field inside it use the same fill and border colours, so the pair reads as one
// input area. A colour changed here should change in clientFieldStyle as well.
pdf::BoxStyle clientFieldFrame() {
    pdf::BoxStyle style;
    style.fill = QColor(0xFFFBEB);
    style.border = QColor(0xFFB300);
    style.borderWidth = 0.5;
    style.radius = 3;
    style.height = 24;
    style.padding = QMarginsF(3, 2, 3, 2);
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return style;
}

// Height and type size are left to the caller because the comment field shares its frame with a
// label and gets 13, while the response field stands alone and gets 16.
pdf::FormFieldStyle clientFieldStyle(double height, double fontSize) {
    pdf::FormFieldStyle style;
    style.height = height;
    style.fontSize = fontSize;
    style.border = QColor(0xFFB300);
    style.fill = QColor(0xFFFBEB);
    return style;
}

pdf::NodePtr pdfClientField(CommercialSectionType section, const CommercialLine& line) {
    const pdf::NodePtr label = pdf::text(QStringLiteral("Client comment"), pdf::TextStyle{.size = 6.5, .color = QColor(0x78909C)});
    // PDF fields with the same full name are one field and share a value, so the name is built
    // from the register and the line id. Ids must therefore be unique within a register. The field
    // starts with the comment already stored on the line, trimmed.
    const pdf::NodePtr field =
        pdf::textField(clientCommentFieldName(section, line.id), line.clientComment.trimmed(), clientFieldStyle(13, 7));
    return pdf::paddingBox(pdf::box(pdf::column({label, field}), clientFieldFrame()), QMarginsF(3, 3, 3, 3));
}

pdf::NodePtr pdfClientStatusField(CommercialSectionType section, const CommercialLine& line) {
    // The list offers the fixed set of responses, and the line's stored client status is mapped
    // through clientResponseValue to give the starting choice.
    const pdf::NodePtr field = pdf::choiceField(clientStatusFieldName(section, line.id), clientResponseValues(),
                                                clientResponseValue(line.clientStatus), clientFieldStyle(16, 6.8));
    // 88 pt wide where the column allows; a narrower column takes the field at its own width.
    return pdf::paddingBox(pdf::box(field, clientFieldFrame()), QMarginsF(3, 3, 3, 3));
}

// Builds one register row whose cells follow the order of the header names. The status and journal
// cells are made the same way in both forms; only the omit and add amounts and the two trailing
// fields depend on the form.
pdf::TableRow pdfLineRow(bool clientForm, CommercialSectionType section, const CommercialLine& line) {
    const LineFigures figures = pageLineFigures(line.status, line.clientStatus, line.omit, line.add);
    // The client form shows the omit and add as entered on the line, whereas the internal form
    // shows what effectiveOmit and effectiveAdd make of them given the line's two statuses. The
    // totals passed for the subtotal row need to be worked out on the same basis, or the column
    // will not add up to it.
    const Money omit = clientForm ? parseMoney(line.omit) : effectiveOmit(figures);
    const Money add = clientForm ? parseMoney(line.add) : effectiveAdd(figures);
    pdf::TableRow row;
    // Descriptions and response journals can run long, so a row may continue on the next page
    // instead of having to fit on one.
    row.canSplit = true;
    row.cells = {pdfCell(line.item),
                 pdfCell(descriptionWithRequest(line, section == CommercialSectionType::Variations)),
                 pdfCell(line.bqRef),
                 pdfCell(line.quantity),
                 pdfCell(line.unit),
                 pdfCell(moneyText(parseMoney(line.rate))),
                 pdfCell(moneyText(omit)),
                 pdfCell(moneyText(add)),
                 pdfCell(commercialLineStatus(line.status, line.clientStatus)),
                 pdfCell(commentsWithClientResponse(line))};
    if (clientForm) {
        row.cells.push_back(pdfClientField(section, line));
        row.cells.push_back(pdfClientStatusField(section, line));
    }
    return row;
}

// Prints totals it is given and does not add up the rows above it. Its cells must match pdfLineRow
// column for column, including the blank ones.
pdf::TableRow pdfSubtotalRow(bool clientForm, const SectionTotals& totals) {
    pdf::TableRow row;
    row.fill = kLightTile;
    row.cells.push_back(pdfCell(QStringLiteral("Sub total"), true));
    // Five blanks stand under Description, B/Q Ref, Qty, Unit and Rate, which puts the omit and
    // add totals under their own columns.
    for (int blank = 0; blank < 5; ++blank) {
        row.cells.push_back(pdfCell(QString(), true));
    }
    row.cells.push_back(pdfCell(moneyText(totals.omit), true));
    row.cells.push_back(pdfCell(moneyText(totals.add), true));
    row.cells.push_back(pdfCell(QString(), true));
    // Net is adds less omits: omits of 500 and adds of 800 give a net of 300, and the reverse
    // gives -300. It sits in the wide journal column, with the status column left blank before it.
    row.cells.push_back(pdfCell(QStringLiteral("Net ") + moneyText(totals.add - totals.omit), true));
    if (clientForm) {
        row.cells.push_back(pdfCell(QString(), true));
        row.cells.push_back(pdfCell(QString(), true));
    }
    return row;
}

// The upload time is converted to local time before formatting, so the printed hour depends on the
// time zone of the machine that builds the document.
QString attachmentText(const CommercialBreakdownAttachment& attachment) {
    return attachment.fileName + QStringLiteral(" (") +
           attachment.uploadedAt.toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy HH:mm")) + QLatin1Char(')');
}

QString attachmentsText(const std::vector<CommercialBreakdownAttachment>& attachments) {
    QStringList texts;
    for (const CommercialBreakdownAttachment& attachment : attachments) {
        texts << attachmentText(attachment);
    }
    return texts.join(QStringLiteral("; "));
}

// A breakdown figure: "-" when blank, zero below half a penny.
QString breakdownCellText(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("-") : text; }

pdf::NodePtr breakdownTable(const CommercialLine& line) {
    // Header and body cells share this helper, so the dash for blank text applies to both. As in
    // summaryTable, the padding sits in the cell and the table's own is zero.
    const auto cell = [](const QString& text, bool bold) {
        return pdf::paddingBox(pdf::text(breakdownCellText(text), pdf::TextStyle{.size = 7.5, .bold = bold}), QMarginsF(4, 4, 4, 4));
    };
    pdf::TableRow header;
    for (const char* name : {"Category", "Description", "Qty", "Unit", "Rate", "Total"}) {
        header.cells.push_back(cell(QString::fromLatin1(name), true));
    }
    std::vector<pdf::TableRow> rows;
    for (const CommercialBreakdownItem& item : line.breakdownItems) {
        pdf::TableRow row;
        // The item's total is worked out from its quantity and rate at this point. Rate and total
        // pass through moneyText, while category, description, quantity and unit are printed as
        // stored.
        row.cells = {cell(item.category, false), cell(item.description, false), cell(item.quantity, false), cell(item.unit, false),
                     cell(moneyText(parseMoney(item.rate)), false), cell(moneyText(lineValue(item.quantity, item.rate)), false)};
        rows.push_back(std::move(row));
    }
    pdf::TableStyle style;
    style.cellPadding = QMarginsF(0, 0, 0, 0);
    style.border = kRegisterRule;
    style.headerFill = kRegisterRule;
    style.repeatHeader = false;
    // Every column but the description is as wide as its content; the description takes what is
    // left. The order here must follow the header names.
    std::vector<pdf::Sizing> columns{pdf::Sizing::intrinsic(), pdf::Sizing::flex(), pdf::Sizing::intrinsic(),
                                     pdf::Sizing::intrinsic(), pdf::Sizing::intrinsic(), pdf::Sizing::intrinsic()};
    return pdf::table(std::move(columns), header, std::move(rows), style);
}

// Stacks the heading, item table, total, notes and supporting files of one line. Optional parts
// bring their own spacer, so a missing one leaves no gap.
pdf::NodePtr breakdownCard(const CommercialLine& line) {
    const QString description = line.description.trimmed();
    pdf::Nodes parts{pdf::text(line.item + QStringLiteral(" - ") +
                                   (description.isEmpty() ? QStringLiteral("Commercial statement item") : description),
                               pdfBold(10)),
                     pdf::spacer(5)};
    // A line without items skips the table but still gets its breakdown total.
    if (!line.breakdownItems.empty()) {
        parts.push_back(breakdownTable(line));
    }
    parts.push_back(pdf::spacer(5));
    pdf::TextOptions right;
    right.alignment = Qt::AlignRight;
    parts.push_back(pdf::text(QStringLiteral("Breakdown total ") + moneyText(commercialBreakdownTotal(line)), pdfBold(9), right));
    if (const QString notes = line.breakdownNotes.trimmed(); !notes.isEmpty()) {
        parts.push_back(pdf::spacer(4));
        parts.push_back(pdf::text(notes, pdf::TextStyle{.size = 8}));
    }
    if (!line.breakdownAttachments.empty()) {
        // Only file names are listed here; the evidence register adds the upload times through
        // attachmentsText.
        QStringList names;
        for (const CommercialBreakdownAttachment& attachment : line.breakdownAttachments) {
            names << attachment.fileName;
        }
        parts.push_back(pdf::spacer(4));
        parts.push_back(pdf::text(QStringLiteral("Supporting files: ") + names.join(QStringLiteral(", ")), pdf::TextStyle{.size = 8}));
    }
    pdf::BoxStyle style;
    style.fill = QColor(0xEDE7F6);
    style.border = QColor(0xD1C4E9);
    style.borderWidth = 1;
    style.radius = 4;
    style.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(pdf::column(parts), style);
}

pdf::NodePtr evidenceCard(const CommercialLine& variation) {
    // The B/Q reference heads the card when it has one, otherwise the item number does. A
    // reference of spaces counts as blank, because the test is made on the trimmed text.
    const QString reference = variation.bqRef.trimmed().isEmpty() ? variation.item : variation.bqRef.trimmed();
    const QString description = variation.description.trimmed().isEmpty() ? QStringLiteral("Variation") : variation.description.trimmed();
    pdf::Nodes parts{pdf::text(reference + QStringLiteral(" — ") + description, pdfBold(10)), pdf::spacer(5)};
    const pdf::TextStyle small{.size = 8};
    if (!variation.externalBreakdownAttachments.empty()) {
        parts.push_back(pdf::text(QStringLiteral("Breakdown supplied: ") + attachmentsText(variation.externalBreakdownAttachments), small));
    }
    // The gap belongs between the two lists, so it is added only when both are present.
    if (!variation.externalBreakdownAttachments.empty() && !variation.approvalEvidenceAttachments.empty()) {
        parts.push_back(pdf::spacer(3));
    }
    if (!variation.approvalEvidenceAttachments.empty()) {
        parts.push_back(
            pdf::text(QStringLiteral("Client approval evidence: ") + attachmentsText(variation.approvalEvidenceAttachments), small));
    }
    pdf::BoxStyle style;
    style.border = QColor(0xB0BEC5);
    style.borderWidth = 1;
    style.radius = 4;
    style.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(pdf::column(parts), style);
}

// The label stretches and the value keeps its natural width, which pushes the values of stacked
// lines to the same right edge.
pdf::NodePtr pdfTotalLine(const QString& label, const QString& value, bool bold = false) {
    const pdf::TextStyle style = bold ? pdfBold(10) : pdf::TextStyle{};
    return pdf::paddingBox(pdf::row({{pdf::text(label, style), pdf::Sizing::flex()}, {pdf::text(value, style), pdf::Sizing::intrinsic()}}, 8),
                           QMarginsF(0, 2, 0, 2));
}

} // namespace

pdf::NodePtr pdfTotalsBand(const CommercialTotals& totals) {
    // Pending movement counts as if it were approved: a contract sum of 10,000 with 500 approved
    // and 250 pending gives 10,750.
    const Money potentialNet = totals.contractSum + totals.approvedMovement + totals.pendingMovement;
    return pdf::row({{pdfMetric(QStringLiteral("Contract sum net"), moneyText(totals.contractSum)), pdf::Sizing::flex()},
                     {pdfMetric(QStringLiteral("Approved movement"), moneyText(totals.approvedMovement)), pdf::Sizing::flex()},
                     {pdfMetric(QStringLiteral("Pending review value"), moneyText(totals.pendingMovement)), pdf::Sizing::flex()},
                     {pdfMetric(QStringLiteral("Potential net excl. VAT"), moneyText(potentialNet)), pdf::Sizing::flex()},
                     {pdfMetric(QStringLiteral("Potential gross incl. VAT"), moneyText(totals.grossTotal()), true), pdf::Sizing::flex()}},
                    8);
}

pdf::NodePtr pdfWorkPackageSummary(const projects::Project& project, const CommercialStatement& statement) {
    std::vector<QStringList> rows;
    // The rows keep the order of the statement's named financial statements, and one with no
    // invoices or lines still gets a row.
    for (const FundingPackageFigures& figures : fundingPackageFigures(project, statement)) {
        rows.push_back({figures.name, moneyText(figures.authorised), moneyText(figures.netInvoiced), moneyText(figures.agreedOutstanding)});
    }
    const QStringList headers{QStringLiteral("Work package"), QStringLiteral("Authorised"), QStringLiteral("Net invoiced"),
                              QStringLiteral("Agreed outstanding")};
    return commercialFramedBox(pdf::column({sectionTitle(QStringLiteral("Funding Package Position")), pdf::spacer(6), summaryTable(headers, rows)}));
}

// Lists the lines in the order given and applies no filter of its own, so the caller decides which
// lines appear. With no lines, the table still has its header and subtotal row.
pdf::NodePtr pdfSection(bool clientForm, const CommercialLines& lines, CommercialSectionType section,
                        const QString& title, const SectionTotals& totals) {
    std::vector<pdf::TableRow> rows;
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        rows.push_back(pdfLineRow(clientForm, section, *line));
    }
    // The subtotal must come last, and the totals must cover the same lines as the list passed in,
    // since nothing here compares the two.
    rows.push_back(pdfSubtotalRow(clientForm, totals));
    pdf::TableStyle style;
    style.cellPadding = QMarginsF(0, 0, 0, 0);
    style.border = kRegisterRule;
    style.borderWidth = 0.5;
    style.headerFill = kDarkBand;
    style.repeatHeader = false;
    return pdf::column({sectionTitle(title), pdf::spacer(6),
                        pdf::table(pdfColumnWidths(clientForm), pdfTableHeader(clientForm), std::move(rows), style)});
}

// Makes a card for every line it receives, without checking that a breakdown was issued; the
// caller narrows the list first. An empty list would leave the title standing alone.
pdf::NodePtr pdfCommercialBreakdowns(const CommercialLines& lines) {
    pdf::Nodes parts{sectionTitle(QStringLiteral("Submitted Cost Breakdowns")), pdf::spacer(6)};
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        parts.push_back(breakdownCard(*line));
        parts.push_back(pdf::spacer(7));
    }
    return pdf::column(parts);
}

// Expects variations already narrowed to those with evidence. One without either kind of
// attachment would still get a card, holding only its heading.
pdf::NodePtr pdfVariationEvidenceRegister(const CommercialLines& variations) {
    pdf::Nodes parts{sectionTitle(QStringLiteral("Variation Evidence Register")), pdf::spacer(3),
                     pdf::text(QStringLiteral("Documents retained where the breakdown or approval was exchanged outside the Corvane client link."),
                               pdf::TextStyle{.size = 8, .color = QColor(0x455A64)}),
                     pdf::spacer(7)};
    for (const std::shared_ptr<CommercialLine>& variation : variations) {
        parts.push_back(evidenceCard(*variation));
        parts.push_back(pdf::spacer(6));
    }
    return pdf::column(parts);
}

pdf::NodePtr pdfValuationSchedule(const projects::Project& project, const CommercialStatement& statement) {
    // The name lookup takes a list of statement objects, not shared pointers, so they are copied
    // once here and reused for each entry.
    std::vector<ProjectFinancialStatement> named;
    for (const std::shared_ptr<ProjectFinancialStatement>& each : statement.financialStatements) {
        named.push_back(*each);
    }
    std::vector<QStringList> rows;
    for (const std::shared_ptr<CommercialValuationEntry>& entry : statement.valuationEntries) {
        const QString description = entry->description.trimmed();
        const QString date = entry->date.trimmed();
        // The entry's package is resolved by the same rule as the funding rows, then turned into a
        // name for display. Trimming only tests for blank text; a filled description or date is
        // printed as stored.
        rows.push_back({financialStatementName(named, resolvedWorkPackage(*entry, project)),
                        description.isEmpty() ? QStringLiteral("Valuation") : entry->description,
                        date.isEmpty() ? QStringLiteral("Date not set") : entry->date, moneyText(parseMoney(entry->value))});
    }
    const QStringList headers{QStringLiteral("Work package"), QStringLiteral("Description"), QStringLiteral("Date"),
                              QStringLiteral("Net value")};
    return commercialFramedBox(
        pdf::column({sectionTitle(QStringLiteral("Applications, Valuations & Invoices")), pdf::spacer(6), summaryTable(headers, rows)}));
}

// Walks from the contract sum to the gross total. Omits and adds are summed over provisional sums
// and variations together; the approved account is the contract sum plus approved movement, while
// the potential lines and the VAT come from the methods of CommercialTotals. The totals band takes
// its gross from the same grossTotal, so the two blocks show the same figure when given the same
// totals.
pdf::NodePtr pdfGrandTotals(const CommercialTotals& totals) {
    // The rate is printed as a percentage with two decimals, so a vatRate of 20 reads "VAT
    // 20.00%".
    const QString vatLabel = QStringLiteral("VAT ") + twoDecimals(totals.vatRate) + QLatin1Char('%');
    return commercialFramedBox(pdf::column({
        sectionTitle(QStringLiteral("Account Reconciliation")),
        pdf::spacer(6),
        pdfTotalLine(QStringLiteral("Contract sum net excl. VAT"), moneyText(totals.contractSum)),
        pdfTotalLine(QStringLiteral("Total omits"), moneyText(totals.provisionalTotals.omit + totals.variationTotals.omit)),
        pdfTotalLine(QStringLiteral("Total adds"), moneyText(totals.provisionalTotals.add + totals.variationTotals.add)),
        pdfTotalLine(QStringLiteral("Approved movement"), moneyText(totals.approvedMovement)),
        pdfTotalLine(QStringLiteral("Pending review value"), moneyText(totals.pendingMovement)),
        pdfTotalLine(QStringLiteral("Approved final account excl. VAT"), moneyText(totals.contractSum + totals.approvedMovement)),
        pdfTotalLine(QStringLiteral("Current valuation / net invoiced"), moneyText(totals.invoicedToDate)),
        pdfTotalLine(QStringLiteral("Agreed outstanding excl. VAT"), moneyText(totals.agreedOutstanding())),
        pdfTotalLine(QStringLiteral("Potential final account excl. VAT"), moneyText(totals.potentialFinalAccount())),
        pdfTotalLine(vatLabel, moneyText(totals.vatValue())),
        commercialPdfRule(QColor(0xB0BEC5), 1),
        pdfTotalLine(QStringLiteral("Potential gross incl. VAT"), moneyText(totals.grossTotal()), true),
    }));
}

} // namespace corvane::commercial
