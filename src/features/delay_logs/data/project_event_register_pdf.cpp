/*
 * Builds the project event register as one flowing A4 section: a project header, a disclaimer, a
 * summary table, then the potential events and the formal submissions. Each record becomes a
 * framed block of its own, and addRegisterSection places the blocks of a section under its heading
 * band. Small text helpers drop blank parts before they reach the page, so records with few
 * details leave no bare labels. Nothing is drawn while the nodes are put together; the document
 * lays them out and paints them in the final build call.
 */
#include "features/delay_logs/data/project_event_register_pdf.h"
#include "features/delay_logs/data/project_event_pdf_look.h"

#include "core/pdf/pdf.h"
#include "core/time/clock.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"
#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/domain/early_warning_notice.h"
#include "features/delay_logs/domain/project_event_register_texts.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace corvane::delay_logs {

namespace {

using namespace corvane::pdf;
using actions::ProjectActionItem;

const QColor kRegisterBandFill(0xEF, 0xF1, 0xFF);

// Serves as the title on the page, in the footer and of the document itself, so a change here
// moves all three.
const QString kRegisterTitle = QStringLiteral("Project Event Register");
const QString kRegisterNotSet = QStringLiteral("Not set");

TextStyle registerTitleStyle() {
    return TextStyle{}.withSize(24).withBold().withColor(kEventPdfInk);
}
TextStyle registerHeadingStyle() {
    return TextStyle{}.withSize(13).withBold().withColor(kEventPdfInk);
}
TextStyle registerBoldStyle(double size) {
    return TextStyle{}.withSize(size).withBold().withColor(kEventPdfInk);
}
TextStyle registerTextStyle(double size) {
    TextStyle style = TextStyle{}.withSize(size).withColor(kEventPdfInk);
    style.lineHeight = 1.18;
    return style;
}
TextStyle registerMutedStyle() {
    return TextStyle{}.withSize(8).withColor(kEventPdfMuted);
}

// Keys and values are laid out in the order given. Callers pass raw values and need not test for
// blanks, as the replacement happens here.
NodePtr registerKeyValueRows(const QList<std::pair<QString, QString>>& pairs) {
    KeyValueRows rows;
    rows.reserve(size_t(pairs.size()));
    for (const auto& [key, value] : pairs) {
        // A value of spaces counts as missing, and surrounding spaces are cut from the others.
        const QString shown = value.trimmed().isEmpty() ? kRegisterNotSet : value.trimmed();
        rows.emplace_back(eventPdfText(key, registerBoldStyle(8.5)),
                          eventPdfText(shown, registerTextStyle(8.5)));
    }
    // Two columns standing 1.15 to 2; never split: its blocks keep together.
    const KeyValueTableStyle style{
        .keyPart = 1.15, .wholePart = 3.15, .rule = kEventPdfRule, .keyFill = kEventPdfKeyFill};
    // At a width of 315 pt the key column takes 115 and the value column 200.
    return std::make_shared<KeyValueTable>(std::move(rows), style);
}

// Full width on its tint with a 4 pt violet bar down the left edge and no other border.
class RegisterHeadingBand final : public Node {
public:
    explicit RegisterHeadingBand(NodePtr content)
        : m_content(std::move(content)) {}

    // Measures the content at the same inner width that paint gives it. Were the two to differ,
    // the text could wrap into more lines than the band has room for. At a width of 300 the
    // content gets 276, and the band is 16 taller than its content.
    double heightFor(const LayoutContext& context, double width) const override {
        return m_content->heightFor(context, innerWidth(width)) + 2 * kVertical;
    }
    // Adds back the 24 pt that innerWidth takes off (4 for the bar, 10 at each side), so a band
    // given its intrinsic width leaves the content exactly its own.
    double intrinsicWidth(const LayoutContext& context) const override {
        return m_content->intrinsicWidth(context) + kBar + 2 * kHorizontal;
    }
    void paint(PaintContext& context, const QRectF& rect) const override {
        // The order matters: the tint covers the whole rectangle, so the bar and then the text
        // have to be painted after it.
        context.painter.fillRect(rect, kRegisterBandFill);
        context.painter.fillRect(QRectF(rect.topLeft(), QSizeF(kBar, rect.height())), kEventPdfAccent);
        // The content starts 14 pt from the left edge, past the bar and its padding, and 8 pt from
        // the top.
        const QRectF inner(rect.left() + kBar + kHorizontal, rect.top() + kVertical, innerWidth(rect.width()),
                           rect.height() - 2 * kVertical);
        m_content->paint(context, inner);
    }

private:
    static constexpr double kBar = 4;
    static constexpr double kHorizontal = 10;
    static constexpr double kVertical = 8;
    // Below 24 pt there is no room for content, and the width stays at 0 instead of turning
    // negative.
    static double innerWidth(double width) { return std::max(0.0, width - kBar - 2 * kHorizontal); }

    NodePtr m_content;
};

NodePtr projectEventRegisterHeading(const QString& title, const QString& subtitle) {
    return std::make_shared<RegisterHeadingBand>(
        column({eventPdfText(title, registerHeadingStyle()), spacer(2),
                eventPdfText(subtitle, registerMutedStyle())}));
}

// The thin frame shared by the page header, the record blocks and the empty notices; only the
// padding differs between them.
BoxStyle registerFrame(double padding) {
    return BoxStyle{.border = kEventPdfRule,
                    .borderWidth = 0.75,
                    .padding = QMarginsF(padding, padding, padding, padding)};
}

// Stands in for the first block of a section that has no records.
NodePtr projectEventEmpty(const QString& message) {
    return box(eventPdfText(message, registerTextStyle(9)), registerFrame(12));
}

// One row of up to three columns: the logo, the project details, and the issue date with the
// project week. The details take the width that the other two leave. The instant comes from the
// caller, so that the date here agrees with the rest of the document.
NodePtr eotNoticeHeader(const projects::Project& project, const programme::ProgrammeTitleDefaults& defaults,
                        const std::optional<QImage>& logo, const DateTime& now) {
    std::vector<RowItem> items;
    // Without a logo the column is left out altogether, so the details begin at the left edge with
    // no gap before them.
    if (logo) {
        items.push_back({image(*logo, ImageFit::Contain, 110, 46), Sizing::fixed(110)});
    }
    Nodes details{eventPdfText(project.projectName, registerHeadingStyle())};
    // A blank company name drops its line, while a blank address below is replaced by a text
    // saying that it is not recorded.
    if (const QString company = defaults.companyName.trimmed(); !company.isEmpty()) {
        details.push_back(eventPdfText(company, registerTextStyle(9)));
    }
    const QString address = project.siteAddress.value_or(QString()).trimmed();
    details.push_back(eventPdfText(address.isEmpty() ? QStringLiteral("Site address not recorded") : address,
                                   registerTextStyle(9)));
    items.push_back({column(std::move(details), 2), Sizing::flex()});
    const Qt::Alignment right = Qt::AlignRight;
    // The date is the local one, which near midnight can differ from the UTC date of the same
    // instant.
    items.push_back(
        {column({eventPdfText(QStringLiteral("Issue date"), registerMutedStyle(), right),
                 eventPdfText(delayPdfDate(now.toLocal().date()), registerBoldStyle(10), right), spacer(4),
                 eventPdfText(QStringLiteral("Project week"), registerMutedStyle(), right),
                 eventPdfText(delayProjectWeekLabel(project, now), registerBoldStyle(10), right)},
                1),
         Sizing::intrinsic()});
    return box(row(std::move(items), 14, CrossAlignment::Center), registerFrame(12));
}

// The status keeps its natural width at the right and the title takes the rest, so a long title
// does not squeeze the status.
NodePtr registerBlockTitle(const QString& title, const QString& status) {
    return row({{eventPdfText(title, registerBoldStyle(10)), Sizing::flex()},
                {eventPdfText(status, registerBoldStyle(8.5), Qt::AlignRight), Sizing::intrinsic()}},
               10);
}

// The whole block moves to the next page rather than splitting, unless it is taller than a page.
NodePtr registerBlock(Nodes content) {
    return keepTogether(box(column(std::move(content), 5), registerFrame(10)));
}

// Leaves out blank parts together with their separator: "Logged 3 May", "" and "Review due: 9 May"
// joined by " | " give one separator, not two. Kept parts go in as they are, without trimming.
QString joinedNonBlank(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(separator);
}

// Gives an empty text rather than a bare label, which is what joinedNonBlank and the isEmpty tests
// below rely on. "Contact: " with " Site office " gives "Contact: Site office"; with only spaces
// it gives nothing.
QString labelled(const QString& label, const QString& value) {
    return value.trimmed().isEmpty() ? QString() : label + value.trimmed();
}

// Picks the file names out of the item's journal, in journal order. Entries of another kind and
// correspondence entries without a file name are passed over, so an item with neither gives an
// empty text and no line in its block.
QString supportingCorrespondenceNames(const ProjectActionItem& item) {
    QStringList names;
    for (const Json& entry : item.clientJournal) {
        if (isEventCorrespondenceEntry(entry)) {
            if (const QString name = journalEntryText(entry, "file_name").trimmed(); !name.isEmpty()) {
                names.append(name);
            }
        }
    }
    return names.join(QStringLiteral(", "));
}

// Builds the block from top to bottom: title and status, the muted lines, the description, then
// the labelled lines. Apart from the title row and the logged line, each part appears only when it
// has text.
NodePtr projectEventPotentialRecord(const ProjectActionItem& item) {
    Nodes content{registerBlockTitle(item.displayReference() + QStringLiteral(" | ") + item.title,
                                     normalisePotentialEventCommunicationStatus(item.status))};
    // The logged date is present for every item, so this line cannot come out empty and is added
    // without a test, unlike the contract line below.
    const QString loggedLine = joinedNonBlank(
        {QStringLiteral("Logged ") + mediumDateText(item.raisedAt.toLocal().date()),
         labelled(QStringLiteral("Contact: "), item.ownerName.value_or(QString())),
         item.dueAt ? QStringLiteral("Review due: ") + mediumDateText(item.dueAt->toLocal().date())
                    : QString()},
        QStringLiteral(" | "));
    content.push_back(eventPdfText(loggedLine, registerMutedStyle()));
    // The contract framework and the purpose have no fields of their own here: they are looked up
    // in the details text by their labels. The labels must match the ones in that text, or the two
    // parts drop out of the block.
    const QString details = item.details.value_or(QString());
    const QString contractLine =
        joinedNonBlank({labelled(QStringLiteral("Contract: "),
                                 noticeMetadataLine(details, QStringLiteral("Contract framework:"))),
                        labelled(QStringLiteral("Purpose: "),
                                 noticeMetadataLine(details, QStringLiteral("Communication purpose:")))},
                       QStringLiteral(" | "));
    if (!contractLine.isEmpty()) {
        content.push_back(eventPdfText(contractLine, registerMutedStyle()));
    }
    const EarlyWarningNoticeSections sections = earlyWarningNoticeSections(item);
    if (!sections.description.trimmed().isEmpty()) {
        content.push_back(eventPdfText(sections.description.trimmed(), registerTextStyle(8.5)));
    }
    // The order in this list is the order on the page.
    for (const QString& line :
         {labelled(QStringLiteral("Potential impact: "), sections.potentialImpact),
          labelled(QStringLiteral("Action / mitigation: "), sections.mitigation),
          labelled(QStringLiteral("Supporting correspondence: "), supportingCorrespondenceNames(item)),
          labelled(QStringLiteral("Evidence: "), item.evidenceNote.value_or(QString()))}) {
        if (!line.isEmpty()) {
            content.push_back(eventPdfText(line, registerTextStyle(8.2)));
        }
    }
    return registerBlock(std::move(content));
}

// Unlike a potential event, a submission shows a fixed table in which missing values stay visible
// as "Not set", followed by the free texts that are not blank.
NodePtr projectEventSubmissionRecord(const DelayEotEvent& event) {
    // An untitled submission goes by its type, so the heading does not end after the separator.
    const QString title = event.title.trimmed().isEmpty() ? event.submissionType : event.title.trimmed();
    QStringList files;
    for (const ProjectEventAttachment& attachment : event.attachments) {
        files.append(attachment.fileName);
    }
    // With 10 claimed, 6 assessed, 5 agreed and the unit "days" this reads "10 / 6 / 5 days". The
    // unit is filled in last, so a percent sign in it cannot be taken for a marker.
    const QString days = QStringLiteral("%1 / %2 / %3 %4")
                             .arg(event.daysClaimed)
                             .arg(event.daysAssessed)
                             .arg(event.daysAgreed)
                             .arg(event.timeUnit);
    // The amounts follow the same order as the row's label, with potentialCost in the claimed
    // place.
    const QString amounts = delayPdfAmount(event.potentialCost) + QStringLiteral(" / ") +
                            delayPdfAmount(event.assessedCost) + QStringLiteral(" / ") +
                            delayPdfAmount(event.agreedCost);
    // The files cell has its own wording for an empty list; left blank it would read "Not set"
    // like the other cells.
    Nodes content{registerBlockTitle(event.reference + QStringLiteral(" | ") + title, event.status),
                  registerKeyValueRows({{QStringLiteral("Contract framework"), event.contractType},
                                        {QStringLiteral("Submission type"), event.submissionType},
                                        {QStringLiteral("Event date"), delayPdfDate(event.eventDate)},
                                        {QStringLiteral("Submission date"), delayPdfDate(event.noticeDate)},
                                        {QStringLiteral("Time claimed / assessed / agreed"), days},
                                        {QStringLiteral("Amount claimed / assessed / agreed"), amounts},
                                        {QStringLiteral("Uploaded correspondence"),
                                         files.isEmpty() ? QStringLiteral("None uploaded")
                                                         : files.join(QStringLiteral(", "))}})};
    for (const QString& line : {labelled(QStringLiteral("Event / basis: "), event.cause),
                                labelled(QStringLiteral("Current position: "), event.claimUpdate)}) {
        if (!line.isEmpty()) {
            content.push_back(eventPdfText(line, registerTextStyle(8.5)));
        }
    }
    return registerBlock(std::move(content));
}

// A heading band goes to the next page with its first block rather than stand alone at a page end.
void addRegisterSection(Nodes& body, NodePtr heading, Nodes blocks, NodePtr empty, double spacing) {
    // With three blocks the body gains three nodes: the heading with the first block, then the
    // second and the third. With none it gains one, the heading with the empty notice.
    NodePtr first = blocks.empty() ? std::move(empty) : blocks.front();
    // The spacing should be the section's own, so that the gap under the heading equals the gaps
    // between the blocks that follow.
    body.push_back(keepTogether(column({std::move(heading), std::move(first)}, spacing)));
    // Starts at 1 because the first block already stands with the heading.
    for (size_t index = 1; index < blocks.size(); ++index) {
        body.push_back(blocks[index]);
    }
}

// Called with the page's number and the total. The page text keeps its natural width at the right,
// and the project name takes what is left.
NodePtr registerFooter(const QString& projectName, const PageInfo& page) {
    const NodePtr rule = canvas(1, [](QPainter& painter, const QSizeF& size) {
        painter.fillRect(QRectF(0, 0, size.width(), 1), kEventPdfRule);
    });
    return column(
        {rule, spacer(5),
         row({{eventPdfText(projectName + QStringLiteral(" | ") + kRegisterTitle, registerMutedStyle()),
               Sizing::flex()},
              {eventPdfText(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                            registerMutedStyle(), Qt::AlignRight),
               Sizing::intrinsic()}},
             12)});
}

} // namespace

// Both lists are printed whole and in the order given; choosing and sorting the records is up to
// the caller.
QByteArray buildProjectEventRegisterPdf(const programme::ProgrammeTitleDefaults& defaults,
                                        const QList<ProjectActionItem>& potentialEvents,
                                        const projects::Project& project,
                                        const QList<DelayEotEvent>& events) {
    const PdfTheme& theme = corvanePdfTheme();
    // A logo that does not decode is left out rather than failing the register.
    const std::optional<QImage> logo = actions::resolveActionLogo(defaults);
    // Read once, so the issue date, the project week and the "Generated" row all describe the same
    // instant.
    const DateTime generated = Clock::instance().now();
    // Counts the attachments of formal submissions. File names taken from the journals of
    // potential events are not part of this number.
    qsizetype attachments = 0;
    for (const DelayEotEvent& event : events) {
        attachments += event.attachments.size();
    }

    FlowSection section;
    section.format = PageFormat::a4().portrait().withMargins(34, 26, 34, 30);
    section.spacing = 10;
    const QString projectName = project.projectName;
    // The name is captured by copy, so the footer stays valid when the section is moved into the
    // document.
    section.footer = [projectName](const PageInfo& page) {
        return registerFooter(projectName, page);
    };
    section.footerGap = 10;

    // Refers into the section, so whatever belongs in the body must be added before the section is
    // moved away below.
    Nodes& body = section.body;
    body.push_back(eotNoticeHeader(project, defaults, logo, generated));
    body.push_back(eventPdfText(kRegisterTitle, registerTitleStyle()));
    body.push_back(eventPdfText(
        QStringLiteral("Potential events, contract-specific submissions and uploaded correspondence"),
        registerTextStyle(10)));
    body.push_back(box(
        eventPdfText(QStringLiteral(
                         "This is a factual project record. Potential events are recorded for project review "
                         "and communication. Where required by the applicable contract, separate formal "
                         "notifications will be supplied and recorded here. Uploaded correspondence is "
                         "identified by file name and should be reviewed in its original form."),
                     registerTextStyle(8.5)),
        BoxStyle{.fill = kEventPdfNoteFill, .padding = QMarginsF(10, 8, 10, 8)}));
    // The time is local and on the 24-hour clock, like the issue date above it.
    body.push_back(
        registerKeyValueRows({{QStringLiteral("Generated"),
                               mediumDateText(generated.toLocal().date()) + QLatin1Char(' ') +
                                   generated.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"))},
                              {QStringLiteral("Potential events"), QString::number(potentialEvents.size())},
                              {QStringLiteral("Formal submissions"), QString::number(events.size())},
                              {QStringLiteral("Uploaded correspondence"), QString::number(attachments)}}));
    Nodes potentialBlocks;
    for (const ProjectActionItem& item : potentialEvents) {
        potentialBlocks.push_back(projectEventPotentialRecord(item));
    }
    // The section's spacing is handed on here and for the submissions, which keeps both lists
    // evenly spaced.
    addRegisterSection(
        body,
        projectEventRegisterHeading(QStringLiteral("Potential Events"),
                                    QStringLiteral("Events or risks logged for review. Contract treatment "
                                                   "remains project-specific.")),
        std::move(potentialBlocks),
        projectEventEmpty(QStringLiteral("No potential events have been recorded.")), section.spacing);
    Nodes submissionBlocks;
    for (const DelayEotEvent& event : events) {
        submissionBlocks.push_back(projectEventSubmissionRecord(event));
    }
    addRegisterSection(
        body,
        projectEventRegisterHeading(QStringLiteral("Formal Submissions"),
                                    QStringLiteral("A register of separately prepared notices, applications, "
                                                   "quotations and claims.")),
        std::move(submissionBlocks),
        projectEventEmpty(QStringLiteral("No formal submissions have been recorded.")), section.spacing);

    Document document(kRegisterTitle);
    // The section is given up here; its body and footer belong to the document from now on.
    document.addSection(std::move(section));
    return document.build(theme);
}

QString projectEventRegisterFileName(const QString& projectName) {
    return slug(projectName) + QStringLiteral("-project-event-register.pdf");
}

} // namespace corvane::delay_logs
