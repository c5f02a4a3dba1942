/*
 * Reads site records from JSON rows, writes them back as database or local JSON, and answers
 * whether a record is closed, overdue, due soon or reviewed. A row is first indexed by column,
 * then decodeActionRow applies one reading rule to each field; both fromJson overloads share it
 * and add a deferred baseline when the row carries none. toDatabaseJson is also what that baseline
 * is captured from, so changing how it normalises a field changes the baseline too. toLocalJson
 * extends the same output with the id, the times and the baseline, which lets a stored row keep
 * its earlier baseline when it is read again.
 */
#include "features/actions/domain/project_action_item.h"

#include "core/text/lower_case.h"
#include "core/text/number_text.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/actions/domain/action_baseline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace corvane::actions {

namespace {

QString keyText(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

// Any JSON value as text: strings as they are, everything else as its compact JSON text.
QString anyText(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    // A number 5 becomes "5" and a null becomes "null", so callers that treat null as absent must
    // test for it first.
    return json::dump(value);
}

// The columns a row is read by. A name given to RowMembers must be one of these; the compiler
// checks it.
constexpr std::string_view kColumns[] = {
    "id", "project_id", "workspace_id", "reference", "source", "category", "title", "details", "owner_type",
    "owner_name", "owner_company", "raised_by", "raised_at", "due_at", "closed_at", "status", "priority",
    "risk_allocation", "linked_programme_task_id", "linked_programme_activity", "linked_commercial_reference",
    "delay_days_claimed", "delay_days_agreed", "cost_impact", "requires_client_response", "evidence_note",
    "photo_urls", "client_status", "client_comment", "client_responder", "client_signature", "client_responded_at",
    "client_submission_reviewed_at", "client_journal", "tags", "created_at", "updated_at", "_base_updated_at",
    "_base_field_hashes",
};
constexpr int kColumnCount = int(std::size(kColumns));
// Upper bound for the length table below; the static_assert there stops the build if a longer
// column name is added.
constexpr std::size_t kLongestColumn = 40;

// A column named at compile time, standing for its slot.
struct Column {
    // Left implicit so that row["title"] converts the literal to its slot during compilation. The
    // name member must stay declared before slot, because members are initialised in declaration
    // order and slotOf reads name.
    consteval Column(const char* text) : name(text), slot(slotOf(name)) {}

    std::string_view name;
    int slot;

private:
    static consteval int slotOf(std::string_view wanted) {
        for (int i = 0; i < kColumnCount; ++i) {
            if (kColumns[i] == wanted) {
                return i;
            }
        }
        // Reaching this throw in a consteval call is a compile error, which is how a misspelt
        // column name stops the build.
        throw "not a site record column";
    }
};

// The columns grouped by name length, so that placing a member compares it with a few names only.
struct ColumnsByLength {
    // order holds the slots sorted by name length; the names of length n occupy order[first[n]] up
    // to, but not including, order[first[n + 1]]. The two extra places in first cover length 0 and
    // the end mark after the longest length. Slots are stored as int8_t, so the table can hold at
    // most 127 columns.
    std::array<std::int8_t, kColumnCount> order{};
    std::array<std::int8_t, kLongestColumn + 2> first{};
};

// Appends the slots length by length and notes where each length starts. "id", "tags" and "title"
// are the only names of lengths 2, 4 and 5, so length 6 starts at 3; "source", "due_at" and
// "status" fill places 3 to 5 and first[7] is 6. Looking up "status" therefore compares three
// names.
constexpr ColumnsByLength columnsByLength() {
    ColumnsByLength table;
    int at = 0;
    for (std::size_t length = 0; length <= kLongestColumn; ++length) {
        table.first[length] = std::int8_t(at);
        for (int i = 0; i < kColumnCount; ++i) {
            if (kColumns[i].size() == length) {
                table.order[std::size_t(at++)] = std::int8_t(i);
            }
        }
    }
    // The end mark gives the longest length an upper bound like the others. A name longer than the
    // limit would never have been placed, leaving this count short of kColumnCount.
    table.first[kLongestColumn + 1] = std::int8_t(at);
    return table;
}
constexpr ColumnsByLength kColumnsByLength = columnsByLength();
static_assert(kColumnsByLength.first[kLongestColumn + 1] == kColumnCount, "a column name is longer than kLongestColumn");

// The members of one row placed by column once, so that reading the record's forty-odd fields
// does not search the row forty times. Members that are no column are not read.
class RowMembers {
public:
    // Keeps pointers into the given row, so the row must outlive this object and must not be
    // changed meanwhile. A value that is no object leaves every column absent, and decoding then
    // fails at the required id.
    explicit RowMembers(const Json& map) {
        if (!map.is_object()) {
            return;
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::string& key = it.key();
            // Without this check a key of 41 characters would read first[42], one past the end of
            // the table.
            if (key.size() > kLongestColumn) {
                continue;
            }
            const int end = kColumnsByLength.first[key.size() + 1];
            for (int i = kColumnsByLength.first[key.size()]; i < end; ++i) {
                const int slot = kColumnsByLength.order[std::size_t(i)];
                if (kColumns[slot] == key) {
                    m_values[std::size_t(slot)] = &it.value();
                    break;
                }
            }
        }
    }

    // The member's value; null when the row lacks it.
    const Json& operator[](Column column) const {
        // An absent member and a member holding JSON null look the same here; contains() is the
        // way to tell them apart.
        const Json* value = m_values[std::size_t(column.slot)];
        return value ? *value : nullValue();
    }
    bool contains(Column column) const { return m_values[std::size_t(column.slot)] != nullptr; }

private:
    static const Json& nullValue() {
        // A static, because operator[] hands out a reference that has to stay valid after the
        // call.
        static const Json null;
        return null;
    }

    std::array<const Json*, kColumnCount> m_values{};
};

// Takes the text as it stands: an empty or padded string passes, while an absent, null or non-text
// value throws ActionFormatError.
QString requiredText(const RowMembers& row, Column key) {
    const Json& value = row[key];
    if (!value.is_string()) {
        throw ActionFormatError(QStringLiteral("Site record field \"%1\" must be text").arg(keyText(key.name)).toStdString());
    }
    return QString::fromStdString(value.get_ref<const std::string&>());
}

// Blank text is kept as read, neither trimmed nor turned into null; the trimming happens when the
// field is written.
std::optional<QString> textOrNull(const RowMembers& row, Column key) {
    const Json& value = row[key];
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw ActionFormatError(
            QStringLiteral("Site record field \"%1\" must be text or null").arg(keyText(key.name)).toStdString());
    }
    return QString::fromStdString(value.get_ref<const std::string&>());
}

// Lenient where requiredText is strict: a number 7 is read as "7", and a value that is blank after
// trimming gives the fallback just as null does.
QString textDefault(const RowMembers& row, Column key, const QString& fallback) {
    const Json& value = row[key];
    if (value.is_null()) {
        return fallback;
    }
    const QString trimmed = anyText(value).trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

std::optional<DateTime> dateParse(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return DateTime::parse(anyText(value));
}

// Day counts far beyond any real delay are held at the int range rather than wrapped.
int clampedInt(double value) {
    // The clamp has to come before the cast, since converting an out-of-range double to int is
    // undefined. NaN would pass through the clamp, so callers must rule it out first, as
    // integerRule does with isfinite.
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Decimals round half away from zero, so 2.5 gives 3 and -2.5 gives -3, and a decimal of 1e12 is
// held at 2147483647. Text must parse as a whole number; other text, booleans, null and non-finite
// values count as 0.
int integerRule(const Json& value) {
    if (value.is_number_integer()) {
        return clampedInt(double(value.get<qint64>()));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        return std::isfinite(d) ? clampedInt(std::round(d)) : 0;
    }
    if (value.is_string()) {
        const auto whole = text::parseWholeNumber(QString::fromStdString(value.get_ref<const std::string&>()));
        return whole ? clampedInt(double(*whole)) : 0;
    }
    return 0;
}

// A JSON number is returned untouched, so an integer stays an integer and a decimal a decimal.
Json numberRule(const Json& value) {
    if (value.is_number()) {
        return value;
    }
    if (value.is_null()) {
        return 0;
    }
    const QString raw = anyText(value);
    // Whole numbers are tried before decimals so that the text "12" becomes the integer 12 and
    // only something like "12.5" becomes a floating value.
    if (const auto whole = text::parseWholeNumber(raw)) {
        return *whole;
    }
    if (const auto d = text::parseDecimal(raw)) {
        return *d;
    }
    return 0;
}

// Members are converted, not filtered: ["a", 5, null] gives "a", "5" and "null". Anything but an
// array gives an empty list.
QStringList textListRule(const Json& value) {
    QStringList out;
    if (!value.is_array()) {
        return out;
    }
    for (const Json& member : value) {
        out << anyText(member);
    }
    return out;
}

// Members that are not objects are dropped on reading, so they are also absent when the record is
// written again.
QList<Json> journalRule(const Json& value) {
    QList<Json> out;
    if (!value.is_array()) {
        return out;
    }
    for (const Json& member : value) {
        if (member.is_object()) {
            out << member;
        }
    }
    return out;
}

// Missing and blank text are both written as null, and "  A1 " is written as "A1", so differences
// in padding alone do not show in the output.
Json textOrNullJson(const std::optional<QString>& value) {
    if (!value) {
        return nullptr;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : json::fromText(trimmed);
}

// Unlike textOrNullJson this neither trims nor turns blank text into null; the workspace id is
// written this way.
Json optionalJson(const std::optional<QString>& value) { return value ? json::fromText(*value) : Json(nullptr); }

// Drops the time of day, so two times on the same date are written alike. An invalid time is
// written as null.
Json dateOnly(const DateTime& value) {
    if (!value.isValid()) {
        return nullptr;
    }
    return json::fromText(calendar::isoDate(value.date()));
}

Json dateOnly(const std::optional<DateTime>& value) { return value ? dateOnly(*value) : Json(nullptr); }

Json textList(const QStringList& list) {
    Json out = Json::array();
    for (const QString& item : list) {
        out.push_back(json::fromText(item));
    }
    return out;
}

// A record due today is not yet overdue. isOverdue and daysOverdue both rest on this test, so they
// cannot disagree.
bool isOverdueOn(const ProjectActionItem& item, const QDate& today) {
    return !item.isClosed() && item.dueAt && item.dueAt->date() < today;
}

} // namespace

// The status is compared without trimming it here; textDefault has already trimmed a status that
// came from a row.
bool isClosedActionStatus(const QString& status) {
    return text::lowersTo(status, QLatin1StringView("closed")) || text::lowersTo(status, QLatin1StringView("complete"))
        || text::lowersTo(status, QLatin1StringView("completed")) || text::lowersTo(status, QLatin1StringView("no action required"));
}

namespace {

// Whether the row is a backend row, whose baseline is the values read from it.
bool baselineIsAsRead(const RowMembers& row) {
    // A "_base_updated_at" member counts even when its value is null, whereas the hashes count
    // only as an object. toLocalJson writes "_base_updated_at" every time, so a locally stored row
    // is not taken for a backend row even if it has no hashes.
    return !row["_base_field_hashes"].is_object() && !row.contains("_base_updated_at");
}

// The record a row holds, with `now` for its absent times, and without the as-read baseline of
// a backend row (the two fromJson give it, each its own way).
ProjectActionItem decodeActionRow(const RowMembers& row, const DateTime& now) {
    ProjectActionItem item;
    // The id and the project id have no fallback: a row lacking either throws, and no record is
    // produced.
    item.id = requiredText(row, "id");
    item.projectId = requiredText(row, "project_id");
    item.workspaceId = textOrNull(row, "workspace_id");
    item.reference = textOrNull(row, "reference");
    item.source = textDefault(row, "source", QStringLiteral("Site meeting"));
    item.category = textDefault(row, "category", QStringLiteral("Action"));
    item.title = textDefault(row, "title", QStringLiteral("Untitled action"));
    item.details = textOrNull(row, "details");
    item.ownerType = textDefault(row, "owner_type", QStringLiteral("TBC / under review"));
    item.ownerName = textOrNull(row, "owner_name");
    item.ownerCompany = textOrNull(row, "owner_company");
    item.raisedBy = textOrNull(row, "raised_by");
    // The same now fills raised, created and updated times, so a row with none of them gets three
    // equal values.
    item.raisedAt = dateParse(row["raised_at"]).value_or(now);
    item.dueAt = dateParse(row["due_at"]);
    item.closedAt = dateParse(row["closed_at"]);
    item.status = textDefault(row, "status", QStringLiteral("Open"));
    item.priority = textDefault(row, "priority", QStringLiteral("Amber"));
    item.riskAllocation = textDefault(row, "risk_allocation", QStringLiteral("TBC / under review"));
    item.linkedProgrammeTaskId = textOrNull(row, "linked_programme_task_id");
    item.linkedProgrammeActivity = textOrNull(row, "linked_programme_activity");
    item.linkedCommercialReference = textOrNull(row, "linked_commercial_reference");
    item.delayDaysClaimed = integerRule(row["delay_days_claimed"]);
    item.delayDaysAgreed = integerRule(row["delay_days_agreed"]);
    item.costImpact = numberRule(row["cost_impact"]);
    // Stricter than the number fields: 1 or the text "true" throws instead of being converted, and
    // null or absence means false.
    const Json& requiresResponse = row["requires_client_response"];
    if (!requiresResponse.is_null() && !requiresResponse.is_boolean()) {
        throw ActionFormatError("Site record field \"requires_client_response\" must be a boolean or null");
    }
    item.requiresClientResponse = requiresResponse.is_boolean() && requiresResponse.get<bool>();
    item.evidenceNote = textOrNull(row, "evidence_note");
    item.photoUrls = textListRule(row["photo_urls"]);
    item.clientStatus = textDefault(row, "client_status", QStringLiteral("Pending"));
    item.clientComment = textOrNull(row, "client_comment");
    item.clientResponder = textOrNull(row, "client_responder");
    item.clientSignature = textOrNull(row, "client_signature");
    item.clientRespondedAt = dateParse(row["client_responded_at"]);
    item.clientSubmissionReviewedAt = dateParse(row["client_submission_reviewed_at"]);
    item.clientJournal = journalRule(row["client_journal"]);
    item.tags = textListRule(row["tags"]);
    item.createdAt = dateParse(row["created_at"]).value_or(now);
    // Kept as an optional because the base time below must come from the row. With no time in the
    // row the base stays empty, while the record's own updatedAt falls back to now.
    const std::optional<DateTime> updatedAt = dateParse(row["updated_at"]);
    item.updatedAt = updatedAt.value_or(now);
    item.baseUpdatedAt = dateParse(row["_base_updated_at"]);
    if (!item.baseUpdatedAt) {
        item.baseUpdatedAt = updatedAt;
    }
    const Json& hashes = row["_base_field_hashes"];
    // Hashes stored with the row are copied as they are, so a record edited before it was stored
    // keeps the baseline from before the edit.
    if (hashes.is_object()) {
        ActionFieldHashes copy;
        for (auto it = hashes.begin(); it != hashes.end(); ++it) {
            copy.insert(QString::fromStdString(it.key()), anyText(it.value()));
        }
        item.baseFieldHashes = std::move(copy);
    }
    return item;
}

} // namespace

// A backend row's baseline is the values just read, kept as they are now however the record is
// edited later, and hashed only when something compares against them.
ProjectActionItem ProjectActionItem::fromJson(const Json& map) {
    const RowMembers row(map);
    ProjectActionItem item = decodeActionRow(row, Clock::instance().now());
    if (baselineIsAsRead(row)) {
        // The copy is captured before the assignment, so it carries no baseline of its own and
        // later edits to the returned item do not reach it.
        item.baseFieldHashes = ActionFieldBaseline::deferred([read = item]() { return captureActionBaseline(read.toDatabaseJson()); });
    }
    return item;
}

// Gives the same record as the overload above but takes over a backend row instead of copying the
// record. The caller must not use the row afterwards: it is moved from in that case and left as it
// was otherwise.
ProjectActionItem ProjectActionItem::fromJson(Json&& map) {
    // Read once and kept for the baseline. If a row without "raised_at" were read at 23:59 and its
    // baseline worked out after midnight with a new clock reading, the two would differ by a day
    // though nothing was edited.
    const DateTime now = Clock::instance().now();
    // The record is built in place; the row's places are not read once the row has been moved.
    const RowMembers row(map);
    ProjectActionItem item = decodeActionRow(row, now);
    if (baselineIsAsRead(row)) {
        // Reading the row again with the same clock reading gives the same values, so the kept
        // row stands for the record as read at a fraction of a record's copy.
        item.baseFieldHashes = ActionFieldBaseline::deferred([row = std::move(map), now]() {
            // The index is built anew over the captured row, because the earlier one points at the
            // row as it was before the move.
            return captureActionBaseline(decodeActionRow(RowMembers(row), now).toDatabaseJson());
        });
    }
    return item;
}

// Leaves out the id and the created and updated times, so those never enter a baseline captured
// from this output.
Json ProjectActionItem::toDatabaseJson() const {
    Json out = Json::object();
    out["project_id"] = json::fromText(projectId);
    out["workspace_id"] = optionalJson(workspaceId);
    out["reference"] = textOrNullJson(reference);
    out["source"] = json::fromText(source);
    out["category"] = json::fromText(category);
    out["title"] = json::fromText(title);
    out["details"] = textOrNullJson(details);
    out["owner_type"] = json::fromText(ownerType);
    out["owner_name"] = textOrNullJson(ownerName);
    out["owner_company"] = textOrNullJson(ownerCompany);
    out["raised_by"] = textOrNullJson(raisedBy);
    out["raised_at"] = dateOnly(raisedAt);
    out["due_at"] = dateOnly(dueAt);
    out["closed_at"] = dateOnly(closedAt);
    out["status"] = json::fromText(status);
    out["priority"] = json::fromText(priority);
    out["risk_allocation"] = json::fromText(riskAllocation);
    out["linked_programme_task_id"] = textOrNullJson(linkedProgrammeTaskId);
    out["linked_programme_activity"] = textOrNullJson(linkedProgrammeActivity);
    out["linked_commercial_reference"] = textOrNullJson(linkedCommercialReference);
    out["delay_days_claimed"] = delayDaysClaimed;
    out["delay_days_agreed"] = delayDaysAgreed;
    // A cost that is not a number, such as an unset JSON null, is written as 0, matching what
    // numberRule gives for null.
    out["cost_impact"] = costImpact.is_number() ? costImpact : Json(0);
    out["requires_client_response"] = requiresClientResponse;
    out["evidence_note"] = textOrNullJson(evidenceNote);
    out["photo_urls"] = textList(photoUrls);
    out["client_status"] = json::fromText(clientStatus);
    out["client_comment"] = textOrNullJson(clientComment);
    out["client_responder"] = textOrNullJson(clientResponder);
    out["client_signature"] = textOrNullJson(clientSignature);
    // Written with its time of day, unlike the dates above, because isClientSubmissionReviewed
    // compares it with the review time as an instant.
    out["client_responded_at"] =
        clientRespondedAt && clientRespondedAt->isValid() ? json::fromText(clientRespondedAt->toIsoString()) : Json(nullptr);
    Json journal = Json::array();
    for (const Json& entry : clientJournal) {
        journal.push_back(entry);
    }
    out["client_journal"] = std::move(journal);
    out["tags"] = textList(tags);
    return out;
}

Json ProjectActionItem::toLocalJson() const {
    Json out = toDatabaseJson();
    out["id"] = json::fromText(id);
    out["created_at"] = json::fromText(createdAt.toIsoString());
    out["updated_at"] = json::fromText(updatedAt.toIsoString());
    // A record without a valid base time uses its own updatedAt, so the stored row has a base time
    // in every case.
    const DateTime base = baseUpdatedAt && baseUpdatedAt->isValid() ? *baseUpdatedAt : updatedAt;
    out["_base_updated_at"] = json::fromText(base.toIsoString());
    // Writing the hashes out needs their values, so a baseline that was still deferred has to be
    // worked out by this point.
    if (baseFieldHashes) {
        Json hashes = Json::object();
        for (auto it = baseFieldHashes->cbegin(); it != baseFieldHashes->cend(); ++it) {
            hashes[it.key().toStdString()] = json::fromText(it.value());
        }
        out["_base_field_hashes"] = std::move(hashes);
    }
    return out;
}

ProjectActionItem ProjectActionItem::copyWith(const ProjectActionItemChanges& changes) const {
    ProjectActionItem copy = *this;
    // Pins the base to the time before the edit. A record updated at 10:00 without a base, copied
    // with an updatedAt of 10:05, keeps 10:00 as its base; a base already set survives further
    // copies.
    copy.baseUpdatedAt = baseUpdatedAt ? baseUpdatedAt : std::optional<DateTime>(updatedAt);
    // Unless a new baseline is passed, the copy keeps the old one, so its edits still show as
    // differences from the values first read.
    if (changes.baseFieldHashes) {
        copy.baseFieldHashes = changes.baseFieldHashes;
    }
    // An empty change leaves the field as copied from this record. A field that is to be
    // changeable needs its own replace line below.
    auto replace = [](auto& field, const auto& change) {
        if (change) {
            field = *change;
        }
    };
    replace(copy.category, changes.category);
    replace(copy.clientComment, changes.clientComment);
    replace(copy.clientJournal, changes.clientJournal);
    replace(copy.clientRespondedAt, changes.clientRespondedAt);
    replace(copy.clientResponder, changes.clientResponder);
    replace(copy.clientSignature, changes.clientSignature);
    replace(copy.clientStatus, changes.clientStatus);
    replace(copy.closedAt, changes.closedAt);
    replace(copy.details, changes.details);
    replace(copy.evidenceNote, changes.evidenceNote);
    replace(copy.linkedCommercialReference, changes.linkedCommercialReference);
    replace(copy.photoUrls, changes.photoUrls);
    replace(copy.raisedAt, changes.raisedAt);
    replace(copy.raisedBy, changes.raisedBy);
    replace(copy.reference, changes.reference);
    replace(copy.status, changes.status);
    replace(copy.tags, changes.tags);
    replace(copy.title, changes.title);
    replace(copy.updatedAt, changes.updatedAt);
    return copy;
}

// Either side can close a record: its own status or the client's sign-off. Overdue and due-soon
// checks both go through this, so a signed-off record drops out of them even while its status is
// still "Open".
bool ProjectActionItem::isClosed() const {
    return isClosedActionStatus(status) || text::lowersTo(QStringView(clientStatus).trimmed(), QLatin1StringView("signed off"));
}

bool ProjectActionItem::isOverdue(const QDate& today) const { return isOverdueOn(*this, today); }

bool ProjectActionItem::isOverdue() const { return isOverdue(Clock::instance().today()); }

bool ProjectActionItem::isDueSoon(const QDate& today) const {
    if (isClosed() || !dueAt) {
        return false;
    }
    const QDate due = dueAt->date();
    // The window is today and the seven days after it: on 1 May it covers due dates from 1 to 8
    // May. Earlier dates are left to isOverdue, so a record is not both at once.
    return due >= today && today.daysTo(due) < 8;
}

bool ProjectActionItem::isDueSoon() const { return isDueSoon(Clock::instance().today()); }

// Counted in calendar days so a clock change between the two dates cannot lose a day.
int ProjectActionItem::daysOverdue(const QDate& today) const {
    // Due on 1 May and seen on 4 May gives 3. Closed, undated and not yet overdue records give 0,
    // so the result is not negative.
    return isOverdueOn(*this, today) ? int(dueAt->date().daysTo(today)) : 0;
}

int ProjectActionItem::daysOverdue() const { return daysOverdue(Clock::instance().today()); }

// A missing reference and a blank one both show as "ACT".
QString ProjectActionItem::displayReference() const {
    const QString trimmed = reference.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("ACT") : trimmed;
}

bool ProjectActionItem::isClientSubmissionReviewed() const {
    if (!clientSubmissionReviewedAt) {
        return false;
    }
    // A review counts if it is no earlier than the client's response, equal times included. A
    // response at 10:00 after a review at 09:00 makes the record unreviewed again; with no
    // response recorded, having a review time is enough.
    return !clientRespondedAt || !(*clientSubmissionReviewedAt < *clientRespondedAt);
}

// Integers and decimals both come out as double, and a non-number as 0, the same rule
// toDatabaseJson writes by.
double ProjectActionItem::costImpactValue() const { return costImpact.is_number() ? costImpact.get<double>() : 0.0; }

} // namespace corvane::actions
