/*
 * Turns design management records into JSON rows and back, and holds the rules a record must meet
 * before it is saved. Three tables pair the enum values with a stored name and a label; reading,
 * writing and display all look values up there through the same few templates. fromJson() checks a
 * row column by column and throws at the first one it cannot accept. toJson() does not call
 * validate(), so a caller that wants the rules applied runs validate() first.
 */
#include "features/design/domain/design_record.h"

#include <string>

namespace corvane::design {

namespace {

// One table row. `name` is what rows store and is read as Latin-1; `label` is only for display and
// is read as UTF-8, so a label may hold characters a name may not.
template <typename Enum> struct Named {
    Enum value;
    const char* name;
    const char* label;
};

// The row order is the order allDesignRecordKinds() returns. Names are part of the stored format:
// after a rename, fromJson() throws on rows that still carry the old one.
const Named<DesignRecordKind> kKinds[] = {
    {DesignRecordKind::Brief, "brief", "Brief & scope"},
    {DesignRecordKind::Team, "team", "Design team & responsibilities"},
    {DesignRecordKind::Deliverable, "deliverable", "Design deliverables"},
    {DesignRecordKind::Concept, "concept", "Concept design & client review"},
    {DesignRecordKind::Coordinated, "coordinated", "Coordinated design & technical development"},
    {DesignRecordKind::TenderReview, "tenderReview", "Internal design, commercial & tender review"},
    {DesignRecordKind::Clarification, "clarification", "Post-submission clarifications"},
    {DesignRecordKind::AwardHandover, "awardHandover", "Delivery-team handover"},
    {DesignRecordKind::Meeting, "meeting", "Design meetings & decisions"},
    {DesignRecordKind::Change, "change", "Design changes & value engineering"},
    {DesignRecordKind::Readiness, "readiness", "Package readiness"},
    {DesignRecordKind::Handover, "handover", "Handover information"},
};

// A renamed stage is quieter than a renamed kind: rows with the old name still load, but without a
// stage.
const Named<DesignStage> kStages[] = {
    {DesignStage::Strategic, "strategic", "0 - Strategic Definition"},
    {DesignStage::Briefing, "briefing", "1 - Preparation and Briefing"},
    {DesignStage::Concept, "concept", "2 - Concept Design"},
    {DesignStage::Coordination, "coordination", "3 - Spatial Coordination"},
    {DesignStage::Technical, "technical", "4 - Technical Design"},
    {DesignStage::Construction, "construction", "5 - Manufacturing and Construction"},
    {DesignStage::Handover, "handover", "6 - Handover"},
    {DesignStage::Use, "use", "7 - Use"},
};

// closedDesignStatus() in the vocabulary spells out five of these names as literals, so the two
// must change together.
const Named<DesignRecordStatus> kStatuses[] = {
    {DesignRecordStatus::Open, "open", "Open"},
    {DesignRecordStatus::InReview, "inReview", "In review"},
    {DesignRecordStatus::Revise, "revise", "Revise"},
    {DesignRecordStatus::Approved, "approved", "Approved"},
    {DesignRecordStatus::Issued, "issued", "Issued for construction"},
    {DesignRecordStatus::Complete, "complete", "Complete"},
    {DesignRecordStatus::Withdrawn, "withdrawn", "Withdrawn"},
    {DesignRecordStatus::NotApplicable, "notApplicable", "N/A"},
};

// The table is taken by reference to keep its length N, so the loop covers every row. A value
// without a row falls back to the first one: a new kind left out of kKinds would be written as
// "brief" and read back as Brief. Each new enum value therefore needs its row.
template <typename Enum, std::size_t N>
const Named<Enum>& entryOf(const Named<Enum> (&table)[N], Enum value) {
    for (const Named<Enum>& entry : table) {
        if (entry.value == value) {
            return entry;
        }
    }
    return table[0];
}

// The match is exact, so "Concept" does not find "concept". No match is returned as none because
// callers differ: a kind or status then fails the row, a stage is dropped.
template <typename Enum, std::size_t N>
std::optional<Enum> byName(const Named<Enum> (&table)[N], const QString& name) {
    for (const Named<Enum>& entry : table) {
        if (name == QLatin1StringView(entry.name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <typename Enum, std::size_t N> QList<Enum> valuesOf(const Named<Enum> (&table)[N]) {
    QList<Enum> values;
    for (const Named<Enum>& entry : table) {
        values.append(entry.value);
    }
    return values;
}

// Builds the error without throwing it, so the `throw` stays visible in the caller. A bad kind
// reads: Design record column "kind" names no register section.
DesignRecordFormatError formatError(const char* column, const char* problem) {
    return DesignRecordFormatError(std::string("Design record column \"") + column + "\" " + problem);
}

// Only the type is checked: null or a number throws, while empty text passes. A blank title can
// thus be loaded, and is refused later by validate().
QString requiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw formatError(column, "must be text");
    }
    return QString::fromStdString(value.get<std::string>());
}

// Null means no value, but a number or an object still throws, so a wrongly typed column is not
// mistaken for an unset one.
std::optional<QString> textOrNull(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw formatError(column, "must be text or null");
    }
    return QString::fromStdString(value.get<std::string>());
}

// Null and empty text become the same empty string here, so the difference is lost once a row has
// been read.
QString textOrEmpty(const Json& row, const char* column) {
    return textOrNull(row, column).value_or(QString());
}

// More lenient than the text readers: text that does not parse as a date gives none, and the rest
// of the record still loads.
std::optional<DateTime> dateTimeOf(const Json& value) {
    const std::optional<QString> text = json::text(value);
    return text ? DateTime::parse(text->trimmed()) : std::nullopt;
}

// validate() judges trimmed texts as well, so a field of spaces counts as blank there and is
// written as blank here.
Json trimmedJson(const QString& text) {
    return json::fromText(text.trimmed());
}

} // namespace

QList<DesignRecordKind> allDesignRecordKinds() {
    return valuesOf(kKinds);
}
QString designRecordKindName(DesignRecordKind kind) {
    return QString::fromLatin1(entryOf(kKinds, kind).name);
}
QString designRecordKindLabel(DesignRecordKind kind) {
    return QString::fromUtf8(entryOf(kKinds, kind).label);
}

QList<DesignStage> allDesignStages() {
    return valuesOf(kStages);
}
QString designStageName(DesignStage stage) {
    return QString::fromLatin1(entryOf(kStages, stage).name);
}
QString designStageLabel(DesignStage stage) {
    return QString::fromUtf8(entryOf(kStages, stage).label);
}

QList<DesignRecordStatus> allDesignRecordStatuses() {
    return valuesOf(kStatuses);
}
QString designRecordStatusName(DesignRecordStatus status) {
    return QString::fromLatin1(entryOf(kStatuses, status).name);
}
QString designRecordStatusLabel(DesignRecordStatus status) {
    return QString::fromUtf8(entryOf(kStatuses, status).label);
}

DesignRecord DesignRecord::fromJson(const Json& row) {
    DesignRecord record;
    record.id = requiredText(row, "id");
    record.projectId = requiredText(row, "project_id");
    // An unknown kind must stop the read; otherwise the record would keep the struct's default and
    // appear under Brief.
    const std::optional<DesignRecordKind> kind = byName(kKinds, requiredText(row, "kind"));
    if (!kind) {
        throw formatError("kind", "names no register section");
    }
    record.kind = *kind;
    record.title = requiredText(row, "title");
    record.package = textOrEmpty(row, "package");
    record.owner = textOrEmpty(row, "owner");
    record.reference = textOrEmpty(row, "reference");
    record.revision = textOrEmpty(row, "revision");
    record.notes = textOrEmpty(row, "notes");
    record.evidence = textOrEmpty(row, "evidence");
    record.currentUpdate = textOrEmpty(row, "current_update");
    // Two different outcomes: a value that is neither text nor null throws in textOrNull(), while
    // text that names no stage simply leaves the record unstaged.
    if (const std::optional<QString> stage = textOrNull(row, "riba_stage")) {
        record.ribaStage = byName(kStages, *stage);
    }
    record.responsibilityId = textOrNull(row, "responsibility_id");
    record.responsibilityTitle = textOrEmpty(row, "responsibility_title");
    // Only the day is kept, with no toLocal() conversion, unlike the `now` it is later compared
    // with in the overdue tests.
    if (const std::optional<DateTime> due = dateTimeOf(json::member(row, "due_date"))) {
        record.dueDate = due->date();
    }
    // A null status keeps the struct's default, Open; an unknown name throws, so it is not shown
    // as open by mistake.
    if (const std::optional<QString> status = textOrNull(row, "status")) {
        const std::optional<DesignRecordStatus> known = byName(kStatuses, *status);
        if (!known) {
            throw formatError("status", "names no status");
        }
        record.status = *known;
    }
    const Json& version = json::member(row, "version");
    // The number must be of integer type: 3 is accepted, 3.0 and "3" are not.
    if (!version.is_null() && !version.is_number_integer()) {
        throw formatError("version", "must be an integer or null");
    }
    record.version = version.is_null() ? 0 : version.get<qint64>();
    (void)textOrNull(row, "reviewed_by"); // checked, not kept
    if (const std::optional<DateTime> reviewed = dateTimeOf(json::member(row, "reviewed_at"))) {
        record.reviewedAt = reviewed;
    }
    return record;
}

// `version` and `reviewedAt` are read by fromJson() but not written here, so a row made by this
// method does not carry them.
Json DesignRecord::toJson() const {
    Json row = Json::object();
    row["id"] = json::fromText(id);
    row["project_id"] = json::fromText(projectId);
    row["kind"] = json::fromText(designRecordKindName(kind));
    row["title"] = trimmedJson(title);
    row["package"] = trimmedJson(package);
    row["owner"] = trimmedJson(owner);
    row["reference"] = trimmedJson(reference);
    row["revision"] = trimmedJson(revision);
    row["notes"] = trimmedJson(notes);
    row["evidence"] = trimmedJson(evidence);
    row["current_update"] = trimmedJson(currentUpdate);
    // An unset optional is written as an explicit null instead of leaving the column out, so the
    // row states that the value is empty.
    row["riba_stage"] = ribaStage ? json::fromText(designStageName(*ribaStage)) : Json(nullptr);
    row["responsibility_id"] = responsibilityId ? json::fromText(*responsibilityId) : Json(nullptr);
    row["responsibility_title"] = json::fromText(responsibilityTitle);
    // Written as a plain day such as 2025-03-05, without a time.
    row["due_date"] = dueDate ? json::fromText(dueDate->toString(Qt::ISODate)) : Json(nullptr);
    row["status"] = json::fromText(designRecordStatusName(status));
    return row;
}

// Narrower than closedDesignStatus(): Complete and NotApplicable are closed too, but need no owner
// or evidence.
bool DesignRecord::needsReview() const {
    return status == DesignRecordStatus::Approved || status == DesignRecordStatus::Issued ||
           status == DesignRecordStatus::Withdrawn;
}

// Rules run from general to specific and stop at the first one broken. An issued record with a
// title but nothing else is first asked for the person and evidence, and only once both are filled
// in for the reference and revision.
std::optional<QString> DesignRecord::validate() const {
    if (title.trimmed().isEmpty()) {
        return QStringLiteral("Enter a title.");
    }
    if (needsReview() && (owner.trimmed().isEmpty() || evidence.trimmed().isEmpty())) {
        return QStringLiteral("Approval or issue requires a responsible person and an evidence reference.");
    }
    if (status == DesignRecordStatus::Issued &&
        (reference.trimmed().isEmpty() || revision.trimmed().isEmpty())) {
        return QStringLiteral("Issued information requires a document reference and revision.");
    }
    return std::nullopt;
}

// The keys are the texts of the project setting, a separate vocabulary from the stored names in
// kStages: "Handover / as-built" here, "handover" there. Stages 0 and 7 have no entry.
QString projectDesignStageLabel(const QString& projectDesignStage) {
    static const struct {
        const char* stage;
        const char* label;
    } labels[] = {
        {"Briefing", "Stage 1 - Preparation and Briefing"},
        {"Concept design", "Stage 2 - Concept Design"},
        {"Spatial coordination", "Stage 3 - Spatial Coordination"},
        {"Technical design", "Stage 4 - Technical Design"},
        {"Construction design support", "Stage 5 - Manufacturing and Construction"},
        {"Handover / as-built", "Stage 6 - Handover"},
    };
    for (const auto& entry : labels) {
        if (projectDesignStage == QLatin1StringView(entry.stage)) {
            return QString::fromLatin1(entry.label);
        }
    }
    return projectDesignStage;
}

} // namespace corvane::design
