/*
 * Sorts site records into kinds and snags into sign-off states, builds the owner label shown for a
 * snag, and holds the fixed fields given to new captures. The kind tests look only at tags and
 * category, through the two small matchers below, so a record passes by either route. The snag
 * state tests also read the client status, the closed time and the completion photos, which come
 * out of the record's client journal through snagMetaFor. The constants at the end use the same
 * tags and categories that the tests look for, so the two sides must change together.
 */
#include "features/mobile/domain/site_capture_kinds.h"

#include "features/actions/domain/record_helpers.h"
#include "features/actions/domain/snag_meta.h"
#include "features/mobile/domain/site_capture_meta.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::mobile {

namespace {

// The tag must match in full and in case: "snag-list" does not match "Snag-List" or "snag-list:1".
bool tagged(const actions::ProjectActionItem& record, const char16_t* tag) {
    return record.tags.contains(QStringView(tag));
}

// The caller must pass the text already in lower case, since just the record's side is lowered;
// u"Snag" would never match.
bool categoryLowered(const actions::ProjectActionItem& record, const char16_t* lowered) {
    return record.category.toLower() == QStringView(lowered);
}

bool isFinishedStatus(const QString& status) {
    const QString text = status.trimmed().toLower();
    return text == u"complete" || text == u"completed" || text == u"closed" || text == u"no action required";
}

} // namespace

bool isMobileSnagRecord(const actions::ProjectActionItem& record) {
    return tagged(record, u"snag-list") || categoryLowered(record, u"snag");
}

bool isMobileSiteSurveyRecord(const actions::ProjectActionItem& record) {
    return tagged(record, u"site-survey") || categoryLowered(record, u"site survey");
}

bool isMobileSiteSurveyDrawingRecord(const actions::ProjectActionItem& record) {
    return tagged(record, u"site-survey-drawing") || categoryLowered(record, u"site survey drawing");
}

// Two spellings of the tag and two of the category are accepted, so a drawing filed under either
// name is found.
bool isMobileSnagDrawingRecord(const actions::ProjectActionItem& record) {
    return tagged(record, u"project-drawing") || tagged(record, u"snag-drawing") ||
           categoryLowered(record, u"project drawing") || categoryLowered(record, u"snag drawing");
}

bool isMobileSelectableSnagDrawingRecord(const actions::ProjectActionItem& record) {
    return isMobileSnagDrawingRecord(record) || isMobileSiteSurveyDrawingRecord(record);
}

bool isMobileDailyDiaryRecord(const actions::ProjectActionItem& record) {
    return tagged(record, u"daily-site-diary") || categoryLowered(record, u"daily site diary");
}

bool mobileSnagClientSignedOff(const actions::ProjectActionItem& snag) {
    return snag.clientStatus.trimmed().toLower() == u"signed off";
}

// The photo test counts what snagMetaFor keeps, so blank entries in completion_photos do not make
// a snag ready. Each call reads the journal again.
bool mobileSnagReadyForSignOff(const actions::ProjectActionItem& snag) {
    return actions::snagReadyForSignOff(snag, !snagMetaFor(snag).completionPhotos.isEmpty());
}

// The client status is tested first, so the journal is not read for a snag that is already signed
// off.
bool mobileSnagOpen(const actions::ProjectActionItem& snag) {
    return !mobileSnagClientSignedOff(snag) && !mobileSnagReadyForSignOff(snag);
}

// A closed time is enough by itself: a snag with one counts as complete even while its status
// reads "Open". Photos play no part here, unlike in mobileSnagReadyForSignOff.
bool mobileSnagContractorComplete(const actions::ProjectActionItem& snag) {
    return snag.closedAt.has_value() || isFinishedStatus(snag.status);
}

QString mobileSnagStatusForClientReview(const QString& status) { return actions::snagStatusForClientReview(status); }

// Collects the pieces in the order name, company, type, so the first spelling of a repeated piece
// wins. For example, name "Roofer / Tiler", company "tiler" and type "Contractor" keep Roofer,
// Tiler and Contractor, and the result is "Roofer / Tiler". With just the type filled in,
// "Contractor" itself is returned.
QString cleanSnagOwnerLabel(const std::optional<QString>& ownerName, const std::optional<QString>& ownerCompany,
                            const QString& ownerType, const QString& fallback) {
    static const QRegularExpression slash(QStringLiteral("\\s*/\\s*"));
    QStringList kept;
    auto keep = [&](const std::optional<QString>& part) {
        const QString trimmed = part.value_or(QString()).trimmed();
        if (trimmed.isEmpty()) {
            return;
        }
        // Doubled or outer slashes give empty pieces, which are skipped: "A//B" gives A and B.
        for (const QString& raw : trimmed.split(slash)) {
            const QString piece = raw.trimmed();
            if (piece.isEmpty()) {
                continue;
            }
            const bool repeated = std::any_of(kept.cbegin(), kept.cend(), [&](const QString& other) {
                return other.compare(piece, Qt::CaseInsensitive) == 0;
            });
            if (!repeated) {
                kept << piece;
            }
        }
    };
    keep(ownerName);
    keep(ownerCompany);
    keep(ownerType);
    QStringList withoutContractor;
    for (const QString& piece : kept) {
        if (piece.compare(u"contractor", Qt::CaseInsensitive) != 0) {
            withoutContractor << piece;
        }
    }
    // The unfiltered list is used when the filter leaves nothing, so the fallback appears only
    // when all three inputs were blank.
    const QStringList& chosen = withoutContractor.isEmpty() ? kept : withoutContractor;
    return chosen.isEmpty() ? fallback : chosen.join(QStringLiteral(" / "));
}

QString snagOwner(const actions::ProjectActionItem& snag, const QString& fallback) {
    return cleanSnagOwnerLabel(snag.ownerName, snag.ownerCompany, snag.ownerType, fallback);
}

QString SiteCaptureKind::newRecordId() const { return actions::newRecordId(idPrefix); }

// These constants have external linkage because the header declares them extern; a namespace-level
// const is otherwise private to its source file.
const SiteCaptureKind kMobileSnagKind{QStringLiteral("Snag"), {QStringLiteral("mobile"), QStringLiteral("snag-list")},
                                      QStringLiteral("mobile-snag-")};
const SiteCaptureKind kMobileSiteSurveyKind{QStringLiteral("Site survey"),
                                            {QStringLiteral("mobile"), QStringLiteral("site-survey")},
                                            QStringLiteral("mobile-site-survey-")};
const SiteCaptureKind kMobileDailyDiaryKind{QStringLiteral("Daily site diary"),
                                            {QStringLiteral("mobile"), QStringLiteral("daily-site-diary")},
                                            QStringLiteral("mobile-daily-diary-")};
const SiteCaptureKind kMobilePhotoLogKind{QStringLiteral("Photo evidence"),
                                          {QStringLiteral("mobile"), QStringLiteral("photo-log")},
                                          QStringLiteral("mobile-photo-log-")};
// Carries both drawing tags, either of which is enough for isMobileSnagDrawingRecord.
const SiteCaptureKind kMobileProjectDrawingKind{
    QStringLiteral("Project drawing"),
    {QStringLiteral("mobile"), QStringLiteral("project-drawing"), QStringLiteral("snag-drawing")},
    QStringLiteral("mobile-project-drawing-")};
const SiteCaptureKind kMobileSiteSurveyDrawingKind{QStringLiteral("Site survey drawing"),
                                                   {QStringLiteral("mobile"), QStringLiteral("site-survey-drawing")},
                                                   QStringLiteral("mobile-site-survey-drawing-")};

} // namespace corvane::mobile
