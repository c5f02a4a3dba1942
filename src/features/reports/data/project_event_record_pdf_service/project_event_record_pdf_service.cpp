/*
 * Builds one-record PDFs for potential events and formal submissions, and the export details that
 * go with the bytes. Each record is first turned into a PdfRecordContent; buildRecord then filters
 * it through keptContent and lays it out, so both kinds share one look. Helpers leave a missing
 * value empty or write "Not recorded", and meaningful recognises both, so gaps are removed in one
 * place. A potential event's content comes partly from labelled text in its details and partly
 * from typed entries in its client journal. The export functions take finished bytes, so a record
 * is built before it is exported.
 */
#include "features/reports/data/project_event_record_pdf_service/project_event_record_pdf_service.h"

#include "core/pdf/pdf.h"
#include "features/delay_logs/data/project_event_pdf_look.h"
#include "core/text/uk_format.h"
#include "core/time/clock.h"
#include "features/actions/domain/record_day_groups.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/presentation/pdf/action_pdf_defaults.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane::reports {

namespace {

using namespace corvane::pdf;
using actions::ProjectActionItem;

using delay_logs::eventPdfText;
using delay_logs::kEventPdfAccent;
using delay_logs::kEventPdfInk;
using delay_logs::kEventPdfKeyFill;
using delay_logs::kEventPdfMuted;
using delay_logs::kEventPdfNoteFill;
using delay_logs::kEventPdfRule;

// This wording is tied to meaningful, which looks for it in lower case. Changed here alone, rows
// without a value would start to appear in the PDF.
const QString kNotRecorded = QStringLiteral("Not recorded");
// Deliberately not a text that meaningful rejects, so the correspondence section stays in the
// record and says that nothing was uploaded.
const QString kNoCorrespondence = QStringLiteral("No source PDF correspondence uploaded.");

// Body text sits 2 pt apart line to line.
TextStyle recordStyle(double size, bool bold = false, const QColor& colour = kEventPdfInk) {
    TextStyle style = TextStyle{}.withSize(size).withColor(colour);
    if (bold) {
        style = style.withBold();
    }
    // The line height is a factor of the font size, so the fixed 2 pt has to be converted: size 8
    // gives 10 / 8 = 1.25, while size 22 gives about 1.09.
    style.lineHeight = (size + 2) / size;
    return style;
}

// Blank text counts as missing. Without a second argument the result for both is an empty string.
QString trimmedOr(const std::optional<QString>& value, const QString& fallback = QString()) {
    const QString text = value.value_or(QString()).trimmed();
    return text.isEmpty() ? fallback : text;
}

// A journal entry's value as text; none when missing or null.
std::optional<QString> entryText(const Json& entry, const char* key) {
    const Json& value = json::member(entry, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    // A string is read directly because dump() would put JSON quotes round it; other values use
    // dump(), so the number 12 becomes "12".
    return value.is_string() ? json::toQString(value.get<std::string>()) : json::toQString(value.dump());
}

// An entry that is not an object gets an empty type, which matches no known kind, so
// potentialEventContent passes over it.
QString entryType(const Json& entry) {
    return entry.is_object() ? entryText(entry, "type").value_or(QString()) : QString();
}

// After the first `label` (any case), up to the earliest stop label after it, trimmed.
QString betweenLabels(const QString& text, const QString& label, const QStringList& stops) {
    const qsizetype at = text.indexOf(label, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return {};
    }
    // Stops are searched from here on, behind the label. A stop that occurs earlier in the text
    // therefore cannot end the value before it starts.
    const qsizetype from = at + label.size();
    qsizetype end = text.size();
    for (const QString& stop : stops) {
        const qsizetype found = text.indexOf(stop, from, Qt::CaseInsensitive);
        if (found >= 0) {
            // Keeps the nearest stop, so the order of the list does not matter. When none is found
            // the value runs to the end of the text.
            end = std::min(end, found);
        }
    }
    return text.mid(from, end - from).trimmed();
}

BoxStyle recordFrame(double padding) {
    return BoxStyle{.border = kEventPdfRule, .borderWidth = 0.75, .padding = QMarginsF(padding, padding, padding, padding)};
}

// Lays out up to three parts: the logo at a fixed width, the project details in the space left
// over, and the issue time at its natural width. Without a logo the details simply start at the
// left.
NodePtr recordHeader(const projects::Project& project, const programme::ProgrammeTitleDefaults& defaults,
                     const std::optional<QImage>& logo, const DateTime& now) {
    std::vector<RowItem> items;
    if (logo) {
        items.push_back({image(*logo, ImageFit::Contain, 110, 46), Sizing::fixed(110)});
    }
    Nodes details{eventPdfText(project.projectName, recordStyle(13, true))};
    const QString job = trimmedOr(project.jobNumber);
    // The job and client lines are left out when they hold no real value, including a typed "Not
    // set". The site address below is treated differently and shows a placeholder instead.
    if (ProjectEventRecordPdfService::meaningful(job)) {
        details.push_back(eventPdfText(QStringLiteral("Job ") + job, recordStyle(9)));
    }
    const QString client = trimmedOr(project.clientName);
    if (ProjectEventRecordPdfService::meaningful(client)) {
        details.push_back(eventPdfText(QStringLiteral("Client: ") + client, recordStyle(9)));
    }
    if (const QString company = defaults.companyName.trimmed(); !company.isEmpty()) {
        details.push_back(eventPdfText(company, recordStyle(9)));
    }
    details.push_back(eventPdfText(trimmedOr(project.siteAddress, QStringLiteral("Site address not recorded")), recordStyle(9)));
    items.push_back({column(std::move(details), 2), Sizing::flex()});
    // Converted to local time once, so the date and the time beneath it come from the same moment
    // and zone, also close to midnight.
    const QDateTime local = now.toLocal().toQDateTime();
    items.push_back({column({eventPdfText(QStringLiteral("Issued"), recordStyle(8, false, kEventPdfMuted), Qt::AlignRight),
                             eventPdfText(text::ukLocale().toString(local.date(), QStringLiteral("dd MMM yyyy")), recordStyle(10, true),
                                        Qt::AlignRight),
                             eventPdfText(local.toString(QStringLiteral("HH:mm")), recordStyle(8, false, kEventPdfMuted), Qt::AlignRight)},
                            1),
                     Sizing::intrinsic()});
    return box(row(std::move(items), 14, CrossAlignment::Center), recordFrame(12));
}

// The status pill keeps its natural width and the titles take the rest, so a long subject does not
// squeeze the status.
NodePtr recordTitleRow(const PdfRecordContent& content) {
    const NodePtr pill = box(eventPdfText(content.status, recordStyle(9, true, kEventPdfAccent)),
                             BoxStyle{.border = kEventPdfAccent, .borderWidth = 0.9, .radius = 8, .padding = QMarginsF(8, 3, 8, 3)});
    return row({{column({eventPdfText(content.title, recordStyle(22, true)),
                         eventPdfText(content.reference + QStringLiteral(" | ") + content.subject, recordStyle(13, true))},
                        4),
                 Sizing::flex()},
                {pill, Sizing::intrinsic()}},
               12, CrossAlignment::Start);
}

// Called once the page is known, as the text needs both the page number and the total. The left
// text takes the free width and the page count keeps its own.
NodePtr recordFooter(const QString& left, const PageInfo& page) {
    const NodePtr rule = canvas(1, [](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(0, 0, size.width(), 0.75), kEventPdfRule); });
    return column({rule, spacer(5),
                   row({{eventPdfText(left, recordStyle(8, false, kEventPdfMuted)), Sizing::flex()},
                        {eventPdfText(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), recordStyle(8, false, kEventPdfMuted),
                                    Qt::AlignRight),
                         Sizing::intrinsic()}},
                       12)});
}

// A missing or blank file name is replaced by a general one, so the upload still gets a line.
// Without a valid upload time the line is just the name.
QString correspondenceLine(const Json& entry) {
    const QString name = trimmedOr(entryText(entry, "file_name"), QStringLiteral("Correspondence.pdf"));
    const std::optional<DateTime> uploaded = DateTime::parse(entryText(entry, "uploaded_at").value_or(QString()).trimmed());
    return uploaded && uploaded->isValid() ? name + QStringLiteral(" | uploaded ") + ProjectEventRecordPdfService::dateTime(*uploaded) : name;
}

} // namespace

// The one test for whether a value is worth printing, used for the header lines and by
// keptContent. It compares the whole text, so a longer text that merely contains "not recorded"
// still counts as a value.
bool ProjectEventRecordPdfService::meaningful(const QString& text) {
    const QString value = text.trimmed().toLower();
    return !value.isEmpty() && value != QLatin1String("not recorded") && value != QLatin1String("not set");
}

// Blank parts leave no stray separator: a name, a blank position and a company give "name /
// company". With nothing left the placeholder is returned, and keptContent then drops the row.
QString ProjectEventRecordPdfService::joined(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty()) {
            kept.append(part.trimmed());
        }
    }
    return kept.isEmpty() ? kNotRecorded : kept.join(QStringLiteral(" / "));
}

// Converts to local time before taking the date, because a moment late in the evening in one zone
// can fall on the next day in another. Missing and invalid dates are treated alike.
QString ProjectEventRecordPdfService::dateOnly(const std::optional<DateTime>& date) {
    return date && date->isValid() ? text::ukLocale().toString(date->toLocal().date(), QStringLiteral("dd MMM yyyy")) : kNotRecorded;
}

// The format is left to formalSubmissionDateTime, so a change there also shows in the "Logged" row
// and in the upload times of correspondence.
QString ProjectEventRecordPdfService::dateTime(const DateTime& date) {
    return formalSubmissionDateTime(date);
}

QString ProjectEventRecordPdfService::potentialEventStatus(const QString& status) {
    const QString text = status.trimmed();
    if (text.isEmpty()) {
        return QStringLiteral("Logged only");
    }
    // Replaces one stored status with the wording meant for the reader, in whatever case it was
    // stored. Other statuses pass through trimmed.
    return text.toLower() == QLatin1String("sent outside corvane") ? QStringLiteral("Sent to client") : text;
}

QString ProjectEventRecordPdfService::timePosition(const ProjectFormalSubmissionRecord& record) {
    // Three zeros mean that no time was entered. One figure other than zero shows all three, so 10
    // days claimed reads "10 / 0 / 0" and the unit, and the zeros keep their places.
    if (record.daysClaimed == 0 && record.daysAssessed == 0 && record.daysAgreed == 0) {
        return kNotRecorded;
    }
    // The unit is filled in last because arg() also replaces markers inside text inserted earlier;
    // the numbers before it cannot contain one.
    return QStringLiteral("%1 / %2 / %3 %4").arg(record.daysClaimed).arg(record.daysAssessed).arg(record.daysAgreed).arg(record.timeUnit);
}

QString ProjectEventRecordPdfService::moneyPosition(const ProjectFormalSubmissionRecord& record) {
    // Looks at the amounts as stored, before rounding, and follows the same rule as timePosition:
    // a single amount is enough to show all three.
    if (record.potentialCost == 0 && record.assessedCost == 0 && record.agreedCost == 0) {
        return kNotRecorded;
    }
    const auto money = [](double amount) {
        // Rounded to pence before the sign is chosen, so -0.004 reads "GBP 0.00" without a minus,
        // while -12.5 reads "-GBP 12.50". The absolute value keeps a second minus out of the
        // number.
        const double rounded = std::round(amount * 100) / 100;
        return (rounded < 0 ? QStringLiteral("-GBP ") : QStringLiteral("GBP ")) + text::ukLocale().toString(std::abs(rounded), 'f', 2);
    };
    return money(record.potentialCost) + QStringLiteral(" / ") + money(record.assessedCost) + QStringLiteral(" / ") + money(record.agreedCost);
}

QString ProjectEventRecordPdfService::datePosition(const ProjectFormalSubmissionRecord& record) {
    // Only when all three dates are missing does the row go. With one present, the gaps read "Not
    // recorded" in their own places, so the reader can still tell which date is which.
    if (!record.baselineHandoverDate && !record.programmeHandoverDate && !record.revisedHandoverDate) {
        return kNotRecorded;
    }
    return dateOnly(record.baselineHandoverDate) + QStringLiteral(" / ") + dateOnly(record.programmeHandoverDate) + QStringLiteral(" / ") +
           dateOnly(record.revisedHandoverDate);
}

// Takes the labelled text of the details apart. A label that is missing gives an empty field, and
// so does text without any labels; keptContent later removes what is empty.
PotentialEventSections ProjectEventRecordPdfService::potentialEventSections(const QString& details) {
    const QString text = details.trimmed();
    const QString mitigationLabel = QStringLiteral("Proposed mitigation / action required:");
    // Labels that can follow a one-line value. They are needed for empty values: in "Subject:"
    // directly followed by "Description of matter / risk:", the subject must come out empty and
    // not take over the next label.
    const QStringList lineStops{QStringLiteral("Communication purpose:"), QStringLiteral("Communication status:"), QStringLiteral("Subject:"),
                                QStringLiteral("Description of matter / risk:"), QStringLiteral("This matter may affect:"),
                                QStringLiteral("Potential impact:"), mitigationLabel};
    const auto labelValue = [&](const QString& label) {
        // The text is trimmed before its first line is taken, so a value that starts on the line
        // below its label is still found. Further lines are dropped.
        return betweenLabels(text, label, lineStops).section(QLatin1Char('\n'), 0, 0).trimmed();
    };
    PotentialEventSections sections;
    sections.framework = labelValue(QStringLiteral("Contract framework:"));
    sections.purpose = labelValue(QStringLiteral("Communication purpose:"));
    sections.subject = labelValue(QStringLiteral("Subject:"));
    const QString affected = betweenLabels(text, QStringLiteral("This matter may affect:"), {QStringLiteral("Potential impact:"), mitigationLabel});
    // Each line is a copy because it is changed below. Typed bullets of either kind are taken off
    // and one style is put back, so "* Cost", "- Cost" and "Cost" all become "- Cost"; a line with
    // just a bullet is dropped.
    for (QString line : affected.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('-')) || line.startsWith(QLatin1Char('*'))) {
            line = line.mid(1).trimmed();
        }
        if (!line.isEmpty()) {
            sections.affectedLines.append(QStringLiteral("- ") + line);
        }
    }
    // Names all the later headings, not just the next one, so that a missing section in between
    // does not make the description swallow the ones after it.
    sections.description = betweenLabels(text, QStringLiteral("Description of matter / risk:"),
                                          {QStringLiteral("This matter may affect:"), QStringLiteral("Potential impact:"), mitigationLabel});
    sections.impact = betweenLabels(text, QStringLiteral("Potential impact:"), {mitigationLabel});
    // The last section has no stops and runs to the end of the text, so anything written after it
    // belongs to the mitigation.
    sections.mitigation = betweenLabels(text, mitigationLabel, {});
    return sections;
}

// Gathers the record from three places: the item's fields, its details text and its client
// journal. Rows and sections are filled in without checking for gaps, which is left to
// keptContent.
PdfRecordContent ProjectEventRecordPdfService::potentialEventContent(const ProjectActionItem& item) {
    std::optional<Json> meta;
    QStringList correspondence;
    for (const Json& entry : item.clientJournal) {
        const QString type = entryType(entry);
        if (type == QLatin1String("potential-event-meta")) {
            // A later entry of this type replaces an earlier one, so the last in the journal
            // counts. Correspondence entries are all kept, in journal order.
            meta = entry;
        } else if (type == QLatin1String("project-event-correspondence")) {
            correspondence.append(correspondenceLine(entry));
        }
    }
    // Gives an empty string when there is no such entry or the key is missing, so the rows below
    // can ask for any key without a test of their own.
    const auto metaText = [&meta](const char* key) { return meta ? entryText(*meta, key).value_or(QString()) : QString(); };
    const PotentialEventSections details = potentialEventSections(item.details.value_or(QString()));

    PdfRecordContent content;
    content.title = content.footerLabel = QStringLiteral("Potential Event Record");
    content.reference = item.displayReference();
    content.status = potentialEventStatus(item.status);
    // The subject line written in the details wins over the item's title, which stands in when the
    // details have none.
    content.subject = details.subject.isEmpty() ? item.title.trimmed() : details.subject;
    // The name in the journal entry wins over the one on the item; a blank name there counts as
    // none.
    const QString raisedBy = metaText("raised_by").trimmed().isEmpty() ? item.raisedBy.value_or(QString()) : metaText("raised_by");
    content.rows = {
        {QStringLiteral("Logged"), dateTime(actions::recordRaisedMoment(item))},
        {QStringLiteral("Review / response due"), dateOnly(item.dueAt)},
        {QStringLiteral("Contract framework"), details.framework},
        {QStringLiteral("Communication purpose"), details.purpose},
        {QStringLiteral("Recorded by"), joined({raisedBy, metaText("position"), metaText("company")})},
        {QStringLiteral("Contact details"), metaText("contact_details")},
        {QStringLiteral("Priority / risk"), joined({item.priority, item.riskAllocation})},
        {QStringLiteral("Linked programme activity"), item.linkedProgrammeActivity.value_or(QString())},
        {QStringLiteral("Client / contact"), joined({item.ownerName.value_or(QString()), item.ownerCompany.value_or(QString())})},
    };
    content.sections = {
        {QStringLiteral("Description of matter / risk"), details.description},
        {QStringLiteral("This matter may affect"), details.affectedLines.join(QLatin1Char('\n'))},
        {QStringLiteral("Potential impact"), details.impact},
        {QStringLiteral("Proposed mitigation / action"), details.mitigation},
        {QStringLiteral("Evidence recorded"), item.evidenceNote.value_or(QString())},
        {QStringLiteral("Source correspondence"), correspondence.isEmpty() ? kNoCorrespondence : correspondence.join(QLatin1Char('\n'))},
    };
    return content;
}

// Copies the record field by field. Dates, time and money go through the position helpers, whose
// placeholder for a fully empty group lets keptContent remove the row.
PdfRecordContent ProjectEventRecordPdfService::formalSubmissionContent(const ProjectFormalSubmissionRecord& record) {
    PdfRecordContent content;
    content.title = content.footerLabel = QStringLiteral("Formal Submission Record");
    content.reference = record.reference;
    content.status = record.status;
    content.subject = record.title;
    content.rows = {
        {QStringLiteral("Contract framework"), record.contractType},
        {QStringLiteral("Submission type"), record.submissionType},
        {QStringLiteral("Responsible party"), record.responsibleParty},
        {QStringLiteral("Risk allocation"), record.riskAllocation},
        {QStringLiteral("EOT position"), record.eotStatus},
        {QStringLiteral("Event date"), dateOnly(record.eventDate)},
        {QStringLiteral("Submitted"), dateOnly(record.noticeDate)},
        {QStringLiteral("Response due"), dateOnly(record.responseDueDate)},
        {QStringLiteral("Next review"), dateOnly(record.nextReviewDate)},
        {QStringLiteral("Submitted to"), record.letterRecipient},
        {QStringLiteral("Submitted by"), joined({record.signatoryName, record.signatoryRole})},
        {QStringLiteral("Time claimed / assessed / agreed"), timePosition(record)},
        {QStringLiteral("Amount claimed / assessed / agreed"), moneyPosition(record)},
        {QStringLiteral("Baseline / programme / revised handover"), datePosition(record)},
    };
    // The order here is the printed order. The correspondence section is the one with its own text
    // for an empty list, so it remains when the others are dropped.
    content.sections = {
        {QStringLiteral("Contract clause / entitlement reference"), record.contractClauseReference},
        {QStringLiteral("Event / factual background"), record.cause},
        {QStringLiteral("Affected programme activity"), record.affectedActivity},
        {QStringLiteral("Time / programme effect claimed"), record.programmeImpact},
        {QStringLiteral("Current submission position"), record.claimUpdate},
        {QStringLiteral("Evidence relied upon"), record.evidenceSummary},
        {QStringLiteral("Response / decision requested"), record.actionRequired},
        {QStringLiteral("Financial / commercial impact"), record.commercialNote},
        {QStringLiteral("Source correspondence"),
         record.attachmentLines.isEmpty() ? kNoCorrespondence : record.attachmentLines.join(QLatin1Char('\n'))},
    };
    return content;
}

// Works on a copy and leaves the order of what remains as it was. The title, reference, status and
// subject are not checked and stay even when blank.
PdfRecordContent ProjectEventRecordPdfService::keptContent(const PdfRecordContent& content) {
    PdfRecordContent kept = content;
    kept.rows.removeIf([](const std::pair<QString, QString>& row) { return !meaningful(row.second); });
    kept.sections.removeIf([](const PdfRecordSection& section) { return !meaningful(section.text); });
    return kept;
}

QByteArray ProjectEventRecordPdfService::buildPotentialEventRecord(const programme::ProgrammeTitleDefaults& defaults,
                                                                   const ProjectActionItem& item, const projects::Project& project) const {
    // The content is fully prepared before buildRecord, which knows nothing of the record's kind;
    // buildFormalSubmissionRecord goes the same way.
    return buildRecord(defaults, project, potentialEventContent(item));
}

QByteArray ProjectEventRecordPdfService::buildFormalSubmissionRecord(const programme::ProgrammeTitleDefaults& defaults,
                                                                     const projects::Project& project,
                                                                     const ProjectFormalSubmissionRecord& record) const {
    return buildRecord(defaults, project, formalSubmissionContent(record));
}

QByteArray ProjectEventRecordPdfService::buildRecord(const programme::ProgrammeTitleDefaults& defaults, const projects::Project& project,
                                                     const PdfRecordContent& content) const {
    const PdfTheme& theme = corvanePdfTheme();
    // A logo that does not decode leaves the header without one rather than failing the record.
    const std::optional<QImage> logo = actions::resolveActionLogo(defaults);
    // Filtered before the layout starts, so the table and the boxes below need no tests for single
    // values.
    const PdfRecordContent kept = keptContent(content);

    FlowSection section;
    section.format = PageFormat::a4().portrait().withMargins(34, 28, 34, 32);
    section.spacing = 12;
    const QString footerText = project.projectName + QStringLiteral(" | ") + kept.reference + QStringLiteral(" | ") + kept.footerLabel;
    // The callback holds its own copy of the text and gets the page number and count with each
    // page, so it does not depend on local variables when the document is built.
    section.footer = [footerText](const PageInfo& page) { return recordFooter(footerText, page); };
    section.footerGap = 10;

    // A reference into the section, so it has to be filled completely before the section is moved
    // into the document below.
    Nodes& body = section.body;
    // The clock is read here, so "Issued" shows when the PDF was built, not when the record was
    // made. Building the same record again later gives a different header.
    body.push_back(recordHeader(project, defaults, logo, Clock::instance().now()));
    body.push_back(recordTitleRow(kept));
    body.push_back(box(eventPdfText(QStringLiteral("This is a factual project record, not a contractual notice. Where required, separately prepared "
                                                 "formal correspondence will be supplied and should be reviewed in its original form."),
                                  recordStyle(8.5)),
                       BoxStyle{.fill = kEventPdfNoteFill, .padding = QMarginsF(10, 8, 10, 8)}));
    // When all rows were dropped the table is left out, rather than adding an empty one to the
    // page.
    if (!kept.rows.isEmpty()) {
        KeyValueRows rows;
        for (const auto& [label, value] : kept.rows) {
            rows.emplace_back(eventPdfText(label, recordStyle(8.5, true)), eventPdfText(value.trimmed(), recordStyle(8.5)));
        }
        // Two columns 1.05 to 2.3, whole rows kept on one page.
        const KeyValueTableStyle style{
            .keyPart = 1.05, .wholePart = 3.35, .rule = kEventPdfRule, .keyFill = kEventPdfKeyFill, .splitsBetweenRows = true};
        body.push_back(std::make_shared<KeyValueTable>(std::move(rows), style));
    }
    // One framed box per remaining section. The text is trimmed here because meaningful judges a
    // trimmed copy and leaves the stored text as it was.
    for (const PdfRecordSection& recordSection : kept.sections) {
        body.push_back(box(column({eventPdfText(recordSection.title, recordStyle(9, true)), eventPdfText(recordSection.text.trimmed(), recordStyle(9))}, 5),
                           recordFrame(10)));
    }
    Document document(kept.title);
    // Hands the section over with its body and footer; neither section nor body may be used after
    // this.
    document.addSection(std::move(section));
    return document.build(theme);
}

// The project name and the reference are turned into slugs, but the suffix is added as given.
// Callers must therefore pass it with its leading hyphen and its extension.
QString eventRecordFileName(const QString& projectName, const QString& reference, const QString& suffix) {
    return actions::slug(projectName) + QLatin1Char('-') + actions::slug(reference) + suffix;
}

// Takes the bytes by value and moves them on, so a caller that moves them in causes no copy of the
// PDF.
issued_documents::PdfReportExport
potentialEventRecordExport(const projects::Project& project, const actions::ProjectActionItem& record,
                           const programme::ProgrammeTitleDefaults& defaults, QByteArray bytes) {
    QStringList contact;
    // Joins the contact by hand rather than through joined, which would put "Not recorded" in the
    // issued-to field. Here an unknown contact leaves the field empty.
    for (const std::optional<QString>& part : {record.ownerName, record.ownerCompany}) {
        if (const QString text = part.value_or(QString()).trimmed(); !text.isEmpty()) {
            contact.append(text);
        }
    }
    // Read once and used for the file name, the reference and the title, so the three agree with
    // one another.
    const QString reference = record.displayReference();
    // The members must be named in the order in which the struct declares them. The period begins
    // and ends at the moment the event was raised, as the record covers one event and not a span
    // of time.
    return issued_documents::PdfReportExport{
        .bytes = std::move(bytes),
        .fileName = eventRecordFileName(project.projectName, reference,
                                        QStringLiteral("-potential-event-record.pdf")),
        .issuedTo = contact.join(QStringLiteral(" / ")),
        .projectId = project.id,
        .reference = reference,
        .reportType = QStringLiteral("Potential Event Record"),
        .title = reference + QStringLiteral(" - ") + record.title,
        .workspaceId = project.workspaceId,
        .issuedBy = defaults.companyName,
        .revisionReference = std::nullopt,
        .periodStart = record.raisedAt,
        .periodEnd = record.raisedAt,
    };
}

issued_documents::PdfReportExport
formalSubmissionRecordExport(const projects::Project& project, const ProjectFormalSubmissionRecord& record,
                             const programme::ProgrammeTitleDefaults& defaults, QByteArray bytes) {
    // The period runs from the event to the notice. Each date stands in for the other when one is
    // missing, so a record with just a notice date starts and ends on it; with neither, both ends
    // stay empty.
    return issued_documents::PdfReportExport{
        .bytes = std::move(bytes),
        .fileName = eventRecordFileName(project.projectName, record.reference,
                                        QStringLiteral("-formal-submission-record.pdf")),
        .issuedTo = record.letterRecipient,
        .projectId = project.id,
        .reference = record.reference,
        .reportType = QStringLiteral("Formal Submission Record"),
        .title = record.reference + QStringLiteral(" - ") + record.title,
        .workspaceId = project.workspaceId,
        .issuedBy = defaults.companyName,
        .revisionReference = std::nullopt,
        .periodStart = record.eventDate ? record.eventDate : record.noticeDate,
        .periodEnd = record.noticeDate ? record.noticeDate : record.eventDate,
    };
}

} // namespace corvane::reports
