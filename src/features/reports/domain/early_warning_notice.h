#pragma once

// The rules of the Potential Event Record: a factual site record of a matter that may affect the
// works and how the client was told of it, never a contractual notice. What the dialog opens
// with, what one save reads from its fields, the labelled details text and the record it hands to
// its caller. Pure; the current time comes from Clock.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::reports {

// The dropdowns' options, in order.
const QStringList& contractFrameworkOptions();
const QStringList& communicationStatusOptions();
const QStringList& communicationPurposeOptions();

inline constexpr const char* kPotentialEventMetaType = "potential-event-meta";
inline constexpr const char* kPotentialEventCorrespondenceType = "project-event-correspondence";

// The five "This matter may affect" flags; a new record starts with all but quality on.
struct PotentialEventAffects {
    bool prices = true;
    bool completionDate = true;
    bool keyDates = true;
    bool qualityPerformance = false;
    bool sequencing = true;

    bool operator==(const PotentialEventAffects&) const = default;
};

// The values of one save.
struct EarlyWarningNotice {
    projects::Project project;
    QString reference;
    QString subject;
    DateTime noticeDate;
    QString recordedBy;
    std::optional<QString> signatoryRole;
    QString company;
    std::optional<QString> contactDetails;
    QString issuedTo;
    QString brief;
    QString description;
    QString impact;
    QString mitigation;
    PotentialEventAffects affects;

    // The lines of the set flags, always in the flags' order.
    QStringList affectedItems() const;
};

// One piece of issued correspondence stored against the record.
struct PotentialEventAttachment {
    QString fileName;
    QString storagePath;
    DateTime uploadedAt;

    // {"type": "project-event-correspondence", "file_name", "storage_path", "uploaded_at" (UTC ISO)}.
    Json toJournal() const;
    // A blank name reads "Correspondence.pdf", a missing path "", a missing or unreadable time now.
    static PotentialEventAttachment fromJournal(const Json& entry);

    bool operator==(const PotentialEventAttachment&) const = default;
};

// The three choices as held: any text, even one that is not an option.
struct PotentialEventChoices {
    QString framework = QStringLiteral("Not set");
    QString status = QStringLiteral("Logged only");
    QString purpose = QStringLiteral("General client risk notification");
};

// The record's details text: eight labelled blocks joined by one blank line.
QString registerDetails(const PotentialEventChoices& choices, const EarlyWarningNotice& notice);

// What a details text says, read back.
struct PotentialEventDetails {
    std::optional<QString> framework;
    std::optional<QString> purpose;
    std::optional<QString> subject;
    std::optional<QString> description;
    std::optional<QString> impact;
    std::optional<QString> mitigation;
    QStringList affectedLines;
    // On only when the text carried the labelled structure.
    bool parsed = false;

    // Labels are found in any letter case and the last occurrence counts; a details text saved
    // inside another's description is unwrapped, at most twice.
    static PotentialEventDetails parse(const QString& text, int depth = 0);
};

// "PE-" and one more than the highest number of the "PE"/"EW" references, at least three digits.
QString nextEarlyWarningReference(const QList<actions::ProjectActionItem>& siteRecords);

// "Potential Event - <project> - <brief>", or without the brief when it is blank.
QString subjectFor(const QString& projectName, const QString& brief);
// When the subject shown is still the generated one, the subject for the new brief; none when the
// user has changed the subject.
std::optional<QString> syncedSubject(const QString& subjectShown, const QString& autoSubject, const QString& projectName,
                                     const QString& brief);

// The communication status a stored record status opens with.
QString communicationStatusFor(const std::optional<QString>& recordStatus);

// What the dialog holds: its eleven texts, the record id, the date, the choices, flags and files.
struct EarlyWarningNoticeForm {
    QString recordId;
    DateTime noticeDate;
    QString autoSubject;
    QString reference;
    QString subject;
    QString issuedTo;
    QString brief;
    QString raisedBy;
    QString position;
    QString company;
    QString contact;
    QString description;
    QString impact;
    QString mitigation;
    PotentialEventChoices choices;
    PotentialEventAffects affects;
    QList<PotentialEventAttachment> attachments;
};

// The dialog's opening values for a new record (no `record`) or for editing `record`.
EarlyWarningNoticeForm openingForm(const projects::Project& project, const QList<actions::ProjectActionItem>& siteRecords,
                                   const programme::ProgrammeTitleDefaults& defaults,
                                   const std::optional<actions::ProjectActionItem>& record);

// The form's texts trimmed, with their fallbacks for blank ones.
EarlyWarningNotice notice(const EarlyWarningNoticeForm& form, const projects::Project& project,
                          const programme::ProgrammeTitleDefaults& defaults);

// The four texts a save needs are all there.
bool hasRequiredNoticeTexts(const EarlyWarningNoticeForm& form);
inline constexpr const char* kRequiredNoticeTextsMessage = "Complete the brief, risk, impact and mitigation.";

// The site record one save builds. An edit keeps the edited record's id, photos, creation time,
// tags and other journal entries (and its edit baseline) and nothing else of it.
actions::ProjectActionItem registerItem(const EarlyWarningNoticeForm& form, const EarlyWarningNotice& notice,
                                        const std::optional<actions::ProjectActionItem>& edited);

// The existing tags, "potential-contract-event", then the framework and purpose tags; no repeats.
QStringList mergeTags(const QStringList& existing, const QString& framework, const QString& purpose);
// Lower case, runs of other characters than a-z and 0-9 made "-", one "-" dropped at each end.
QString tagValue(const QString& text);

} // namespace corvane::reports
