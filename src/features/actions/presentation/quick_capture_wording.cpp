/*
 * Supplies the words, choices and starting dates of the quick-capture form, mostly from one table.
 * The table is searched by category, then by section, and a generic wording covers the rest. The
 * list of offered types is read from the same rows, so adding a row both offers a type and words
 * it. The due date functions stand apart from the table and treat only "Weather" specially.
 */
#include "features/actions/presentation/quick_capture_wording.h"

namespace corvane::actions {

namespace {

struct QuickCaptureWordingRow {
    const char* section;
    const char* category;
    const char* fieldLabel;
    const char* hint;
    const char* button;
};

// Row order is the order of the type list. Section and category are compared exactly, case
// included, so a changed spelling here stops matching the values passed in.
constexpr QuickCaptureWordingRow kQuickCaptureRows[] = {
    {"Meeting Notes", "Site note", "Meeting note", "e.g. Client agreed revised access sequence", "Add note"},
    {"Daily Site Diary", "Daily site diary", "Work carried out today", "e.g. First-fix containment completed to level 2", "Add diary entry"},
    {"RFIs", "RFI", "RFI / query", "e.g. Confirm ceiling detail to corridor", "Add RFI"},
    {"Actions", "Action", "Action", "e.g. Issue marked-up drawing to site team", "Add action"},
    {"Early Warnings", "Early warning", "Early warning", "e.g. Access restriction may delay ceiling works", "Add warning"},
    {"Variations", "Variation", "Variation", "e.g. Add feature wall finish to reception", "Add variation"},
    {"Weather", "Weather", "Weather impact", "e.g. Heavy rain affected external works", "Add impact"},
    {"Photo Evidence", "Photo evidence", "Photo evidence", "e.g. Completed riser containment before close-up", "Add evidence"},
    {"Site Survey", "Site survey", "Survey item", "e.g. Existing tiles, windows or measured area", "Add survey"},
    {"H&S", "H&S", "H&S / incident", "e.g. Accident, injury, inspection score or scaffold tag issue", "Add H&S"},
};

// 604,800 seconds of elapsed time, not seven calendar days, so the local hour can shift by one
// across a clock change.
constexpr qint64 kQuickDueWeekSeconds = 7 * 24 * 60 * 60;

} // namespace

QuickCaptureWording quickCaptureWording(const QString& sectionLabel, const QString& category) {
    // The type chosen decides the words, so the label and the button say what will be made; the
    // section speaks only for a type without words of its own.
    const auto wordingOf = [](const QuickCaptureWordingRow& row) {
        return QuickCaptureWording{QString::fromUtf8(row.fieldLabel), QString::fromUtf8(row.hint), QString::fromUtf8(row.button),
                                   QString::fromUtf8(row.category)};
    };
    // The whole table is tried by category before any section is looked at: section "RFIs" with
    // type "Action" gives "Add action", although the RFIs row stands earlier.
    for (const QuickCaptureWordingRow& row : kQuickCaptureRows) {
        if (category == QString::fromUtf8(row.category)) {
            return wordingOf(row);
        }
    }
    // Reached only when no row has the category; an unlisted type in section "Weather" then gets
    // "Add impact" and the Weather icon category.
    for (const QuickCaptureWordingRow& row : kQuickCaptureRows) {
        if (sectionLabel == QString::fromUtf8(row.section)) {
            return wordingOf(row);
        }
    }
    return {QStringLiteral("Record title"), QStringLiteral("e.g. Confirm tile specification"), QStringLiteral("Add"), QString()};
}

const QStringList& quickCaptureTypes() {
    // The categories of the wording rows, in their order.
    static const QStringList types = [] {
        // Filled once, on the first call; the static list lives on, so callers may keep the
        // returned reference.
        QStringList list;
        for (const QuickCaptureWordingRow& row : kQuickCaptureRows) {
            list.append(QString::fromUtf8(row.category));
        }
        return list;
    }();
    return types;
}

const QStringList& quickCaptureRags() {
    static const QStringList rags = {QStringLiteral("Green"), QStringLiteral("Amber"), QStringLiteral("Red")};
    return rags;
}

QString quickDueLabel(const QString& category, const DateTime& due) {
    const QString label = category == u"Weather" ? QStringLiteral("Weather date") : QStringLiteral("Due");
    // Converted to local time before formatting, because the day can differ: 23:30 UTC on 30 June
    // prints as 01/07 where clocks are an hour ahead.
    return label + QLatin1Char(' ') + due.toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yy"));
}

DateTime quickDueDateFor(const QString& category, const DateTime& now) {
    return category == u"Weather" ? now : now.addSeconds(kQuickDueWeekSeconds);
}

} // namespace corvane::actions
