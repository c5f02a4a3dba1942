/*
 * Builds the records made by quick add and from company template items. Both begin with
 * newPageRecord for the shared fields, then set their own and adjust them for site surveys. The
 * ids differ in kind: a quick add gets a random one, while a template item's id follows from
 * project and key, so building it again gives the same id. A template item is read by
 * companyTemplateEntry first; a missing title is refused when the record is built, not when it is
 * read.
 */
#include "features/actions/domain/desktop_new_records.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/site_survey_meta.h"

#include <QUuid>

namespace corvane::actions {

namespace {

const QString kSiteSurveyCategory = QStringLiteral("Site survey");

// The survey metadata entry a new survey record starts with, dated `day`.
Json newSiteSurveyMetaEntry(const QString& reportTitle, const QDate& day) {
    return Json{{"type", kSiteSurveyMetaType.toStdString()},
                {"report_title", reportTitle.toStdString()},
                {"report_date", day.toString(QStringLiteral("yyyy-MM-dd")).toStdString()}};
}

// The fields every record made on the page starts with; the callers fill in the rest.
ProjectActionItem newPageRecord(const NewRecordPlace& place, const QString& category, const DateTime& now) {
    // id, title, source and priority are not filled in here, so each caller has to set them.
    ProjectActionItem item;
    item.projectId = place.projectId;
    item.workspaceId = place.workspaceId;
    item.category = category;
    item.ownerType = ownerTypeFor(category);
    item.raisedAt = now;
    item.createdAt = now;
    item.updatedAt = now;
    item.status = QStringLiteral("Open");
    item.riskAllocation = QStringLiteral("TBC / under review");
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.clientStatus = QStringLiteral("Pending");
    return item;
}

} // namespace

QString ownerTypeFor(const QString& category) {
    if (category == u"RFI" || category == u"Client decision" || category == u"Variation" ||
        category == u"Early warning") {
        return QStringLiteral("Client");
    }
    if (category == u"Delay risk") {
        return QStringLiteral("TBC / under review");
    }
    // Categories compare exactly, so unlisted ones, "Site survey" and different spellings such as
    // "rfi" end up here.
    return QStringLiteral("Contractor");
}

ProjectActionItem newQuickAddRecord(const QuickAddDraft& draft, const NewRecordPlace& place,
                                    const QString& reference, const DateTime& now) {
    const bool survey = draft.category == kSiteSurveyCategory;
    ProjectActionItem item = newPageRecord(place, draft.category, now);
    // The create's retry finds its own row by this id, so no two adds may share one: an id made
    // from the time did whenever the clock had not moved on, and the second add was taken for a
    // retry of the first and dropped.
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.reference = reference;
    item.title = draft.title.trimmed();
    item.source = QStringLiteral("Site meeting");
    item.ownerName = optionalText(std::optional<QString>(draft.owner));
    item.dueAt = draft.dueDate;
    // Replaces the false set by newPageRecord when the category is exactly "RFI".
    item.requiresClientResponse = draft.category == u"RFI";
    if (survey) {
        item.status = QStringLiteral("Closed");
        // A survey is green whatever `draft.rag` says; the drafted rating is read in the other
        // branch alone.
        item.priority = QStringLiteral("Green");
        item.riskAllocation = QStringLiteral("Record only");
        item.clientJournal = {newSiteSurveyMetaEntry(QStringLiteral("Site Survey"), now.date())};
        item.tags = {QStringLiteral("site-survey")};
    } else {
        item.priority = normalisedRag(draft.rag);
    }
    return item;
}

QString companyTemplateRecordId(const QString& projectId, const QString& key) {
    static const QUuid urlNamespace(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
    // The id is a hash of the namespace and this name, so project "p1" with key "k2" gives
    // "corvane:p1:company-action:k2" and the same id on any machine. Changing the namespace or any
    // fixed part of the name would give existing template items new ids. Within a project the key
    // alone tells items apart.
    const QString name = QStringLiteral("corvane:") + projectId + QStringLiteral(":company-action:") + key;
    return QUuid::createUuidV5(urlNamespace, name).toString(QUuid::WithoutBraces);
}

CompanyTemplateEntry companyTemplateEntry(const Json& entry) {
    CompanyTemplateEntry read;
    read.key = json::text(json::member(entry, "key")).value_or(QString());
    read.title = json::trimmedText(json::member(entry, "title"));
    // An entry without a category becomes an "Action", which ownerTypeFor assigns to the
    // contractor.
    read.category = json::textOr(json::member(entry, "category"), QStringLiteral("Action"));
    return read;
}

ProjectActionItem newCompanyTemplateRecord(const CompanyTemplateEntry& entry, const NewRecordPlace& place,
                                           const DateTime& now) {
    // Must stay ahead of the dereference of `entry.title` below. It throws before any part of the
    // record is built.
    if (!entry.title) {
        throw CompanyTemplateEntryError("A company template item has no title.");
    }
    ProjectActionItem item = newPageRecord(place, entry.category, now);
    item.id = companyTemplateRecordId(place.projectId, entry.key);
    item.reference = std::nullopt;
    item.title = *entry.title;
    item.source = QStringLiteral("Company checklist template");
    item.priority = QStringLiteral("Amber");
    item.dueAt = std::nullopt;
    // Adds just the survey entry and the tag. Unlike a survey from quick add, the record stays
    // "Open" and "Amber", with the risk allocation from newPageRecord.
    if (entry.category == kSiteSurveyCategory) {
        item.clientJournal = {
            newSiteSurveyMetaEntry(QStringLiteral("Company site survey checklist"), now.date())};
        item.tags = {QStringLiteral("site-survey")};
    }
    return item;
}

} // namespace corvane::actions
