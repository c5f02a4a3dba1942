/*
 * Maps a record's category to its wording, icon, due-date rule and reference prefix, and numbers
 * records by that prefix. Two lookups hold most of the rules, one for display and one for due
 * dates and prefixes, and the small accessors each return a single field of them. A new reference
 * takes its prefix from the second lookup, whereas renumbering keeps the prefix each record
 * already shows. No function changes the records passed in; renumbering returns a plan for the
 * caller to write.
 */
#include "features/mobile/domain/mobile_record_vocabulary.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_references.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::mobile {

namespace {

const QString kOwnerTrade = QStringLiteral("Owner / trade");
const QString kActionDueBy = QStringLiteral("Action due by");

// An exact match, for the display and hint lookups: "potential event" in lower case fails here but
// passes isPotentialEventCategory().
bool isPotentialEventName(const QString& category) {
    return category == u"Potential event" || category == u"Early warning";
}

} // namespace

// Labels are for showing only and must not be passed back as categories: "Weather" is labelled
// "Weather impact", and looking that text up would fall through to the last return with the task
// icon. Both names of a potential event share one label, so an "Early warning" is displayed as
// "Potential event". An unknown category keeps its own text as the label.
MobileCategoryDisplay mobileCategoryDisplay(const QString& category) {
    using Icon = MobileCategoryIcon;
    if (category == u"Site note") {
        return {category, Icon::Notes, QStringLiteral("#22C55E"), kOwnerTrade};
    }
    if (category == u"RFI") {
        return {category, Icon::Question, QStringLiteral("#20C7F4"), QStringLiteral("Responder")};
    }
    if (category == u"Variation") {
        return {category, Icon::QuoteRequest, QStringLiteral("#14B8A6"), QStringLiteral("Requested by")};
    }
    if (isPotentialEventName(category)) {
        return {QStringLiteral("Potential event"), Icon::BellAlert, QStringLiteral("#FACC15"),
                QStringLiteral("Client / contract contact")};
    }
    if (category == u"Weather") {
        return {QStringLiteral("Weather impact"), Icon::WaterDrop, QStringLiteral("#20C7F4"), kOwnerTrade};
    }
    if (category == u"H&S") {
        return {QStringLiteral("H&S / incident"), Icon::SafetyShield, QStringLiteral("#EC4899"),
                QStringLiteral("Assessor / incident reporter")};
    }
    if (category == u"Photo evidence") {
        return {category, Icon::Camera, QStringLiteral("#6C63FF"), kOwnerTrade};
    }
    if (category == u"Site survey") {
        return {category, Icon::Ruler, QStringLiteral("#14B8A6"), kOwnerTrade};
    }
    if (category == u"Site survey drawing") {
        return {category, Icon::FoldedMap, QStringLiteral("#14B8A6"), kOwnerTrade};
    }
    // "Action" and any other category.
    return {category, Icon::TaskDone, QStringLiteral("#6C63FF"), kOwnerTrade};
}

// These accessors build the whole row and take one field, so a change in the lookup reaches all of
// them.
QString mobileCategoryLabel(const QString& category) { return mobileCategoryDisplay(category).label; }
MobileCategoryIcon iconForCategory(const QString& category) { return mobileCategoryDisplay(category).icon; }
QString colourForCategory(const QString& category) { return mobileCategoryDisplay(category).colour; }
QString ownerHintForCategory(const QString& category) { return mobileCategoryDisplay(category).ownerHint; }

// "Site note" and "Action" have no wording here and get "Title"; their own titles are in
// quickTitleHintForCategory().
QString hintForCategory(const QString& category) {
    if (category == u"RFI") {
        return QStringLiteral("What information is needed?");
    }
    if (category == u"Variation") {
        return QStringLiteral("What changed on site?");
    }
    if (isPotentialEventName(category)) {
        return QStringLiteral("What event or risk needs recording?");
    }
    if (category == u"Photo evidence") {
        return QStringLiteral("Photo title");
    }
    if (category == u"Site survey") {
        return QStringLiteral("Survey item title");
    }
    if (category == u"Weather") {
        return QStringLiteral("Affected works / trade");
    }
    if (category == u"H&S") {
        return QStringLiteral("Observation, incident or inspection");
    }
    return QStringLiteral("Title");
}

// Categories without a quick wording fall back to the general hint: "Photo evidence" gives "Photo
// title" and "Snag" gives "Title".
QString quickTitleHintForCategory(const QString& category) {
    if (category == u"Site note") {
        return QStringLiteral("Short note title");
    }
    if (category == u"Action") {
        return QStringLiteral("Action required");
    }
    if (category == u"RFI") {
        return QStringLiteral("Information needed");
    }
    if (category == u"Variation") {
        return QStringLiteral("Variation summary");
    }
    if (isPotentialEventName(category)) {
        return QStringLiteral("Potential event summary");
    }
    if (category == u"Weather") {
        return QStringLiteral("Affected works");
    }
    if (category == u"H&S") {
        return QStringLiteral("H&S observation / incident / inspection");
    }
    return hintForCategory(category);
}

QString quickDetailHintForCategory(const QString& category) {
    if (category == u"Site note") {
        return QStringLiteral("Say the site note in one sentence.");
    }
    if (category == u"Action") {
        return QStringLiteral("Say the action, location and what needs doing.");
    }
    if (category == u"RFI") {
        return QStringLiteral("Say the question and who needs to answer.");
    }
    if (category == u"Variation") {
        return QStringLiteral("Say what changed, who requested it and the instruction.");
    }
    if (isPotentialEventName(category)) {
        return QStringLiteral("Record the event or risk, potential impact and action taken.");
    }
    if (category == u"Weather") {
        return QStringLiteral("Say the weather condition, what work was affected and the impact.");
    }
    if (category == u"H&S") {
        return QStringLiteral(
            "Say if this is an observation, accident/injury or inspection score, plus action taken.");
    }
    return QStringLiteral("Say what happened on site.");
}

// Scans the rows for an exact match and copies the row's texts into the result. A category that
// needs its own due date or prefix must have a row here, since the display lookup is separate.
MobileCategoryDue mobileCategoryDue(const QString& category) {
    struct Row {
        const char16_t* category;
        bool needsDueDate;
        const char16_t* label;
        bool weekAhead;
        const char16_t* prefix;
    };
    // The two potential event names agree on everything but the prefix, so "PE" and "EW" records
    // are numbered apart. "Project drawing" and "Snag drawing" share "DRG", so each counts the
    // other's references when a new number is chosen.
    static const Row kRows[] = {
        {u"Site note", false, u"Action due by", true, u"SN"},
        {u"Action", true, u"Action due by", true, u"ACT"},
        {u"RFI", true, u"Response required by", true, u"RFI"},
        {u"Variation", true, u"Approval required by", true, u"VAR"},
        {u"Potential event", true, u"Review / response due", true, u"PE"},
        {u"Early warning", true, u"Review / response due", true, u"EW"},
        {u"Weather", true, u"Weather date", false, u"WTH"},
        {u"H&S", true, u"Close-out required by", true, u"HS"},
        {u"Daily site diary", false, u"Action due by", true, u"DSD"},
        {u"Photo evidence", false, u"Action due by", true, u"PH"},
        {u"Site survey", false, u"Action due by", true, u"SS"},
        {u"Site survey drawing", false, u"Action due by", true, u"SSD"},
        {u"Snag", false, u"Action due by", true, u"SG"},
        {u"Project drawing", false, u"Action due by", true, u"DRG"},
        {u"Snag drawing", false, u"Action due by", true, u"DRG"},
    };
    for (const Row& row : kRows) {
        if (category == QStringView(row.category)) {
            return {row.needsDueDate, QStringView(row.label).toString(), row.weekAhead,
                    QStringView(row.prefix).toString()};
        }
    }
    // An unlisted category is treated like "Action" except that it needs no due date.
    return {false, kActionDueBy, true, QStringLiteral("ACT")};
}

bool categoryNeedsDueDate(const QString& category) { return mobileCategoryDue(category).needsDueDate; }
QString dueDateLabel(const QString& category) { return mobileCategoryDue(category).label; }
QString mobileReferencePrefix(const QString& category) { return mobileCategoryDue(category).prefix; }

// 604,800 is 7 × 24 × 60 × 60. "Weather" is the only row not set a week ahead, so its date starts
// at now.
DateTime initialDateForCategory(const QString& category, const DateTime& now) {
    return mobileCategoryDue(category).weekAhead ? now.addSeconds(604800) : now;
}

// Forgives case and outer spaces, unlike the lookups above: " Early Warning " passes here but gets
// the fallback row from mobileCategoryDue().
bool isPotentialEventCategory(const QString& category) {
    const QString name = category.trimmed().toLower();
    return name == u"potential event" || name == u"early warning";
}

// The space between parts stops a match from forming across two fields: a source ending in "R"
// before a title starting with "FI" gives "r fi", which does not count.
bool isMobileRfiSubmission(const actions::ProjectActionItem& item) {
    QStringList parts{item.category};
    if (item.reference) {
        parts << *item.reference;
    }
    parts << item.source << item.title << item.tags;
    return parts.join(u' ').toLower().contains(u"rfi");
}

bool isMobilePhotoLogRecord(const actions::ProjectActionItem& item) {
    if (actions::isSnagDrawingItem(item) || actions::isSiteSurveyItem(item) ||
        actions::isSiteSurveyDrawingItem(item)) {
        return false;
    }
    // The category is trimmed and lower-cased first, but the tag must be exactly
    // "project-drawing". Either one is enough to keep the record out, even when it has photos.
    if (item.category.trimmed().toLower() == u"project drawing" || item.tags.contains(u"project-drawing")) {
        return false;
    }
    return !item.photoUrls.isEmpty();
}

// "SN-12" gives 12, while "SN-12a" gives 999999 because its digits are not at the end. Digits too
// long for a qint64 give 999999 as well, so in renumbering such references sort after the ordinary
// lower numbers.
qint64 mobileReferenceNumber(const QString& reference) {
    static const QRegularExpression trailingDigits(QStringLiteral("(\\d+)$"));
    const auto match = trailingDigits.match(reference);
    if (!match.hasMatch()) {
        return 999999;
    }
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    return ok ? number : 999999;
}

// The count is only a starting point. With SN-1 and SN-3 left after a delete it is 2, which points
// to number 3; that is taken, so the new record moves on to 4. The list must therefore hold all
// records that the new reference may not clash with.
QString mobileNextReference(const QList<actions::ProjectActionItem>& items, const QString& category) {
    const QString prefix = mobileReferencePrefix(category);
    qint64 count = 0;
    for (const actions::ProjectActionItem& item : items) {
        if (item.displayReference().startsWith(prefix)) {
            ++count;
        }
    }
    return actions::nextFreeReference(items, prefix, count);
}

// Expects the records of one sequence, because positions run over the whole list: SN-1 and a later
// VAR-1 passed together would turn the second into VAR-2. The sort works on a copy, and the
// creation time decides between equal numbers, including those that share 999999.
QList<MobileReferenceChange> mobileRenumberingPlan(const QList<actions::ProjectActionItem>& items) {
    QList<actions::ProjectActionItem> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const qint64 na = mobileReferenceNumber(a.displayReference());
        const qint64 nb = mobileReferenceNumber(b.displayReference());
        if (na != nb) {
            return na < nb;
        }
        return a.createdAt < b.createdAt;
    });
    QList<MobileReferenceChange> out;
    for (qsizetype index = 0; index < sorted.size(); ++index) {
        const QString current = sorted[index].displayReference();
        const qsizetype hyphen = current.indexOf(u'-');
        // A reference without a hyphen is used whole as the prefix, so "Roof" in third place gets
        // "Roof" with number 3.
        const QString prefix = hyphen < 0 ? current : current.left(hyphen);
        const QString wanted = actions::formatReference(prefix, index + 1);
        // Records already in place are left out to avoid needless writes. SN-1, SN-3 and SN-4 give
        // two changes, SN-3 to SN-2 and then SN-4 to SN-3; in that order each number is free
        // before it is used again.
        if (wanted != current) {
            // The item in the plan still carries its old reference; the new one is only in the
            // field beside it.
            out.append({sorted[index], wanted});
        }
    }
    return out;
}

} // namespace corvane::mobile
