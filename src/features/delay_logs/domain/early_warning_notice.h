#pragma once

// Early warning notices are site records, not events of the delay document. These functions tell
// them among a project's site records, read the labelled blocks the Potential Event Record dialog
// writes into a record's details, and build the notice texts a delay signal made from a logged
// notice carries. The slug names every file this feature writes.

#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::delay_logs {

// The record mentions an early warning or potential event anywhere in its texts or tags, or its
// display reference starts with "ew" (in any letter case).
bool isEarlyWarningItem(const actions::ProjectActionItem& item);
// An early-warning item, or a record whose category reads "delay risk" once trimmed.
bool isEarlyWarningCandidateActionItem(const actions::ProjectActionItem& item);
// An early-warning item that has gone out as a notice: saved by the Potential Event Record dialog,
// a status saying "issued", or an "early warning notice issued" / "ew-issued" marker.
bool isIssuedEarlyWarningNotice(const actions::ProjectActionItem& item);
// The same for a record already known to be an early-warning item (spares a second scan of its texts).
bool isIssuedNoticeOfEarlyWarningItem(const actions::ProjectActionItem& item);

// The candidates among `siteRecords`, newest `raisedAt` first (records raised together keep
// their order).
QList<actions::ProjectActionItem> earlyWarningCandidatesNewestFirst(const QList<actions::ProjectActionItem>& siteRecords);

// A client-journal entry's value as text: a string as it is, another value in JSON form, empty
// when missing or null.
QString journalEntryText(const Json& entry, const char* key);
// The entry records an uploaded piece of correspondence (type "project-event-correspondence").
bool isEventCorrespondenceEntry(const Json& entry);

// The first text that is not blank, trimmed; else the fallback.
QString firstText(const QList<std::optional<QString>>& texts, const QString& fallback = QStringLiteral("-"));
// The first non-empty line, trimmed; empty when missing or blank.
QString noticeRecipientLine(const std::optional<QString>& text);
// The first line of the owner name, or "Contract Administrator".
QString earlyWarningRecipient(const actions::ProjectActionItem& item);

// Lower-cased, every run of characters other than a-z and 0-9 turned into one "-"; hyphens at the
// ends stay ("Depot 2 Refit!" gives "depot-2-refit-"). "corvane" when only hyphens would be left.
QString slug(const QString& text);

struct EarlyWarningNoticeSections {
    QString subject;
    QString description;
    QString potentialImpact;
    QString mitigation;

    bool operator==(const EarlyWarningNoticeSections&) const = default;
};

// The trimmed stretch after the first `startLabel` (exact case) up to the nearest end label after
// it, else to the end; empty without the start label.
QString noticeSection(const QString& text, const QString& startLabel, const QStringList& endLabels);
// The four sections; a description that holds a whole notice text again is unwrapped, at most two
// levels deep.
EarlyWarningNoticeSections earlyWarningNoticeSectionsFromText(const QString& text, int depth = 0);
EarlyWarningNoticeSections earlyWarningNoticeSections(const actions::ProjectActionItem& item);

// Every run of white space made one space, ends trimmed.
QString cleanNoticeParagraph(const QString& text);
// The cleaned text cut to 260 characters: after the last sentence end from position 80 on (no
// ellipsis), else before the last space from position 80 on, then "...".
QString briefNoticeText(const QString& text);

// A record of the Potential Event Record dialog still "Logged only": recorded, never sent, so no
// notice was issued.
bool isLoggedOnlyPotentialEvent(const actions::ProjectActionItem& item);
// The framework its "contract-framework:" tag names ("JCT", "NEC", "Bespoke", "Other"); empty
// when none is set.
QString potentialEventContractFramework(const actions::ProjectActionItem& item);
// What a potential event notified, cut as briefNoticeText cuts it.
QString potentialEventMatter(const actions::ProjectActionItem& item);

// The cause, evidence and affected activity of a delay signal made from a logged notice.
QString earlyWarningDelayCause(const actions::ProjectActionItem& item);
QString earlyWarningEvidenceSummary(const actions::ProjectActionItem& item);
QString earlyWarningAffectedActivity(const actions::ProjectActionItem& item);

// The texts that are not blank, trimmed and joined with line breaks; the fallback when none is left.
QString joinNonEmpty(const QStringList& texts, const QString& fallback = QStringLiteral("-"));

} // namespace corvane::delay_logs
