/*
 * Turns a stored site record into the dialog's opening values and a filled-in form back into a
 * record. In one direction, openingForm reads the record's labelled details text and its typed
 * journal entries. In the other, notice trims the form's texts and fills the blank ones, and
 * registerItem then writes details, journal and tags from both the form and that notice. The
 * labels and effect lines are shared by the writer, registerDetails, and the readers,
 * PotentialEventDetails::parse and openingForm, so both sides depend on the exact wording. No
 * state is carried from one call to the next.
 */
#include "features/reports/domain/early_warning_notice.h"

#include "core/time/clock.h"
#include "features/actions/domain/record_helpers.h"
#include "features/projects/domain/project_team_display.h"
#include "features/reports/domain/progress_report_gathering.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace corvane::reports {

namespace {

using actions::ProjectActionItem;

// These labels are stored inside the details text and searched for when it is read back. With a
// reworded label, details saved under the old wording would no longer be split into their
// sections.
const QString kDescriptionLabel = QStringLiteral("Description of matter / risk:");
const QString kAffectsLabel = QStringLiteral("This matter may affect:");
const QString kImpactLabel = QStringLiteral("Potential impact:");
const QString kMitigationLabel = QStringLiteral("Proposed mitigation / action required:");

// openingForm compares the stored lines with these texts to set the flags again, so a reworded
// line would leave the flag off for records saved with the old one.
const QString kPricesLine = QStringLiteral("the total of the Prices");
const QString kCompletionLine = QStringLiteral("the Completion Date");
const QString kKeyDatesLine = QStringLiteral("achievement of any Key Dates");
const QString kQualityLine = QStringLiteral("the quality or performance of the works");
const QString kSequencingLine = QStringLiteral("the sequencing, access, procurement, or delivery of the works");

// Makes whitespace-only text count as missing, so callers can chain value_or for their fallbacks.
std::optional<QString> nonBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The last match of `pattern` (case-insensitive) in `text`, group 1 trimmed; none when empty.
std::optional<QString> lastCapture(const QString& text, const QString& pattern) {
    // Each match overwrites the one before, so the last occurrence decides even when it is blank:
    // the result is then none, not an earlier filled value. Callers must escape literal text and
    // put the wanted part in group 1.
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    std::optional<QString> value;
    bool found = false;
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        value = matches.next().captured(1);
        found = true;
    }
    if (!found || !value) {
        return std::nullopt;
    }
    return nonBlank(*value);
}

// Skips just spaces and tabs after the label, never a line break. An empty "Subject:" therefore
// gives none instead of taking the next block's text as its value.
std::optional<QString> detailsLine(const QString& text, const QString& label) {
    return lastCapture(text, QRegularExpression::escape(label) + QStringLiteral("[ \\t]*([^\\r\\n]*)"));
}

// From `start` to `end`, or to the end of the text when `end` is empty.
std::optional<QString> detailsSection(const QString& text, const QString& start, const QString& end) {
    // The capture is lazy, so it stops at the first end label after the start, or at the end of
    // the text if that label is absent. The whitespace matched on both sides keeps the blank lines
    // between blocks out of the value.
    const QString until = end.isEmpty() ? QStringLiteral("\\z") : QStringLiteral("(?:") + QRegularExpression::escape(end) + QStringLiteral("|\\z)");
    return lastCapture(text, QRegularExpression::escape(start) + QStringLiteral("\\s*([\\s\\S]*?)\\s*") + until);
}

// The last journal entry of `type`, none when there is none.
std::optional<Json> lastEntryOfType(const QList<Json>& journal, const char* type) {
    // The scan does not stop at the first hit, so a later entry overrides an earlier one. Entries
    // that are not objects are passed over before any member is read.
    std::optional<Json> found;
    for (const Json& entry : journal) {
        if (entry.is_object() && json::text(json::member(entry, "type")).value_or(QString()) == QLatin1String(type)) {
            found = entry;
        }
    }
    return found;
}

// Accepts an absent entry so that openingForm can list journal values among its candidates for new
// records and for records without a meta entry.
std::optional<QString> metaText(const std::optional<Json>& meta, const char* key) {
    if (!meta) {
        return std::nullopt;
    }
    return json::text(json::member(*meta, key));
}

// Candidates are given in order of preference; the form's plain text fields get an empty string
// when none is chosen.
QString firstOrEmpty(const QList<std::optional<QString>>& candidates) {
    return report_gathering::firstText(candidates).value_or(QString());
}

// Marks the entries that registerItem writes afresh on each save. It leaves these out when copying
// the old journal, otherwise every edit would add another set of them.
bool isPotentialEventEntry(const Json& entry) {
    if (!entry.is_object()) {
        return false;
    }
    const QString type = json::text(json::member(entry, "type")).value_or(QString());
    return type == QLatin1String(kPotentialEventMetaType) || type == QLatin1String(kPotentialEventCorrespondenceType);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& contractFrameworkOptions() {
    static const QStringList options{QStringLiteral("Not set"), QStringLiteral("NEC"), QStringLiteral("JCT"), QStringLiteral("Bespoke"),
                                     QStringLiteral("Other")};
    return options;
}

// communicationStatusFor returns exactly these texts, so a changed option has to be changed there
// too.
const QStringList& communicationStatusOptions() {
    static const QStringList options{QStringLiteral("Logged only"), QStringLiteral("Sent to client"), QStringLiteral("Acknowledged"),
                                     QStringLiteral("Closed")};
    return options;
}

const QStringList& communicationPurposeOptions() {
    static const QStringList options{QStringLiteral("NEC Early Warning"), QStringLiteral("JCT delay / potential Relevant Event notification"),
                                     QStringLiteral("Bespoke contractual notification"),
                                     QStringLiteral("General client risk notification"), QStringLiteral("Other")};
    return options;
}

// Gives the bare lines without a dash; registerDetails adds the "- " and
// PotentialEventDetails::parse takes it off again.
QStringList EarlyWarningNotice::affectedItems() const {
    QStringList lines;
    if (affects.prices) {
        lines.append(kPricesLine);
    }
    if (affects.completionDate) {
        lines.append(kCompletionLine);
    }
    if (affects.keyDates) {
        lines.append(kKeyDatesLine);
    }
    if (affects.qualityPerformance) {
        lines.append(kQualityLine);
    }
    if (affects.sequencing) {
        lines.append(kSequencingLine);
    }
    return lines;
}

Json PotentialEventAttachment::toJournal() const {
    return Json{{"type", kPotentialEventCorrespondenceType},
                {"file_name", fileName.toStdString()},
                {"storage_path", storagePath.toStdString()},
                {"uploaded_at", uploadedAt.toUtcIsoString().toStdString()}};
}

// The time falls back to now both when the text cannot be parsed and when it parses to an invalid
// date. An empty path is not rejected here; openingForm leaves such attachments out.
PotentialEventAttachment PotentialEventAttachment::fromJournal(const Json& entry) {
    PotentialEventAttachment attachment;
    attachment.fileName = json::trimmedText(json::member(entry, "file_name")).value_or(QStringLiteral("Correspondence.pdf"));
    attachment.storagePath = json::text(json::member(entry, "storage_path")).value_or(QString()).trimmed();
    const std::optional<DateTime> uploaded = DateTime::parse(json::text(json::member(entry, "uploaded_at")).value_or(QString()));
    attachment.uploadedAt = uploaded && uploaded->isValid() ? *uploaded : Clock::instance().now();
    return attachment;
}

// The order of the last four blocks matters, because the parser ends each section at the label of
// the next one. The status is written for the reader of the text but not parsed back: openingForm
// takes it from the record's own status.
QString registerDetails(const PotentialEventChoices& choices, const EarlyWarningNotice& notice) {
    QStringList affected;
    for (const QString& line : notice.affectedItems()) {
        affected.append(QStringLiteral("- ") + line);
    }
    const QStringList blocks{
        QStringLiteral("Contract framework: ") + choices.framework,
        QStringLiteral("Communication purpose: ") + choices.purpose,
        QStringLiteral("Communication status: ") + choices.status,
        QStringLiteral("Subject: ") + notice.subject,
        kDescriptionLabel + QLatin1Char('\n') + notice.description,
        kAffectsLabel + QLatin1Char('\n') + affected.join(QLatin1Char('\n')),
        kImpactLabel + QLatin1Char('\n') + notice.impact,
        kMitigationLabel + QLatin1Char('\n') + notice.mitigation,
    };
    return blocks.join(QStringLiteral("\n\n"));
}

// Text without the description label is treated as free text: the result stays empty with parsed
// off, which tells openingForm to show the raw details as the description.
PotentialEventDetails PotentialEventDetails::parse(const QString& text, int depth) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.contains(kDescriptionLabel)) {
        return {};
    }
    PotentialEventDetails details;
    details.description = detailsSection(t, kDescriptionLabel, kAffectsLabel);
    // When a whole details text was saved inside a description, the lazy section runs from the
    // outer label to the first effects label and so still contains the inner description label.
    // That is the sign to parse the captured part again. Depths 0 and 1 may unwrap; at depth 2 the
    // description is kept as found.
    if (depth < 2 && details.description && details.description->contains(kDescriptionLabel)) {
        return parse(*details.description, depth + 1);
    }
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    static const QRegularExpression leadingDash(QStringLiteral("^-\\s*"));
    // A stored "- the Completion Date" becomes "the Completion Date", the form openingForm
    // compares with. Blank lines are dropped, so an empty list means that no effect was found.
    for (QString line : detailsSection(t, kAffectsLabel, kImpactLabel).value_or(QString()).split(lineBreaks)) {
        line = line.remove(leadingDash).trimmed();
        if (!line.isEmpty()) {
            details.affectedLines.append(line);
        }
    }
    details.framework = detailsLine(t, QStringLiteral("Contract framework:"));
    details.purpose = detailsLine(t, QStringLiteral("Communication purpose:"));
    details.subject = detailsLine(t, QStringLiteral("Subject:"));
    details.impact = detailsSection(t, kImpactLabel, kMitigationLabel);
    details.mitigation = detailsSection(t, kMitigationLabel, QString());
    details.parsed = true;
    return details;
}

// Both prefixes share one sequence, and case does not matter: with "PE-004" and "ew-12" the
// highest is 12 and the result is "PE-013". Without usable references it is "PE-001", and padding
// never shortens a number, so 1000 is followed by "PE-1001".
QString nextEarlyWarningReference(const QList<ProjectActionItem>& siteRecords) {
    static const QRegularExpression number(QStringLiteral("(?:PE|EW)-?(\\d+)"));
    qint64 highest = 0;
    for (const ProjectActionItem& record : siteRecords) {
        const QString reference = record.displayReference().toUpper();
        if (!reference.startsWith(QLatin1String("PE")) && !reference.startsWith(QLatin1String("EW"))) {
            continue;
        }
        // A reference with the right prefix but no number directly after it, such as "PE/7",
        // counts as 0. The largest 64-bit value is also passed over, since adding one to it would
        // overflow.
        const QRegularExpressionMatch match = number.match(reference);
        bool ok = false;
        const qint64 value = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
        // A number too long to read names no sequence.
        if (ok && value < std::numeric_limits<qint64>::max()) {
            highest = std::max(highest, value);
        }
    }
    return QStringLiteral("PE-") + QString::number(highest + 1).rightJustified(3, QLatin1Char('0'));
}

// openingForm, syncedSubject and the fallback in notice all build the subject here, which keeps
// generated subjects comparable as text.
QString subjectFor(const QString& projectName, const QString& brief) {
    const QString trimmed = brief.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Potential Event - ") + projectName
                             : QStringLiteral("Potential Event - ") + projectName + QStringLiteral(" - ") + trimmed;
}

// The subject counts as untouched while its trimmed text equals autoSubject. A caller that shows
// the returned subject must also keep it as the new autoSubject; otherwise the next change of the
// brief compares with an outdated text and returns none.
std::optional<QString> syncedSubject(const QString& subjectShown, const QString& autoSubject, const QString& projectName,
                                     const QString& brief) {
    if (subjectShown.trimmed() != autoSubject) {
        return std::nullopt;
    }
    return subjectFor(projectName, brief);
}

// Ignores case and outer spaces. The four dropdown options map to themselves, so a status saved by
// registerItem opens unchanged; a missing or unknown status opens as "Logged only".
QString communicationStatusFor(const std::optional<QString>& recordStatus) {
    const QString status = recordStatus.value_or(QString()).trimmed().toLower();
    if (status == QLatin1String("sent outside corvane") || status == QLatin1String("sent to client")) {
        return QStringLiteral("Sent to client");
    }
    if (status == QLatin1String("acknowledged")) {
        return QStringLiteral("Acknowledged");
    }
    if (status == QLatin1String("closed") || status == QLatin1String("complete") || status == QLatin1String("completed")) {
        return QStringLiteral("Closed");
    }
    return QStringLiteral("Logged only");
}

EarlyWarningNoticeForm openingForm(const projects::Project& project, const QList<ProjectActionItem>& siteRecords,
                                   const programme::ProgrammeTitleDefaults& defaults, const std::optional<ProjectActionItem>& record) {
    // Without a record, the details are parsed from empty text and the journal entry is absent, so
    // the same fallback chains below serve both new and edited records.
    const DateTime now = Clock::instance().now();
    const PotentialEventDetails details = PotentialEventDetails::parse(record ? record->details.value_or(QString()) : QString());
    const std::optional<Json> meta = record ? lastEntryOfType(record->clientJournal, kPotentialEventMetaType) : std::nullopt;

    EarlyWarningNoticeForm form;
    form.recordId = record ? record->id : actions::newRecordId(QStringLiteral("new-"));
    if (record) {
        for (const Json& entry : record->clientJournal) {
            if (entry.is_object() &&
                json::text(json::member(entry, "type")).value_or(QString()) == QLatin1String(kPotentialEventCorrespondenceType)) {
                // An attachment without a storage path is left out of the form. As registerItem
                // writes correspondence entries from the form alone, such an entry is also gone
                // from the journal after the next save.
                const PotentialEventAttachment attachment = PotentialEventAttachment::fromJournal(entry);
                if (!attachment.storagePath.isEmpty()) {
                    form.attachments.append(attachment);
                }
            }
        }
        form.choices.status = communicationStatusFor(record->status);
    }
    form.choices.framework = details.framework.value_or(QStringLiteral("Not set"));
    form.choices.purpose = details.purpose.value_or(QStringLiteral("General client risk notification"));

    // With no stored lines the flags take the defaults of a new record: four on and quality off.
    // Once there is at least one line, only the named effects are on. Sequencing is matched by
    // part of its line, so a different ending still counts.
    const QStringList& lines = details.affectedLines;
    form.affects.prices = lines.isEmpty() || lines.contains(kPricesLine);
    form.affects.completionDate = lines.isEmpty() || lines.contains(kCompletionLine);
    form.affects.keyDates = lines.isEmpty() || lines.contains(kKeyDatesLine);
    form.affects.qualityPerformance = lines.contains(kQualityLine);
    form.affects.sequencing = lines.isEmpty() || std::any_of(lines.begin(), lines.end(), [](const QString& line) {
                                  return line.contains(QLatin1String("sequencing, access, procurement"));
                              });

    form.noticeDate = record ? record->raisedAt : now;
    const QString shownReference = record ? record->displayReference() : QString();
    const QString upper = shownReference.toUpper();
    // A record keeps its own reference only if it starts with PE or EW in any case; one such as
    // "RFI-004" is given the next free PE number instead.
    form.reference = record && (upper.startsWith(QLatin1String("PE")) || upper.startsWith(QLatin1String("EW")))
                         ? shownReference
                         : nextEarlyWarningReference(siteRecords);
    form.brief = record ? record->title : QString();
    // Subject and autoSubject start out equal, also for a stored subject, so syncedSubject treats
    // the subject as unchanged until its text is edited.
    form.autoSubject = details.subject.value_or(subjectFor(project.projectName, form.brief));
    form.subject = form.autoSubject;

    form.issuedTo = firstOrEmpty({record ? record->ownerName : std::nullopt});
    // What was last saved in the journal comes first, then the record's own field, then project
    // and company defaults, so an edit shows the earlier entry again even if the project team has
    // since changed.
    form.raisedBy = firstOrEmpty({metaText(meta, "raised_by"), record ? record->raisedBy : std::nullopt,
                                  projects::externalProjectTeamNullable(project.quantitySurveyorName), defaults.companyName});
    form.position = firstOrEmpty({metaText(meta, "position"), QStringLiteral("Quantity Surveyor")});
    form.company = firstOrEmpty({metaText(meta, "company"), defaults.companyName});
    form.contact = firstOrEmpty({metaText(meta, "contact_details"), projects::externalProjectTeamNullable(project.quantitySurveyorEmail),
                                 projects::externalProjectTeamNullable(project.quantitySurveyorPhone)});
    // Raw details serve as the description only when they had no labelled structure. Otherwise the
    // whole block of labels would appear in the description field and be saved inside itself.
    const std::optional<QString> unparsedDetails = record && !details.parsed ? record->details : std::nullopt;
    form.description = firstOrEmpty({details.description, unparsedDetails, record ? record->evidenceNote : std::nullopt});
    std::optional<QString> claimedDays;
    // Zero or negative days give no text; 5 gives "5 delay days identified.", used only when
    // neither the details nor the linked activity supplies an impact.
    if (record && record->delayDaysClaimed > 0) {
        claimedDays = QString::number(record->delayDaysClaimed) + QStringLiteral(" delay days identified.");
    }
    form.impact = firstOrEmpty({details.impact, record ? record->linkedProgrammeActivity : std::nullopt, claimedDays});
    form.mitigation = firstOrEmpty({details.mitigation, record ? record->clientComment : std::nullopt});
    return form;
}

// The three choices are not carried over, which is why registerItem needs the form as well as the
// notice made from it.
EarlyWarningNotice notice(const EarlyWarningNoticeForm& form, const projects::Project& project,
                          const programme::ProgrammeTitleDefaults& defaults) {
    EarlyWarningNotice notice;
    notice.project = project;
    notice.reference = nonBlank(form.reference).value_or(QStringLiteral("PE-001"));
    notice.subject = nonBlank(form.subject).value_or(subjectFor(project.projectName, form.brief));
    notice.noticeDate = form.noticeDate;
    // A blank name falls back to the company typed in the form, then to the fixed name; the
    // default company is used for the company field below but not here. Role and contact details
    // have no fallback and stay unset when blank.
    notice.recordedBy = nonBlank(form.raisedBy).value_or(nonBlank(form.company).value_or(QStringLiteral("Corvane")));
    notice.signatoryRole = nonBlank(form.position);
    notice.company = nonBlank(form.company).value_or(defaults.companyName);
    notice.contactDetails = nonBlank(form.contact);
    notice.issuedTo = nonBlank(form.issuedTo).value_or(QStringLiteral("Contract Administrator"));
    notice.brief = nonBlank(form.brief).value_or(QStringLiteral("Potential event"));
    notice.description = nonBlank(form.description).value_or(QStringLiteral("Not recorded."));
    notice.impact = nonBlank(form.impact).value_or(QStringLiteral("Not recorded."));
    notice.mitigation = nonBlank(form.mitigation).value_or(QStringLiteral("Not recorded."));
    notice.affects = form.affects;
    return notice;
}

// Checks the form and not the notice, because notice replaces blanks with texts such as "Not
// recorded." and a check made afterwards would always pass.
bool hasRequiredNoticeTexts(const EarlyWarningNoticeForm& form) {
    return nonBlank(form.brief) && nonBlank(form.description) && nonBlank(form.impact) && nonBlank(form.mitigation);
}

// The form, the notice and the edited record must belong together: the id comes from the form,
// while photos, creation time and baseline come from the edited record. The time is read once, so
// a new record's creation, update and journal times are equal.
ProjectActionItem registerItem(const EarlyWarningNoticeForm& form, const EarlyWarningNotice& notice,
                               const std::optional<ProjectActionItem>& edited) {
    const DateTime now = Clock::instance().now();
    ProjectActionItem item;
    item.id = form.recordId;
    item.projectId = notice.project.id;
    item.workspaceId = notice.project.workspaceId;
    item.reference = notice.reference;
    item.source = QStringLiteral("Potential Event Record");
    item.category = QStringLiteral("Potential event");
    item.title = notice.brief;
    item.details = registerDetails(form.choices, notice);
    item.ownerType = QStringLiteral("Client");
    item.ownerName = notice.issuedTo;
    item.ownerCompany = notice.project.clientName;
    item.raisedBy = notice.recordedBy;
    item.raisedAt = notice.noticeDate;
    item.dueAt = notice.noticeDate;
    item.status = form.choices.status;
    item.priority = QStringLiteral("Amber");
    item.riskAllocation = QStringLiteral("Shared / mitigation required");
    if (notice.affects.completionDate || notice.affects.keyDates) {
        item.linkedProgrammeActivity = QStringLiteral("Potential programme impact");
    }
    // These values are set on every save, so an edit also resets days, cost, client status and
    // evidence note, whatever the edited record held.
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.evidenceNote = QStringLiteral("Potential event logged for contract review. No contractual notice was generated by Corvane.");
    item.clientStatus = QStringLiteral("Pending");

    QList<Json> journal;
    // If the edited record already carries a baseline time, that one is kept, so several edits in
    // a row are still compared with the state before the first of them.
    if (edited) {
        item.photoUrls = edited->photoUrls;
        item.createdAt = edited->createdAt;
        // The edit is compared against the row it started from.
        item.baseUpdatedAt = edited->baseUpdatedAt ? edited->baseUpdatedAt : std::optional<DateTime>(edited->updatedAt);
        item.baseFieldHashes = edited->baseFieldHashes;
        for (const Json& entry : edited->clientJournal) {
            if (!isPotentialEventEntry(entry)) {
                journal.append(entry);
            }
        }
    } else {
        item.createdAt = now;
    }
    // The fresh meta entry follows the kept entries and is the only one of its type. Unset role
    // and contact details are stored as null, so the keys are present in each entry.
    journal.append(Json{{"type", kPotentialEventMetaType},
                        {"raised_by", notice.recordedBy.toStdString()},
                        {"position", notice.signatoryRole ? Json(notice.signatoryRole->toStdString()) : Json(nullptr)},
                        {"company", notice.company.toStdString()},
                        {"contact_details", notice.contactDetails ? Json(notice.contactDetails->toStdString()) : Json(nullptr)},
                        {"recorded_at", now.toUtcIsoString().toStdString()}});
    // The form's list replaces the stored correspondence entirely; an attachment removed from the
    // form disappears from the journal.
    for (const PotentialEventAttachment& attachment : form.attachments) {
        journal.append(attachment.toJournal());
    }
    item.clientJournal = journal;
    item.tags = mergeTags(edited ? edited->tags : QStringList(), form.choices.framework, form.choices.purpose);
    item.updatedAt = now;
    return item;
}

// The set answers whether a tag was already added while the list keeps the order, so each tag
// stays at its first position. Comparison is exact, including case.
QStringList mergeTags(const QStringList& existing, const QString& framework, const QString& purpose) {
    QStringList tags;
    QSet<QString> seen;
    const auto add = [&tags, &seen](const QString& tag) {
        if (!seen.contains(tag)) {
            seen.insert(tag);
            tags.append(tag);
        }
    };
    for (const QString& tag : existing) {
        add(tag);
    }
    add(QStringLiteral("potential-contract-event"));
    add(QStringLiteral("contract-framework:") + tagValue(framework));
    add(QStringLiteral("communication-purpose:") + tagValue(purpose));
    return tags;
}

// "JCT delay / potential Relevant Event notification" becomes
// "jct-delay-potential-relevant-event-notification": the space, slash and space form one run and
// give a single dash.
QString tagValue(const QString& text) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString value = text.trimmed().toLower().replace(others, QStringLiteral("-"));
    // As runs are already merged, there is at most one dash at each end, and "(NEC)" goes from
    // "-nec-" to "nec". Text without any letter a-z or digit shrinks to "-" and then to an empty
    // value.
    if (value.startsWith(QLatin1Char('-'))) {
        value.remove(0, 1);
    }
    if (value.endsWith(QLatin1Char('-'))) {
        value.chop(1);
    }
    return value;
}

} // namespace corvane::reports
