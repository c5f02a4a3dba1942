/*
 * Compares the snapshots before and after a change column by column and turns stored values into
 * readable text. One ordered field list drives both the labels and the comparison. Updates are
 * compared through the displayed text, so historyValue decides not only how a value looks but also
 * whether a difference is reported at all.
 */
#include "features/design/domain/design_history.h"

#include "features/design/domain/design_record.h"

#include "core/time/date_time.h"

#include <QLocale>

namespace corvane::design {

namespace {

// The value's text as stored: strings as they are, numbers and booleans as JSON text, lists and
// objects as compact JSON; none for null.
std::optional<QString> storedText(const Json& value) {
    // No value differs from empty text: an empty string comes back as a filled optional holding
    // "", so callers test for both. A discarded value is what the JSON parser leaves for invalid
    // input.
    if (value.is_null() || value.is_discarded()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return json::dump(value);
}

// Finds the enum value whose stored name equals `name`, letter case included, and gives its label.
// None tells historyValue to fall back to the stored text.
template <typename Enum>
std::optional<QString> labelByName(const QList<Enum>& values, const QString& name, QString (*nameOf)(Enum),
                                   QString (*labelOf)(Enum)) {
    for (Enum value : values) {
        if (nameOf(value) == name) {
            return labelOf(value);
        }
    }
    return std::nullopt;
}

// Gives none for text that does not parse. The C locale keeps the month names English whatever the
// device's language.
std::optional<QString> historyDate(const QString& text) {
    const std::optional<DateTime> at = DateTime::parse(text.trimmed());
    if (!at) {
        return std::nullopt;
    }
    // A date-only text reads as local midnight; a full time keeps its own zone's day.
    return QLocale::c().toString(at->date(), QStringLiteral("d MMM yyyy"));
}

std::optional<QString> routeLabel(const QString& name) {
    if (name == QLatin1String("designBuild")) {
        return QStringLiteral("Design & Build");
    }
    if (name == QLatin1String("traditional")) {
        return QStringLiteral("Traditional");
    }
    if (name == QLatin1String("unconfirmed")) {
        return QStringLiteral("Not confirmed");
    }
    return std::nullopt;
}

// Gives null for a snapshot that is no object, so the member lookup only sees objects.
Json snapshotValue(const Json& snapshot, const QString& column) {
    return snapshot.is_object() ? json::member(snapshot, column.toStdString()) : Json(nullptr);
}

} // namespace

// The order here is the order of the columns changedDesignFields returns. A text column added here
// is compared at once, but is shown as stored unless historyValue gets a branch for it.
const QList<DesignHistoryField>& designHistoryFields() {
    static const QList<DesignHistoryField> fields = {
        {QStringLiteral("riba_stage"), QStringLiteral("RIBA stage")},
        {QStringLiteral("responsibility_title"), QStringLiteral("Linked responsibility")},
        {QStringLiteral("current_update"), QStringLiteral("Current update")},
        {QStringLiteral("title"), QStringLiteral("Record title")},
        {QStringLiteral("kind"), QStringLiteral("Register")},
        {QStringLiteral("owner"), QStringLiteral("Responsible person")},
        {QStringLiteral("package"), QStringLiteral("Package / discipline")},
        {QStringLiteral("reference"), QStringLiteral("Document reference")},
        {QStringLiteral("revision"), QStringLiteral("Revision")},
        {QStringLiteral("due_date"), QStringLiteral("Due date")},
        {QStringLiteral("status"), QStringLiteral("Status")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},
        {QStringLiteral("evidence"), QStringLiteral("Evidence / external reference")},
        {QStringLiteral("procurement_route"), QStringLiteral("Procurement route")},
        {QStringLiteral("contractor_design"), QStringLiteral("Contractor design")},
        {QStringLiteral("design_stage"), QStringLiteral("Design stage")},
        {QStringLiteral("design_approach"), QStringLiteral("Design approach")},
    };
    return fields;
}

QString designHistoryFieldLabel(const QString& column) {
    for (const DesignHistoryField& field : designHistoryFields()) {
        if (field.column == column) {
            return field.label;
        }
    }
    return column;
}

QString historyValue(const QString& column, const Json& value) {
    const std::optional<QString> text = storedText(value);
    // Trimming serves this test only; text with other content is shown with its spaces.
    if (!text || text->trimmed().isEmpty()) {
        return QStringLiteral("Not set");
    }
    std::optional<QString> shown;
    if (value.is_string()) {
        if (column == QLatin1String("riba_stage")) {
            shown = labelByName(allDesignStages(), *text, &designStageName, &designStageLabel);
        } else if (column == QLatin1String("status")) {
            shown = labelByName(allDesignRecordStatuses(), *text, &designRecordStatusName, &designRecordStatusLabel);
        } else if (column == QLatin1String("kind")) {
            shown = labelByName(allDesignRecordKinds(), *text, &designRecordKindName, &designRecordKindLabel);
        } else if (column == QLatin1String("due_date")) {
            shown = historyDate(*text);
        } else if (column == QLatin1String("procurement_route")) {
            shown = routeLabel(*text);
        }
    } else if (value.is_boolean()) {
        shown = value.get<bool>() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return shown.value_or(*text);
}

// An addition or deletion looks at `current` alone, so for a deletion the removed row has to be
// passed there.
QStringList changedDesignFields(const Json& previous, const Json& current, bool additionOrDeletion) {
    QStringList columns;
    for (const DesignHistoryField& field : designHistoryFields()) {
        const Json after = snapshotValue(current, field.column);
        if (additionOrDeletion) {
            // Tests the stored text instead of the shown one: false gives "false" and counts as a
            // value, while null and "" do not.
            const std::optional<QString> text = storedText(after);
            if (text && !text->isEmpty()) {
                columns << field.column;
            }
        } else if (historyValue(field.column, snapshotValue(previous, field.column)) != historyValue(field.column, after)) {
            // Null and blank text both read "Not set", so replacing one by the other lists
            // nothing. Likewise a due date going from "2025-03-05" to "2025-03-05T10:00:00" shows
            // "5 Mar 2025" on both sides and is not listed.
            columns << field.column;
        }
    }
    return columns;
}

} // namespace corvane::design
