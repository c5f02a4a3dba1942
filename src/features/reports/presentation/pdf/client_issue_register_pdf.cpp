/*
 * Builds the client issue register as an A4 PDF: a header box, then for each day a bar with its
 * issue count and one card per issued document, with page numbers in the footer.
 * buildClientIssueRegisterPdf first works out from the whole list which entries are current and
 * what they supersede, and passes that to every card. The helpers above it only turn values into
 * layout nodes and keep no state; the pages come from the document build at the end.
 */
#include "features/reports/presentation/pdf/client_issue_register_pdf.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/issued_documents/domain/report_revision_series.h"
#include "features/reports/domain/client_issue_register.h"
#include "features/reports/domain/report_export_display_texts.h"
#include "features/reports/domain/report_superseded_labels.h"

#include <QHash>
#include <QImage>
#include <QSet>

namespace corvane::reports {

namespace {

const QColor kRegisterInk(0x0F, 0x17, 0x2A);
const QColor kRegisterGrey(0x64, 0x74, 0x8B);
const QColor kRegisterBorder(0xCB, 0xD5, 0xE1);
const QColor kRegisterShade(0xF1, 0xF5, 0xF9);
const QColor kRegisterAccent(0x0F, 0x76, 0x6E);
const QColor kRegisterBadge(0x1E, 0x29, 0x3B);
const QColor kRegisterTag(0x43, 0x38, 0xCA);

// Sets how many details fit side by side. A4 is 595 points wide; less two margins of 28 and two
// card paddings of 9 that leaves 521, so three details of 150 take 450 and a fourth starts a new
// row.
constexpr double kRegisterDetailWidth = 150;
constexpr double kRegisterBadgeWidth = 52;
constexpr double kRegisterIssueBoxWidth = 130;

pdf::TextStyle issueRegisterLabel() { return pdf::TextStyle{.size = 7, .bold = true, .color = kRegisterGrey}; }
pdf::TextStyle issueRegisterText(double size = 8.5, QColor colour = kRegisterInk) {
    return pdf::TextStyle{.size = size, .color = colour};
}
pdf::TextStyle issueRegisterBold(double size = 9, QColor colour = kRegisterInk) {
    return pdf::TextStyle{.size = size, .bold = true, .color = colour};
}

// The listed entries with what every card needs worked out once for all of them.
struct RegisterContext {
    // Both are keyed by entry id. An id missing from the set prints as superseded; an id missing
    // from the hash gets no "Supersedes" detail.
    QSet<QString> currentIds;
    QHash<QString, QString> supersededLabels;
};

pdf::NodePtr issueRegisterHeader(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                                 const QDateTime& printedAt) {
    std::vector<pdf::RowItem> items;
    QImage logo;
    // A logo that is absent, empty or in a format that cannot be decoded leaves the image null.
    // The header then has no logo item at all, and the flexible middle column takes the width.
    if (const std::optional<QByteArray> bytes = defaults.companyLogoBytes(); bytes && !bytes->isEmpty()) {
        logo.loadFromData(*bytes);
    }
    if (!logo.isNull()) {
        pdf::BoxStyle logoStyle;
        logoStyle.width = 115;
        logoStyle.height = 52;
        logoStyle.fill = QColor(Qt::white);
        logoStyle.alignment = Qt::AlignCenter;
        items.push_back({pdf::box(pdf::image(logo, pdf::ImageFit::Contain, 115, 52), logoStyle), pdf::Sizing::fixed(115)});
    }
    pdf::Nodes middle{pdf::text(kClientIssueRegisterTitle, issueRegisterBold(17)), pdf::text(project.projectName, issueRegisterBold(10.5))};
    // A blank client name drops its line, while a blank address below is replaced by a fallback
    // text, so the address line is always there. Trimming only serves the test; the stored text is
    // printed as it is.
    if (project.clientName && !project.clientName->trimmed().isEmpty()) {
        middle.push_back(pdf::text(QStringLiteral("Client: ") + *project.clientName, issueRegisterText(9)));
    }
    const QString address = project.siteAddress && !project.siteAddress->trimmed().isEmpty() ? *project.siteAddress
                                                                                             : QStringLiteral("No site address recorded");
    middle.push_back(pdf::text(address, issueRegisterText(9, kRegisterGrey)));
    items.push_back({pdf::column(std::move(middle), 3), pdf::Sizing::flex()});

    // The issue date is formatted in whatever time zone printedAt carries. Pass local time if it
    // is to agree with the cards, which convert their own times.
    pdf::BoxStyle issueStyle;
    issueStyle.fill = kRegisterShade;
    issueStyle.radius = 4;
    issueStyle.padding = QMarginsF(8, 6, 8, 6);
    items.push_back({pdf::box(pdf::column({pdf::text(QStringLiteral("Issue date"), issueRegisterLabel()),
                                           pdf::text(printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")), issueRegisterBold(9.5)),
                                           pdf::spacer(4), pdf::text(QStringLiteral("Register"), issueRegisterLabel()),
                                           pdf::text(QStringLiteral("Client issue register"), issueRegisterBold(9.5))},
                                          2),
                              issueStyle),
                     pdf::Sizing::fixed(kRegisterIssueBoxWidth)});

    pdf::BoxStyle frame;
    frame.border = kRegisterBorder;
    frame.radius = 6;
    frame.padding = QMarginsF(10, 10, 10, 10);
    return pdf::box(pdf::row(std::move(items), 12, pdf::CrossAlignment::Center), frame);
}

pdf::NodePtr issueRegisterEmpty() {
    pdf::BoxStyle style;
    style.border = kRegisterBorder;
    style.radius = 6;
    style.padding = QMarginsF(14, 14, 14, 14);
    return pdf::box(pdf::text(QStringLiteral("No PDF issues have been logged yet."), issueRegisterText(10, kRegisterGrey)), style);
}

// Only the date is flexible, which pushes the count to the right edge. The null child makes the
// accent a bare filled strip. A day prints as, for example, "Tuesday 14.04.2026".
pdf::NodePtr issueRegisterDateHeader(const IssueRegisterDay& day) {
    pdf::BoxStyle accentStyle;
    accentStyle.fill = kRegisterAccent;
    accentStyle.width = 4;
    accentStyle.height = 14;
    accentStyle.radius = 1;
    pdf::BoxStyle barStyle;
    barStyle.fill = kRegisterShade;
    barStyle.border = kRegisterBorder;
    barStyle.radius = 4;
    barStyle.padding = QMarginsF(8, 5, 8, 5);
    return pdf::box(pdf::row({{pdf::box(nullptr, accentStyle), pdf::Sizing::fixed(4)},
                              {pdf::text(day.day.toString(QStringLiteral("dddd dd.MM.yyyy")), issueRegisterBold(10)), pdf::Sizing::flex()},
                              {pdf::text(clientIssueRegisterDayCount(day.entries.size()), issueRegisterText(8.5, kRegisterGrey), {.wrap = false}),
                               pdf::Sizing::intrinsic()}},
                             8, pdf::CrossAlignment::Center),
                    barStyle);
}

// Wrapping is off because the tag is placed at its intrinsic width: a long report type narrows the
// title column beside it instead of breaking inside the rounded border.
pdf::NodePtr issueRegisterTag(const QString& text) {
    pdf::BoxStyle style;
    style.border = kRegisterTag;
    style.radius = 8;
    style.padding = QMarginsF(7, 2, 7, 2);
    return pdf::box(pdf::text(text, issueRegisterBold(7.5, kRegisterTag), {.wrap = false}), style);
}

// The fixed width lines the details up in columns from row to row and card to card. The right
// padding of 8 is the only gap between neighbours, since the card wraps them with none.
pdf::NodePtr issueRegisterDetail(const QString& label, const QString& value) {
    pdf::BoxStyle style;
    style.width = kRegisterDetailWidth;
    style.padding = QMarginsF(0, 2, 8, 2);
    return pdf::box(pdf::column({pdf::text(label, issueRegisterLabel()), pdf::text(value, issueRegisterText(8.5))}, 1), style);
}

// Absent and blank are treated alike: three spaces give "Not recorded", while " QS " comes back
// with its spaces kept.
QString orNotRecorded(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty() ? *text : QStringLiteral("Not recorded");
}

pdf::NodePtr issueRegisterEntry(const issued_documents::ReportExportLogEntry& entry,
                                const RegisterContext& context) {
    pdf::BoxStyle badgeStyle;
    badgeStyle.fill = kRegisterBadge;
    badgeStyle.radius = 4;
    badgeStyle.padding = QMarginsF(4, 5, 4, 5);
    // Converted to local time before formatting, so an export generated at 22:30 UTC shows 23:30
    // on a machine one hour ahead.
    const QString time = entry.generatedAt().toLocal().toQDateTime().toString(QStringLiteral("HH:mm"));
    const pdf::NodePtr badge =
        pdf::box(pdf::text(time, issueRegisterBold(10, Qt::white), {.alignment = Qt::AlignHCenter, .wrap = false}), badgeStyle);
    const pdf::NodePtr firstLine = pdf::row(
        {{badge, pdf::Sizing::fixed(kRegisterBadgeWidth)},
         {pdf::column({pdf::text(entry.title(), issueRegisterBold(10)), pdf::text(entry.fileName(), issueRegisterText(8, kRegisterGrey))}, 1),
          pdf::Sizing::flex()},
         {issueRegisterTag(entry.reportType()), pdf::Sizing::intrinsic()}},
        10, pdf::CrossAlignment::Center);

    // The status joins the stored value with one worked out from the list: "Issued" becomes
    // "Issued - Current issue" or "Issued - Superseded". The second half can therefore change
    // between two printings although the entry did not.
    const bool current = context.currentIds.contains(entry.id());
    pdf::Nodes details{
        issueRegisterDetail(QStringLiteral("Reference"), entry.reference()),
        issueRegisterDetail(QStringLiteral("Status"),
                            entry.issueStatus() + QStringLiteral(" - ") + (current ? QStringLiteral("Current issue") : QStringLiteral("Superseded"))),
        issueRegisterDetail(QStringLiteral("Revision"), entry.revisionLabel()),
    };
    // One lookup both tests for the label and fetches it. Details without a value are left out
    // here and below, and the later ones move up into their place.
    if (const auto supersedes = context.supersededLabels.constFind(entry.id()); supersedes != context.supersededLabels.constEnd()) {
        details.push_back(issueRegisterDetail(QStringLiteral("Supersedes"), *supersedes));
    }
    if (const std::optional<QString> period = reportExportPeriod(entry)) {
        details.push_back(issueRegisterDetail(QStringLiteral("Report period"), *period));
    }
    // These two are printed even when empty, so the reader can tell that nobody was recorded.
    details.push_back(issueRegisterDetail(QStringLiteral("Issued to"), orNotRecorded(entry.issuedTo())));
    details.push_back(issueRegisterDetail(QStringLiteral("Issued by"), orNotRecorded(entry.issuedBy())));
    if (const std::optional<QString> size = reportExportFileSize(entry)) {
        details.push_back(issueRegisterDetail(QStringLiteral("File size"), *size));
    }
    // The second test guards the dereference, so a fingerprint flag without a stored hash prints
    // nothing.
    if (entry.hasIntegrityFingerprint() && entry.fileSha256()) {
        details.push_back(issueRegisterDetail(QStringLiteral("SHA-256"), *entry.fileSha256()));
    }
    details.push_back(issueRegisterDetail(QStringLiteral("Copy"), clientIssueRegisterCopyText(entry)));

    pdf::BoxStyle cardStyle;
    cardStyle.fill = QColor(Qt::white);
    cardStyle.border = kRegisterBorder;
    cardStyle.radius = 6;
    cardStyle.padding = QMarginsF(9, 8, 9, 8);
    // Keeps the card whole: one that does not fit in the space left moves to the next page instead
    // of being split.
    return pdf::keepTogether(pdf::box(pdf::column({firstLine, pdf::wrap(std::move(details), 0, 4)}, 8), cardStyle));
}

// Handed to the section as a function, not a node, because the page number differs on each page
// and the total is known only after layout. Page 2 of 7 prints "Page 2 of 7".
pdf::NodePtr issueRegisterFooter(const pdf::PageInfo& page) {
    return pdf::row({{pdf::text(QStringLiteral("Produced with Corvane"), issueRegisterText(7.5, kRegisterGrey)), pdf::Sizing::flex()},
                     {pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), issueRegisterText(7.5, kRegisterGrey),
                                {.alignment = Qt::AlignRight, .wrap = false}),
                      pdf::Sizing::intrinsic()}});
}

} // namespace

// Pass the complete list: which issue is current is judged from these entries alone, so leaving
// out a newer revision can change the status printed on an older one.
QByteArray buildClientIssueRegisterPdf(const programme::ProgrammeTitleDefaults& defaults,
                                       const QList<issued_documents::ReportExportLogEntry>& entries,
                                       const projects::Project& project, const QDateTime& printedAt) {
    // Worked out once before any card, as each answer depends on the other entries and not on the
    // card's own.
    const RegisterContext context{issued_documents::currentReportRevisionEntryIds(entries),
                                  supersededRevisionLabels(entries)};

    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(28);
    section.spacing = 6;
    section.footer = issueRegisterFooter;
    section.body.push_back(issueRegisterHeader(defaults, project, printedAt));
    section.body.push_back(pdf::spacer(6));
    // An empty list still gives a valid register, with the header and a note in place of the days.
    if (entries.isEmpty()) {
        section.body.push_back(issueRegisterEmpty());
    }
    for (const IssueRegisterDay& day : issueRegisterDateGroups(entries)) {
        // A day header never ends a page without the first card under it.
        section.body.push_back(pdf::breakIfLessThan(140));
        section.body.push_back(issueRegisterDateHeader(day));
        for (const issued_documents::ReportExportLogEntry& entry : day.entries) {
            section.body.push_back(issueRegisterEntry(entry, context));
        }
        // Comes on top of the section's spacing of 6, so that days stand further apart than the
        // cards within a day.
        section.body.push_back(pdf::spacer(8));
    }
    pdf::Document document(kClientIssueRegisterTitle);
    // The section is moved into the document, so everything must be in its body before this point.
    document.addSection(std::move(section));
    return document.build();
}

} // namespace corvane::reports
