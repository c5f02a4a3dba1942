/*
 * Hands out record references and works out how a series closes up after a delete. A new reference
 * starts from a count of matching records and then moves past those already shown. For a delete,
 * one function finds the remaining series, another tells whether any of it has reached the client,
 * and renumberingPlan turns a series into a list of changes. Nothing is written here; the caller
 * applies the results.
 */
#include "features/actions/domain/record_references.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/domain/snag_meta.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace corvane::actions {

namespace {

const QString kDefaultPrefix = QStringLiteral("ACT");

// "signed off" has to be named because it does not contain "client", the word that catches the
// other statuses. An entry without a status reads as "" and matches nothing.
bool journalShowsClientActivity(const ProjectActionItem& item) {
    for (const Json& entry : item.clientJournal) {
        const QString status = optionalText(json::member(entry, "status")).value_or(QString()).toLower();
        if (status == u"client link issued" || status == u"signed off" || status.contains(u"client")) {
            return true;
        }
    }
    return false;
}

} // namespace

QString prefixForCategory(const QString& category) {
    // Project and snag drawings share "DRG", so nextReference counts both as one series. Names
    // must match in case too: "rfi" falls through to the default prefix.
    static const std::array<std::pair<const char16_t*, const char16_t*>, 13> kPrefixes = {{
        {u"RFI", u"RFI"},
        {u"Delay risk", u"DL"},
        {u"Early warning", u"EW"},
        {u"Variation", u"VAR"},
        {u"Daily site diary", u"DSD"},
        {u"Weather", u"WTH"},
        {u"H&S", u"HS"},
        {u"Photo evidence", u"PH"},
        {u"Site survey", u"SS"},
        {u"Site survey drawing", u"SSD"},
        {u"Snag", u"SG"},
        {u"Project drawing", u"DRG"},
        {u"Snag drawing", u"DRG"},
    }};
    for (const auto& [name, prefix] : kPrefixes) {
        if (category == QStringView(name)) {
            return QStringView(prefix).toString();
        }
    }
    return kDefaultPrefix;
}

qint64 actionReferenceNumber(const ProjectActionItem& item) {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const auto match = digits.match(item.displayReference());
    if (!match.hasMatch()) {
        // A record without a number gets this high value, so renumberingPlan sorts it behind the
        // records with smaller numbers. Digits too long for qint64 get the same value below.
        return 999999;
    }
    bool ok = false;
    const qint64 number = match.captured(0).toLongLong(&ok);
    return ok ? number : 999999;
}

QString formatReference(const QString& prefix, qint64 number) {
    // Three is a minimum width: 7 becomes "007" and 1000 stays "1000".
    return prefix + u'-' + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString nextReference(const QList<ProjectActionItem>& items, const QString& category) {
    const QString prefix = prefixForCategory(category);
    qint64 count = 0;
    for (const ProjectActionItem& item : items) {
        const QString reference = item.displayReference();
        // "SS-" and not "SS": a survey drawing's "SSD-001" is no survey.
        if (reference == prefix || reference.startsWith(prefix + u'-')) {
            ++count;
        }
    }
    return nextFreeReference(items, prefix, count);
}

QString nextFreeReference(const QList<ProjectActionItem>& items, const QString& prefix, qint64 count) {
    QSet<QString> taken;
    for (const ProjectActionItem& item : items) {
        taken.insert(item.displayReference());
    }
    // With RFI-001 and RFI-003 in the list the count is 2, so RFI-003 is tried first, found taken,
    // and RFI-004 is returned. The loop starts at count + 2 because count + 1 has just been tried,
    // and it ends because the list holds finitely many references.
    QString reference = formatReference(prefix, count + 1);
    for (qint64 number = count + 2; taken.contains(reference); ++number) {
        reference = formatReference(prefix, number);
    }
    return reference;
}

QList<ProjectActionItem> renumberableSiblingsAfterDelete(const QList<ProjectActionItem>& items,
                                                         const ProjectActionItem& deleted) {
    QList<ProjectActionItem> out;
    // Drawings are tested first, so a record that counts as both a drawing and a snag or survey
    // leaves its series alone.
    if (isSnagDrawingItem(deleted) || isSiteSurveyDrawingItem(deleted)) {
        return out;
    }
    if (isSnagItem(deleted)) {
        const QString key = snagListKeyFor(deleted);
        for (const ProjectActionItem& item : items) {
            // The id test lets callers pass a list that still contains the deleted record.
            if (item.id != deleted.id && isSnagItem(item) && snagListKeyFor(item) == key) {
                out << item;
            }
        }
        return out;
    }
    if (isSiteSurveyItem(deleted)) {
        const QString key = siteSurveyReportKeyFor(deleted);
        for (const ProjectActionItem& item : items) {
            if (item.id != deleted.id && isSiteSurveyItem(item) && siteSurveyReportKeyFor(item) == key) {
                out << item;
            }
        }
        return out;
    }
    for (const ProjectActionItem& item : items) {
        // Categories are compared exactly here, unlike the lower-cased kind checks above, and the
        // prefix test makes the result empty for an "ACT" category.
        if (item.id != deleted.id && item.category == deleted.category &&
            prefixForCategory(item.category) != kDefaultPrefix) {
            out << item;
        }
    }
    return out;
}

bool hasIssuedClientRecord(const QList<ProjectActionItem>& items) {
    for (const ProjectActionItem& item : items) {
        // Any status other than "pending" counts as issued, an empty one included.
        const bool pending = item.clientStatus.trimmed().toLower() == u"pending";
        if (hasText(item.clientComment) || hasText(item.clientResponder) || item.clientRespondedAt || !pending ||
            journalShowsClientActivity(item)) {
            return true;
        }
    }
    return false;
}

QList<ReferenceChange> renumberingPlan(const QList<ProjectActionItem>& series) {
    QList<ProjectActionItem> sorted = series;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const qint64 na = actionReferenceNumber(a);
        const qint64 nb = actionReferenceNumber(b);
        if (na != nb) {
            return na < nb;
        }
        // Records showing the same number, or none, are numbered in the order they were created.
        return a.createdAt < b.createdAt;
    });
    QList<ReferenceChange> out;
    qint64 position = 0;
    for (const ProjectActionItem& item : sorted) {
        // The position advances before the "ACT" check, so a skipped record still uses up a
        // number.
        ++position;
        const QString prefix = prefixForCategory(item.category);
        if (prefix == kDefaultPrefix) {
            continue;
        }
        // For SG-001, SG-003 and SG-004 the plan is SG-003 to SG-002, then SG-004 to SG-003.
        // Working upwards, the first change frees the reference that the second one takes, which
        // is why the order of the writes matters.
        const QString wanted = formatReference(prefix, position);
        if (wanted != item.displayReference()) {
            out.append({item, wanted});
        }
    }
    return out;
}

} // namespace corvane::actions
