/*
 * Holds the fixed table of record sections and decides which project records each one shows. A
 * caller picks a section by label and passes it with the records to `filteredItems` or
 * `itemsForSection`; both ask `RecordSection::matches` about each record in turn and keep the
 * input order. Membership rules, filters, PDF titles and slugs compare the label exactly, so a
 * renamed label has to change in all those places. The tables are function-local statics built on
 * first use, and the references handed out point into them.
 */
#include "features/actions/domain/record_sections.h"

#include "features/actions/domain/record_kinds.h"

#include <algorithm>

namespace corvane::actions {

namespace {

// The braces fill `RecordSection` by position, so the arguments must follow its field order; two
// swapped strings would still compile.
RecordSection section(const char* label, const char* caption, const char* description, QStringList categories,
                      quint32 color, const char* icon) {
    return {QString::fromUtf8(label), QString::fromUtf8(caption), QString::fromUtf8(description), std::move(categories),
            color, QString::fromUtf8(icon)};
}

// Stands in for the category list of a section that has none, as in the "Full register" row.
// "Snag", "Site survey" and "Photo evidence" are absent, so records of those categories do not
// show there. Spelling counts: the category is "Daily site diary", the section label "Daily Site
// Diary".
const QStringList& registerCategories() {
    static const QStringList categories = {"Site note", "RFI", "Action", "H&S", "Variation", "Early warning",
                                           "Daily site diary"};
    return categories;
}

// Blank entries do not count, so a list holding just " " means no photo, as does an empty list.
bool hasPhoto(const ProjectActionItem& item) {
    return std::any_of(item.photoUrls.cbegin(), item.photoUrls.cend(),
                       [](const QString& url) { return !url.trimmed().isEmpty(); });
}

} // namespace

// "All" must stay the first row, because `recordSectionForLabel` falls back to it. The category
// lists of "Snag List", "Site Survey", "Daily Site Diary" and "Photo Evidence" are not read by
// `matches`, which settles those sections by label.
const QList<RecordSection>& recordSections() {
    static const QList<RecordSection> sections = {
        section("All", "Full register",
                "Daily Site Diary entries, meeting notes, RFIs, actions and evidence in one searchable record set.", {},
                0xFF8B83FF, "dashboard"),
        section("Daily Site Diary", "Daily progress record",
                "Prompted daily records of work, labour, deliveries, weather impact, issues, decisions and evidence.",
                {"Daily site diary"}, 0xFF38BDF8, "book"),
        section("Meeting Notes", "Minutes and site notes",
                "Site meeting minutes, observations, agreements and general project notes.", {"Site note"}, 0xFF22C55E,
                "notes"),
        section("RFIs", "Formal queries",
                "Requests for information, design queries and items needing a formal response.", {"RFI"}, 0xFF38BDF8,
                "question-mark"),
        section("Actions", "Owners and due dates",
                "Meeting actions and tasks with owners, RAG status and close-out tracking.", {"Action"}, 0xFF6C63FF,
                "task-tick"),
        section("Variations", "Variation requests",
                "Variation requests captured in Site Notes and their current client review status.", {"Variation"},
                0xFF14B8A6, "quote-request"),
        section("Early Warnings", "Risk / early warning",
                "Risks and early warnings raised from site for formal review and follow-up.", {"Early warning"},
                0xFFF59E0B, "important-notification"),
        section("Snag List", "Rooms and close-out",
                "Snag, defect and completion items with photos, owners, due dates and client sign-off.", {"Snag"},
                0xFFE11D48, "late-assignment"),
        section("Site Survey", "Pre-start survey",
                "Survey photographs, dimensions / quantities and plan locations captured before works start.",
                {"Site survey"}, 0xFF14B8A6, "ruler"),
        section("Photo Evidence", "Photos by date",
                "All project photo evidence grouped by date, including photos attached to other record categories.",
                {"Photo evidence"}, 0xFF8B5CF6, "camera"),
        section("H&S", "Safety / incident records",
                "Health and safety observations, accidents, injuries, inspection scores and close-out records.", {"H&S"},
                0xFFEC4899, "health-and-safety"),
    };
    return sections;
}

// Shares the label "All" with the first row of `recordSections()` but names five categories, so
// variations and early warnings are left out. Code that tests the label treats both registers
// alike.
const RecordSection& siteNotesRegister() {
    static const RecordSection registerSection = section(
        "All", "Site notes register",
        "Daily Site Diary entries, meeting notes, actions, RFIs and H&S records in one searchable register.",
        {"Daily site diary", "Site note", "Action", "RFI", "H&S"}, 0xFF8B83FF, "dashboard");
    return registerSection;
}

const RecordSection& recordSectionForLabel(const QString& label) {
    // Tested before the loop, which would otherwise find the "Full register" row under the same
    // label.
    if (label == u"All") {
        return siteNotesRegister();
    }
    for (const RecordSection& candidate : recordSections()) {
        if (candidate.label == label) {
            return candidate;
        }
    }
    // Reached for an unknown label and, as the comparison is case-sensitive, for "rfis" too.
    return recordSections().first();
}

QList<RecordSection> siteNotesRecordSections() {
    static const QStringList tabs = {"Daily Site Diary", "Meeting Notes", "RFIs", "Actions", "H&S"};
    QList<RecordSection> out = {siteNotesRegister()};
    // Walks the section table, so the tabs after the register take the table's order and not that
    // of `tabs`.
    for (const RecordSection& candidate : recordSections()) {
        if (tabs.contains(candidate.label)) {
            out << candidate;
        }
    }
    return out;
}

bool RecordSection::matches(const ProjectActionItem& item) const {
    // Runs before the label rules so that a drawing carrying a photo stays out of Photo Evidence.
    if (isSnagDrawingItem(item) || isSiteSurveyDrawingItem(item)) {
        return false;
    }
    if (label == u"Photo Evidence") {
        return !isSiteSurveyItem(item) && (item.category == u"Photo evidence" || hasPhoto(item));
    }
    if (label == u"Snag List") {
        return isSnagItem(item);
    }
    if (label == u"Site Survey") {
        return isSiteSurveyItem(item);
    }
    if (label == u"Daily Site Diary") {
        return isDailyDiaryItem(item);
    }
    // An empty list stands for the seven register categories, not for every category.
    return (categories.isEmpty() ? registerCategories() : categories).contains(item.category);
}

bool RecordSection::usesWorkflowFilters() const { return label == u"RFIs" || label == u"Actions"; }

QList<ProjectActionItem> itemsForSection(const QList<ProjectActionItem>& items, const RecordSection& section) {
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& item : items) {
        if (section.matches(item)) {
            out << item;
        }
    }
    return out;
}

QList<ProjectActionItem> filteredItems(const QList<ProjectActionItem>& items, const RecordSection& section,
                                       const QString& statusFilter, const QString& categoryFilter, const QDate& today) {
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& item : items) {
        if (!section.matches(item)) {
            continue;
        }
        // Elsewhere the status filter is ignored, so "Closed" left selected while "Meeting Notes"
        // is shown hides nothing.
        if (section.usesWorkflowFilters() && statusFilter != u"All") {
            // Starts from the open test, which stays in force for a filter text that none of the
            // branches below knows.
            bool passes = !item.isClosed();
            if (statusFilter == u"Overdue") {
                passes = item.isOverdue(today);
            } else if (statusFilter == u"Due 7 days") {
                passes = item.isDueSoon(today);
            } else if (statusFilter == u"Closed") {
                passes = item.isClosed();
            }
            if (!passes) {
                continue;
            }
        }
        // Works in either register, since both carry the label "All"; with "RFI" chosen, records
        // of exactly that category remain.
        if (section.label == u"All" && categoryFilter != u"All" && item.category != categoryFilter) {
            continue;
        }
        out << item;
    }
    return out;
}

// The counts overlap and need not add up to the list size: an open RFI raises both `open` and
// `rfis`. No section test is applied, so the caller's choice of items decides what is counted.
ActionMetrics ActionMetrics::fromItems(const QList<ProjectActionItem>& items, const QDate& today) {
    ActionMetrics metrics;
    for (const ProjectActionItem& item : items) {
        metrics.open += item.isClosed() ? 0 : 1;
        metrics.overdue += item.isOverdue(today) ? 1 : 0;
        metrics.dueSoon += item.isDueSoon(today) ? 1 : 0;
        metrics.rfis += item.category == u"RFI" ? 1 : 0;
    }
    return metrics;
}

// Neither register has a row, so "All" ends at the default title, as would a new section until it
// gets a row here.
QString sectionPdfTitle(const RecordSection& section) {
    static const QList<std::pair<QString, QString>> titles = {
        {"Meeting Notes", "Meeting Notes Report"}, {"RFIs", "RFI Register"},
        {"Actions", "Actions Register"},           {"Snag List", "Snag List Report"},
        {"Site Survey", "Site Survey Report"},     {"Daily Site Diary", "Daily Site Diary Report"},
        {"Early Warnings", "Early Warnings Report"}, {"Variations", "Variations Report"},
        {"Photo Evidence", "Photo Evidence Report"}, {"H&S", "H&S / Incident Report"},
    };
    for (const auto& [label, title] : titles) {
        if (section.label == label) {
            return title;
        }
    }
    return QStringLiteral("Project Records Report");
}

// A fixed table, not a call to `slug`: that would turn "H&S" into "h-s" instead of
// "health-safety".
QString sectionSlug(const RecordSection& section) {
    static const QList<std::pair<QString, QString>> slugs = {
        {"Meeting Notes", "meeting-notes"},   {"RFIs", "rfis"},
        {"Actions", "actions"},               {"Snag List", "snag-list"},
        {"Site Survey", "site-survey"},       {"Daily Site Diary", "daily-site-diary"},
        {"Early Warnings", "early-warnings"}, {"Variations", "variations"},
        {"Photo Evidence", "photo-evidence"}, {"H&S", "health-safety"},
    };
    for (const auto& [label, slug] : slugs) {
        if (section.label == label) {
            return slug;
        }
    }
    return QStringLiteral("project-records");
}

} // namespace corvane::actions
