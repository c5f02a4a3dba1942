/*
 * Reads and changes the variation lines inside a project's commercial statement, which is stored
 * as one JSON text. A change loads the document, finds or builds a line in memory and saves the
 * whole document back, so the keys it does not touch go back as they were read. Lines and site
 * records are tied by source_action_id: appending writes it and uses it to spot a record already
 * added, and removal also marks the linked record. Checks come before the first write, so a
 * refusal leaves both stores unchanged.
 */
#include "features/mobile/data/mobile_variations.h"

#include "core/state/provider_container.h"
#include "core/text/number_text.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/permissions/data/permissions_providers.h"

#include <algorithm>
#include <cmath>

namespace corvane::mobile {
namespace {

// Marks a site record whose variation was taken out of the statement; stored on the record, so
// changing the text would leave earlier records unrecognised.
const QString kRemovedTag = QStringLiteral("qs-removed-variation");

// An absent text, an empty one and one of spaces alone count the same: no text.
bool hasText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

// The line's decision has been made, or its breakdown has gone to the client.
bool isDecidedOrIssued(const Json& line) {
    // A filled client_status decides alone, and status counts only when it is absent or empty. An
    // empty client_status with status "Agreed" is decided, while client_status "Pending" with
    // status "Approved" is not. Case does not matter.
    const std::optional<QString> client = looseText(json::member(line, "client_status"));
    const QString decision =
        (client && !client->isEmpty() ? *client : looseText(json::member(line, "status")).value_or(QString()))
            .toLower();
    if (decision == u"approved" || decision == u"agreed" || decision == u"rejected") {
        return true;
    }
    // Any text in breakdown_issued_at counts as issued, so even a line still pending is then
    // closed to removal.
    return !looseText(json::member(line, "breakdown_issued_at")).value_or(QString()).isEmpty();
}

// Builds the changed record without storing it; the caller does the update. The site note stays as
// a meeting note, and the journal entry tells who removed it and when.
actions::ProjectActionItem removedFromStatement(const actions::ProjectActionItem& record,
                                                const QString& memberName) {
    QStringList tags;
    // Copies the tags in order and drops repeats, so a, b, a becomes a, b before the removal tag
    // is added. A record already carrying that tag does not get it twice.
    for (const QString& tag : record.tags) {
        if (!tags.contains(tag)) {
            tags << tag;
        }
    }
    if (!tags.contains(kRemovedTag)) {
        tags << kRemovedTag;
    }
    // The entry is added to a copy of the journal, since the changes replace the whole list and
    // earlier entries have to go along.
    QList<Json> journal = record.clientJournal;
    journal << Json{{"role", "contractor"},
                    {"status", "Not a variation"},
                    {"comment", (QStringLiteral("Removed from the Financial Statement by ") + memberName +
                                 QStringLiteral(". Original site note retained."))
                                    .toStdString()},
                    {"created_at", Clock::instance().nowUtc().toUtcIsoString().toStdString()}};
    actions::ProjectActionItemChanges changes;
    changes.category = QStringLiteral("Meeting note");
    changes.linkedCommercialReference = QString();
    changes.tags = tags;
    changes.clientJournal = journal;
    return record.copyWith(changes);
}

} // namespace

// A list view can do without statuses, so a missing, blank or unparsable statement gives an empty
// list. A failure of the read itself still reaches the caller.
QCoro::Task<QList<MobileVariationStatus>> loadMobileVariationStatuses(QString projectId) {
    QCoro::Task<std::optional<QString>> reading = commercial::loadLatestCommercialStatementJson(projectId);
    const std::optional<QString> text = co_await std::move(reading);
    if (!hasText(text)) {
        co_return QList<MobileVariationStatus>();
    }
    const Json document = json::tryParse(text->toUtf8());
    if (document.is_discarded()) {
        co_return QList<MobileVariationStatus>();
    }
    co_return mobileVariationStatusesFromDocument(document);
}

// The statements come from the project together with its document. Blank text and JSON that is not
// an object are passed on as no document, leaving projectFinancialStatements to work from the
// project alone.
QCoro::Task<std::vector<commercial::ProjectFinancialStatement>>
mobileFinancialStatements(projects::Project project) {
    QCoro::Task<std::optional<QString>> reading = commercial::loadCommercialStatementJson(project.id);
    const std::optional<QString> text = co_await std::move(reading);
    std::optional<Json> document;
    if (hasText(text)) {
        Json decoded = json::parse(*text);
        if (decoded.is_object()) {
            document = std::move(decoded);
        }
    }
    co_return commercial::projectFinancialStatements(project, document);
}

// The starting document for a project with no statement. The rate is text, like the amounts in the
// variation rows, and the lists are present from the start.
Json emptyCommercialStatementMap() {
    return Json{{"vat_rate", "20"},
                {"provisional_sums", Json::array()},
                {"variations", Json::array()},
                {"financial_issue_log", Json::array()}};
}

// Gives the caller an object in either case: the stored one, or the starting document when the
// text is blank or holds another kind of JSON. Nothing is saved here, so the starting document is
// stored only if a caller saves it.
QCoro::Task<Json> loadCommercialStatementMap(QString projectId) {
    QCoro::Task<std::optional<QString>> reading = commercial::loadCommercialStatementJson(projectId);
    const std::optional<QString> text = co_await std::move(reading);
    if (hasText(text)) {
        Json decoded = json::parse(*text);
        if (decoded.is_object()) {
            co_return decoded;
        }
    }
    co_return emptyCommercialStatementMap();
}

// Works in a fixed order: member check, fresh read, line checks, site record, statement. The
// member is dereferenced later for the journal, so the check here also has to turn down a missing
// member.
QCoro::Task<void> removeMobilePendingVariation(ProviderContainer& container, projects::Project project,
                                               int statementIndex, QString sourceActionId, QString title) {
    ProviderContainer* owner = &container;
    QCoro::Task<std::optional<permissions::WorkspaceMember>> memberLoad =
        owner->future(permissions::currentWorkspaceMemberProvider);
    const std::optional<permissions::WorkspaceMember> member = co_await std::move(memberLoad);
    if (!canPriceMobileVariationsOf(member, project.workspaceId.value_or(QString()))) {
        throw MobileVariationRefusal("Only QS, Admin and Manager members can remove pending variations.");
    }

    QCoro::Task<std::optional<QString>> reading = commercial::loadLatestCommercialStatementJson(project.id);
    const std::optional<QString> text = co_await std::move(reading);
    // A missing statement becomes an empty object instead of an error, so a removal that concerns
    // just a site record can go ahead.
    Json document = hasText(text) ? json::parse(*text) : Json::object();
    if (!document.is_object()) {
        throw std::runtime_error("The financial statement is not a document the site app can change.");
    }
    Json variations = json::array(json::member(document, "variations"));

    // The index from the screen may be out of date, so title and source id go into the search as
    // well. A negative statementIndex means the caller has no line in mind, and not finding one is
    // then fine; with an index of 0 or more it is a refusal.
    const int position = mobileVariationRowIndex(variations, statementIndex, title, sourceActionId);
    if (statementIndex >= 0 && position < 0) {
        throw MobileVariationRefusal("This variation has changed. Reopen it before removing it.");
    }
    if (position >= 0 && isDecidedOrIssued(variations[std::size_t(position)])) {
        throw MobileVariationRefusal(
            "This variation has already been decided or issued. Use the pricing revision process instead.");
    }

    // The site record is written before the statement. If its update throws, the line is still in
    // the statement and the removal can be tried again. A source id that matches no record changes
    // nothing here, and the line is still removed.
    if (!sourceActionId.isEmpty()) {
        const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
            owner->read(actions::projectActionItemsRepositoryProvider);
        QCoro::Task<QList<actions::ProjectActionItem>> listing = repository->listForProject(project.id);
        const QList<actions::ProjectActionItem> records = co_await std::move(listing);
        for (const actions::ProjectActionItem& record : records) {
            if (record.id == sourceActionId) {
                QCoro::Task<actions::ProjectActionItem> updating =
                    repository->update(removedFromStatement(record, member->displayName()));
                co_await std::move(updating);
                break;
            }
        }
    }

    if (position >= 0) {
        // The position belongs to this array as it was searched, so nothing may be added to or
        // taken from it between the search and the erase.
        variations.erase(variations.begin() + position);
        document["variations"] = std::move(variations);
        QCoro::Task<std::optional<QString>> saving =
            commercial::saveCommercialStatementJson(project.id, json::dump(document));
        co_await std::move(saving);
    }
    // Also reached when neither the record nor the line was there to change; the list is then just
    // loaded afresh.
    owner->invalidate(actions::projectActionItemsProvider(project.id));
}

// Writes the edited fields of one variation into the latest stored statement. The line is found
// again by index, loaded title and source id, because other edits may have moved it since the
// screen opened.
QCoro::Task<void> updateMobileVariationStatus(QString projectId, MobileVariationStatementUpdate update) {
    QCoro::Task<std::optional<QString>> reading = commercial::loadLatestCommercialStatementJson(projectId);
    const std::optional<QString> text = co_await std::move(reading);
    if (!hasText(text)) {
        throw MobileVariationRefusal("The Financial Statement is unavailable. Please reopen this variation.");
    }
    Json document = json::parse(*text);
    if (!document.is_object()) {
        throw std::runtime_error("The financial statement is not a document the site app can change.");
    }
    // Without a list of variations there is no line to change, and the call ends quietly with
    // nothing saved. An entry that is no object ends the same way below.
    if (!document.contains("variations") || !document["variations"].is_array()) {
        co_return;
    }
    // A reference into the document, as is the line taken from it, so assigning the line further
    // down changes the document that is saved.
    Json& variations = document["variations"];
    const int position = mobileVariationRowIndex(variations, update.statementIndex, update.loadedTitle,
                                                 update.sourceActionKey);
    if (position < 0) {
        throw MobileVariationRefusal("This variation has changed. Reopen it before saving.");
    }
    Json& line = variations[std::size_t(position)];
    if (!line.is_object()) {
        co_return;
    }
    // Editing starts from a copy of the stored line, so fields the screen does not handle, such as
    // rate or item, keep their values.
    Json changed = line;
    // An empty key leaves the stored link alone; writing it would cut the line off from its site
    // record.
    if (!update.sourceActionKey.isEmpty()) {
        changed["source_action_id"] = update.sourceActionKey.toStdString();
    }
    // Spaces alone become "Pending", and " Approved " becomes "Approved". The result goes into
    // both status fields, so readers that prefer one and fall back on the other see the same
    // decision.
    const QString status =
        update.status.trimmed().isEmpty() ? QStringLiteral("Pending") : update.status.trimmed();
    changed["description"] = update.description.trimmed().toStdString();
    changed["requested_by"] = cleanVariationRequestedBy(update.requester).toStdString();
    changed["requested_date"] = update.dateText.trimmed().toStdString();
    changed["client_status"] = status.toStdString();
    changed["status"] = status.toStdString();
    changed["client_responder"] = update.clientName.trimmed().toStdString();
    // Null clears an earlier response time when the variation no longer has a decision.
    changed["client_responded_at"] =
        update.decidedAt ? Json(update.decidedAt->toUtcIsoString().toStdString()) : Json(nullptr);
    // The photo list replaces the stored one as a whole, so an empty list removes the photos from
    // the line.
    Json photos = Json::array();
    for (const QString& photo : update.photos) {
        photos.push_back(photo.toStdString());
    }
    changed["photo_urls"] = std::move(photos);
    changed["contractor_updated_at"] = Clock::instance().nowUtc().toUtcIsoString().toStdString();
    line = std::move(changed);
    QCoro::Task<std::optional<QString>> saving =
        commercial::saveCommercialStatementJson(projectId, json::dump(document));
    co_await std::move(saving);
}

// Numbering is separate for each statement and goes on from the highest item. Items 1, 2 and 5
// give 6, so gaps are not filled; a statement with no numbered lines gives 1. Items that do not
// read as whole numbers are passed over.
qint64 mobileNextVariationItemNumber(const Json& variations, const QString& statementId) {
    qint64 highest = 0;
    for (const Json& line : json::array(variations)) {
        if (!line.is_object() ||
            looseText(json::member(line, "financial_statement_id")).value_or(QString()) != statementId) {
            continue;
        }
        if (const std::optional<qint64> item = json::wholeNumber(json::member(line, "item"))) {
            highest = std::max(highest, *item);
        }
    }
    return highest + 1;
}

// Turns a site record into a new pending line without storing it. Number, statement and time are
// passed in, so the same input gives the same row.
Json mobilePendingVariationRow(const actions::ProjectActionItem& record, const QString& statementId,
                               qint64 itemNumber, const DateTime& nowUtc) {
    // Joins owner name, company and type, leaving out blanks, "none" in any case and exact
    // repeats. Name "Client", company "None" and type "Client" give "Client"; a different company
    // such as "Builder" would give "Client / Builder".
    QStringList requesters;
    for (const std::optional<QString>& part :
         {record.ownerName, record.ownerCompany, std::optional<QString>(record.ownerType)}) {
        const QString text = part.value_or(QString()).trimmed();
        if (text.isEmpty() || text.toLower() == u"none" || requesters.contains(text)) {
            continue;
        }
        requesters << text;
    }
    const double cost = record.costImpactValue();
    // The sign picks the column and the amount is stored without it. A cost of -250 gives rate and
    // omit "250.00" with add empty; +250 fills add instead, and a cost of 0 leaves the three
    // blank.
    const QString magnitude = cost != 0 ? text::fixedDecimalText(std::abs(cost), 2) : QString();
    // Zero and negative days become empty text, so the line shows no claim instead of a 0.
    const auto days = [](int value) {
        return value >= 1 ? QString::number(value) : QString();
    };
    // The id and the updated time come from the same moment. The requested date is the local
    // calendar day, which can differ from the UTC day for a record raised near midnight.
    return Json{{"id", nowUtc.microsecondsSinceEpoch()},
                {"item", QString::number(itemNumber).toStdString()},
                {"description", record.title.toStdString()},
                {"requested_by", requesters.join(QStringLiteral(" / ")).toStdString()},
                {"requested_date",
                 record.raisedAt.toLocal().date().toString(QStringLiteral("dd/MM/yy")).toStdString()},
                {"bq_ref", record.displayReference().toStdString()},
                {"quantity", "1"},
                {"unit", "item"},
                {"rate", magnitude.toStdString()},
                {"omit", (cost < 0 ? magnitude : QString()).toStdString()},
                {"add", (cost > 0 ? magnitude : QString()).toStdString()},
                {"comments", ""},
                {"status", "Pending"},
                {"client_status", "Pending"},
                {"eot_requested_days", days(record.delayDaysClaimed).toStdString()},
                {"eot_agreed_days", days(record.delayDaysAgreed).toStdString()},
                {"photo_urls", Json::array()},
                {"financial_statement_id", statementId.toStdString()},
                {"source_action_id", record.id.toStdString()},
                {"contractor_updated_at", nowUtc.toUtcIsoString().toStdString()}};
}

// Adds the record to the statement once and returns the label of its line. Repeating the call
// after a successful save finds the line by its source id and returns the same label without
// another write.
QCoro::Task<QString> appendPendingMobileVariation(projects::Project project,
                                                  actions::ProjectActionItem record,
                                                  std::optional<QString> statementId) {
    QCoro::Task<Json> loading = loadCommercialStatementMap(project.id);
    Json document = co_await std::move(loading);
    // Only objects are carried over, so other entries in the list are gone from the document once
    // it is saved.
    Json rows = Json::array();
    for (const Json& line : json::array(json::member(document, "variations"))) {
        if (line.is_object()) {
            rows.push_back(line);
        }
    }
    // The whole list is searched, not just the chosen statement, so a record already placed in one
    // statement is not added to another. A line with item 4 gives "Variation item 4", and one
    // without an item gives plain "Variation".
    for (const Json& line : rows) {
        if (looseText(json::member(line, "source_action_id")).value_or(QString()) == record.id) {
            const QString item = looseText(json::member(line, "item")).value_or(QString()).trimmed();
            co_return item.isEmpty() ? QStringLiteral("Variation") : QStringLiteral("Variation item ") + item;
        }
    }
    QString target = statementId.value_or(QString()).trimmed();
    // With no statement chosen the line goes to the project's first one. Taking the front relies
    // on projectFinancialStatements returning at least one statement.
    if (target.isEmpty()) {
        target = commercial::projectFinancialStatements(project, document).front().id;
    }
    // The number is worked out after the target is settled, because it counts the lines of that
    // statement alone.
    const qint64 item = mobileNextVariationItemNumber(rows, target);
    rows.push_back(mobilePendingVariationRow(record, target, item, Clock::instance().nowUtc()));
    document["variations"] = std::move(rows);
    QCoro::Task<std::optional<QString>> saving =
        commercial::saveCommercialStatementJson(project.id, json::dump(document));
    // The label is returned after the save has finished, so a failed save throws and the caller
    // gets no number for a line that was not stored.
    co_await std::move(saving);
    co_return QStringLiteral("Variation item ") + QString::number(item);
}

} // namespace corvane::mobile
