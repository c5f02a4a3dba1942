#include "features/actions/domain/updated_action_item.h"

#include "core/money/typed_amount.h"
#include "core/text/number_text.h"
#include "core/time/calendar.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/rfi_evidence.h"
#include "features/actions/domain/site_survey_meta.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace corvane::actions {

namespace {

std::optional<QString> editedTextOrNone(const QString& text) { return optionalText(std::optional<QString>(text)); }

// Entries written by the editor carry the wall-clock time of the machine, as its users read it.
DateTime editedLocalTime(const DateTime& now) { return DateTime::fromMicroseconds(now.microsecondsSinceEpoch(), false); }

QString editedResponder(const ActionEditValues& values) {
    for (const QString* candidate : {&values.raisedBy, &values.ownerCompany, &values.ownerName}) {
        if (const std::optional<QString> text = editedTextOrNone(*candidate)) {
            return *text;
        }
    }
    return QStringLiteral("Contractor");
}

Json editedContractorEntry(const QString& status, const QString& comment, const QString& responder, const DateTime& now) {
    Json entry = Json::object();
    entry["type"] = json::fromText(journal_type::kContractor);
    entry["status"] = json::fromText(status);
    entry["comment"] = json::fromText(comment);
    entry["responder"] = json::fromText(responder);
    entry["created_at"] = json::fromText(editedLocalTime(now).toIsoString());
    return entry;
}

const ProjectActionItem* surveyDrawingFor(const QList<ProjectActionItem>& drawings, const std::optional<QString>& drawingId) {
    if (!drawingId) {
        return nullptr;
    }
    for (const ProjectActionItem& drawing : drawings) {
        if (drawing.id == *drawingId || drawing.displayReference() == *drawingId) {
            return &drawing;
        }
    }
    return nullptr;
}

Json surveyMetaEntry(const ActionEditValues& values, const QList<ProjectActionItem>& drawings,
                     const ActionEditSaveServices& services) {
    const ProjectActionItem* drawing = surveyDrawingFor(drawings, values.siteSurveyDrawingId);
    std::optional<SurveyPlanCrop> crop;
    if (drawing && values.siteSurveyLocation) {
        for (const QString& photo : drawing->photoUrls) {
            if (isInlineImage(photo)) {
                crop = services.planCrop(photo, *values.siteSurveyLocation);
                break;
            }
        }
    }

    Json entry = Json::object();
    entry["type"] = json::fromText(kSiteSurveyMetaType);
    entry["report_title"] = json::fromText(editedTextOrNone(values.siteSurveyReportTitle).value_or(QStringLiteral("Site Survey")));
    entry["report_date"] = json::fromText(calendar::isoDate(values.siteSurveyReportDate));
    if (const std::optional<QString> dimensions = editedTextOrNone(values.dimensions)) {
        entry["dimensions"] = json::fromText(*dimensions);
    }
    if (values.siteSurveyDrawingId) {
        entry["drawing_id"] = json::fromText(*values.siteSurveyDrawingId);
    }
    if (drawing) {
        entry["drawing_title"] = json::fromText(drawing->title);
    }
    if (values.siteSurveyLocation) {
        entry["location_x"] = values.siteSurveyLocation->x();
        entry["location_y"] = values.siteSurveyLocation->y();
    }
    if (crop) {
        entry["plan_image"] = json::fromText(QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(crop->jpeg.toBase64()));
        entry["plan_marker_x"] = crop->marker.x();
        entry["plan_marker_y"] = crop->marker.y();
    }
    if (values.siteSurveySketch && !values.siteSurveySketch->trimmed().isEmpty()) {
        entry["sketch_image"] = json::fromText(*values.siteSurveySketch);
    }
    return entry;
}

QStringList surveyTags(const QStringList& tags) {
    QStringList out;
    for (const QString& tag : tags) {
        if (!out.contains(tag)) {
            out.append(tag);
        }
    }
    if (!out.contains(QStringLiteral("site-survey"))) {
        out.append(QStringLiteral("site-survey"));
    }
    return out;
}

} // namespace

QStringList photoReferences(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\n,]+"));
    QStringList references;
    for (const QString& piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            references.append(trimmed);
        }
    }
    return references;
}

Json editedCostNumber(const QString& text) {
    const TypedAmount typed = readTypedAmount(text, TypedSign::MayBeNegative);
    if (!typed.reads()) {
        return 0;
    }
    if (typed.whole) {
        if (const std::optional<qint64> whole = text::parseWholeNumber(typed.plain)) {
            return *whole;
        }
    }
    return typed.value.toDouble();
}

int editedDayCount(const QString& text) {
    const TypedCount typed = readTypedCount(text);
    return typed.reads() ? int(typed.value) : 0;
}

std::optional<QString> actionEditRefusal(const ActionEditValues& values) {
    const auto refusal = [](const char* field, const char* message) {
        return QString::fromLatin1(field) + QStringLiteral(": ") + QString::fromLatin1(message);
    };
    if (readTypedCount(values.claimed).refused()) {
        return refusal("Delay days claimed", kDelayDaysMessage);
    }
    if (readTypedCount(values.agreed).refused()) {
        return refusal("Delay days agreed", kDelayDaysMessage);
    }
    if (readTypedAmount(values.cost, TypedSign::MayBeNegative).refused()) {
        return refusal("Cost impact", kCostImpactMessage);
    }
    return std::nullopt;
}

ProjectActionItem updatedActionItem(const ProjectActionItem& record, const ActionEditValues& values,
                                    const QList<ProjectActionItem>& drawings, const DateTime& now,
                                    const ActionEditSaveServices& services) {
    const bool survey = values.category == u"Site survey";
    const bool rfiDecision =
        values.category == u"RFI" && (values.status == u"Approved" || values.status == u"Closed");

    QStringList photos = values.photoEvidence;
    photos.append(photoReferences(values.photos));
    const qsizetype newPhotos = std::max<qsizetype>(0, photos.size() - record.photoUrls.size());

    const std::optional<QString> response = editedTextOrNone(values.contractorResponse);
    const QString responder = editedResponder(values);
    QList<Json> journal = record.clientJournal;
    bool responseAdded = false;
    if (response || newPhotos > 0) {
        const QString comment =
            response ? *response : QStringLiteral("Additional photo evidence added (%1 new).").arg(newPhotos);
        journal.append(editedContractorEntry(QStringLiteral("Response provided"), comment, responder, now));
        responseAdded = true;
    }
    if (rfiDecision && record.status != values.status) {
        const QString comment = values.status == u"Approved"
                                    ? QStringLiteral("RFI response reviewed and approved using the retained supporting evidence.")
                                    : QStringLiteral("RFI reviewed and closed using the retained supporting evidence.");
        journal.append(editedContractorEntry(values.status, comment, responder, now));
    }
    journal.removeIf([](const Json& entry) {
        const QString type = journalEntryType(entry);
        return type == kSiteSurveyMetaType || type == kRfiEvidenceType;
    });
    if (values.category == u"RFI") {
        journal.append(values.rfiEvidenceFiles);
    }
    if (survey) {
        journal.append(surveyMetaEntry(values, drawings, services));
    }

    ProjectActionItem updated = record;
    updated.category = values.category;
    updated.title = editedTextOrNone(values.title).value_or(QStringLiteral("Untitled action"));
    updated.details = editedTextOrNone(values.details);
    updated.ownerType = values.ownerType;
    updated.ownerName = editedTextOrNone(values.ownerName);
    updated.ownerCompany = editedTextOrNone(values.ownerCompany);
    updated.raisedBy = editedTextOrNone(values.raisedBy);
    updated.raisedAt = values.raisedAt;
    updated.dueAt = survey ? std::nullopt : values.dueAt;
    if (survey || values.status != u"Closed") {
        updated.closedAt = std::nullopt;
    } else {
        updated.closedAt = values.closedAt ? values.closedAt : std::optional<DateTime>(editedLocalTime(now));
    }
    updated.status = survey ? QStringLiteral("Closed") : values.status;
    updated.priority = survey ? QStringLiteral("Green") : values.priority;
    updated.riskAllocation = survey ? QStringLiteral("Record only") : values.risk;
    updated.linkedProgrammeTaskId = survey ? std::nullopt : services.backendTaskId(values.programmeTaskId);
    updated.linkedProgrammeActivity = editedTextOrNone(values.programme);
    updated.linkedCommercialReference = survey ? values.siteSurveyDrawingId : editedTextOrNone(values.commercial);
    updated.delayDaysClaimed = editedDayCount(values.claimed);
    updated.delayDaysAgreed = editedDayCount(values.agreed);
    updated.costImpact = editedCostNumber(values.cost);
    updated.requiresClientResponse = !survey && !rfiDecision && values.clientResponse;
    updated.evidenceNote = editedTextOrNone(values.evidence);
    updated.photoUrls = photos;
    if (survey) {
        updated.clientStatus = QStringLiteral("Not required");
    } else if (rfiDecision) {
        updated.clientStatus = values.status;
    } else if (responseAdded) {
        updated.clientStatus = QStringLiteral("Response provided");
    }
    updated.clientJournal = journal;
    if (survey) {
        updated.tags = surveyTags(record.tags);
    }
    updated.updatedAt = editedLocalTime(now);
    updated.baseUpdatedAt = record.baseUpdatedAt ? record.baseUpdatedAt : std::optional<DateTime>(record.updatedAt);
    return updated;
}

} // namespace corvane::actions
