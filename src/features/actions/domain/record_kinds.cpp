/*
 * Sorts records into kinds by tag or category and picks the drawings a survey can use. Two small
 * helpers hold the matching rule and the kind checks combine them, so one record can be of several
 * kinds at once. The journal checks compare entry types trimmed and lower-cased, and a merge's
 * replaced-change note has its own check because it does not count as a client response.
 */
#include "features/actions/domain/record_kinds.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/replaced_changes.h"

#include <algorithm>

namespace corvane::actions {

namespace {

bool hasTag(const ProjectActionItem& item, const char16_t* tag) { return item.tags.contains(QStringView(tag)); }

// Only the record's side is lower-cased, so `lowered` must be passed in lower case or it can never
// match. Blanks around the category are not trimmed.
bool categoryIs(const ProjectActionItem& item, const char16_t* lowered) { return item.category.toLower() == QStringView(lowered); }

} // namespace

bool isSnagItem(const ProjectActionItem& item) { return hasTag(item, u"snag-list") || categoryIs(item, u"snag"); }

bool isSnagDrawingItem(const ProjectActionItem& item) {
    return hasTag(item, u"project-drawing") || hasTag(item, u"snag-drawing") || categoryIs(item, u"project drawing") ||
           categoryIs(item, u"snag drawing");
}

bool isSiteSurveyItem(const ProjectActionItem& item) {
    return hasTag(item, u"site-survey") || categoryIs(item, u"site survey");
}

bool isSiteSurveyDrawingItem(const ProjectActionItem& item) {
    return hasTag(item, u"site-survey-drawing") || categoryIs(item, u"site survey drawing");
}

bool isDailyDiaryItem(const ProjectActionItem& item) {
    return hasTag(item, u"daily-site-diary") || categoryIs(item, u"daily site diary");
}

bool clientSignedOffSnag(const ProjectActionItem& item) { return item.clientStatus.trimmed().toLower() == u"signed off"; }

bool hasReplacedChangeNotes(const ProjectActionItem& item) {
    return std::any_of(item.clientJournal.cbegin(), item.clientJournal.cend(), [](const Json& entry) {
        return journalEntryType(entry).trimmed().toLower() == journal_type::kReplacedChange;
    });
}

bool hasClientActionResponse(const ProjectActionItem& item) {
    // A snag's or survey's "-meta" entry and the RFI evidence list are the record's own data, not
    // an answer: counted, every snag card read "Client response - Pending.".
    const bool answeredInJournal =
        std::any_of(item.clientJournal.cbegin(), item.clientJournal.cend(), [](const Json& entry) {
            const QString type = journalEntryType(entry).trimmed().toLower();
            // Nor is the note of a change a merge replaced: it is the contractor's own history.
            return !isMetadataEntryType(type) && type != u"rfi-evidence" && type != journal_type::kReplacedChange;
        });
    // Any one of these signs is enough. An empty client status also counts, since it differs from
    // "pending".
    return hasText(item.clientComment) || hasText(item.clientResponder) || item.clientRespondedAt.has_value() ||
           answeredInJournal || item.clientStatus.toLower() != u"pending";
}

QList<ProjectActionItem> siteSurveySelectableDrawingItems(const QList<ProjectActionItem>& items) {
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& item : items) {
        if (!isSiteSurveyDrawingItem(item) && !isSnagDrawingItem(item)) {
            continue;
        }
        // One inline image among the photos is enough; a drawing without photos fails the test and
        // is left out.
        if (std::any_of(item.photoUrls.cbegin(), item.photoUrls.cend(), isInlineImage)) {
            out << item;
        }
    }
    // QString's operator< compares character codes, so "Zone" sorts before "attic". Drawings with
    // equal titles stay in list order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    return out;
}

} // namespace corvane::actions
