/*
 * Turns a stored record into the plain values an editor can change, and applies the rules for
 * changing its type or linked programme task. Conversion reads the record and the task list
 * without altering either, filling gaps from the survey meta or fixed defaults. Later choices
 * modify the same ActionEditValues in place, so an id and its display name, or a type and its
 * date, stay in step. Small helpers word labels by type, and one shared set of services supplies
 * the task id conversion and the plan crop.
 */
#include "features/actions/presentation/action_edit_state.h"

#include "core/text/number_text.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/rfi_evidence.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/media/snag_plan_inset.h"
#include "features/programme/data/programme_action_link_tasks.h"

namespace corvane::actions {

namespace {

// The match is exact, so a value differing only in case or surrounding spaces also becomes the
// fallback. The fallback itself is not checked against the choices.
QString editListedOr(const QString& value, const QStringList& choices, const QString& fallbackChoice) {
    return choices.contains(value) ? value : fallbackChoice;
}

// Names are compared exactly, and when two tasks share a name the first in list order wins.
std::optional<QString> editTaskIdNamed(const QList<programme::ProgrammeTask>& tasks, const std::optional<QString>& name) {
    if (!name) {
        return std::nullopt;
    }
    for (const programme::ProgrammeTask& task : tasks) {
        if (task.taskName == *name) {
            return task.id;
        }
    }
    return std::nullopt;
}

} // namespace

ActionEditValues actionEditValuesFor(const ProjectActionItem& item, const QList<programme::ProgrammeTask>& tasks) {
    const SiteSurveyMeta meta = siteSurveyMetaForAction(item);
    ActionEditValues values;
    values.title = item.title;
    values.details = item.details.value_or(QString());
    values.ownerName = item.ownerName.value_or(QString());
    values.ownerCompany = item.ownerCompany.value_or(QString());
    values.raisedBy = item.raisedBy.value_or(QString());
    values.programme = item.linkedProgrammeActivity.value_or(QString());
    values.commercial = item.linkedCommercialReference.value_or(QString());
    // The columns keep 0 for "none", so a field left empty opens empty again, not as 0.
    values.claimed = item.delayDaysClaimed == 0 ? QString() : QString::number(item.delayDaysClaimed);
    values.agreed = item.delayDaysAgreed == 0 ? QString() : QString::number(item.delayDaysAgreed);
    values.cost = item.costImpactValue() == 0 ? QString() : text::fixedDecimalText(item.costImpactValue(), 2);
    values.evidence = item.evidenceNote.value_or(QString());
    QStringList references;
    // Inline pictures and plain references are edited separately: an inline picture followed by
    // "a.jpg" and "b.jpg" gives one photoEvidence entry and the text "a.jpg", newline, "b.jpg".
    // Order is kept within each group but not between them.
    for (const QString& photo : item.photoUrls) {
        if (isInlineImage(photo)) {
            values.photoEvidence.append(photo);
        } else {
            references.append(photo);
        }
    }
    values.photos = references.join(QLatin1Char('\n'));
    values.dimensions = meta.dimensions.value_or(QString());
    values.siteSurveyReportTitle = meta.reportTitle.value_or(QStringLiteral("Site Survey"));

    values.category = editListedOr(item.category, actionEditTypes(), QStringLiteral("Action"));
    values.status = editListedOr(item.status, actionEditStatuses(), QStringLiteral("Open"));
    values.priority = normalisedRag(item.priority);
    values.ownerType = editListedOr(item.ownerType, actionEditOwnerTypes(), QStringLiteral("TBC / under review"));
    // Unlike the owner type above, an unlisted risk is kept as stored; only a blank one gets the
    // default.
    values.risk = item.riskAllocation.trimmed().isEmpty() ? QStringLiteral("TBC / under review") : item.riskAllocation;
    values.clientResponse = item.requiresClientResponse;

    values.raisedAt = item.raisedAt;
    values.dueAt = item.dueAt;
    values.closedAt = item.closedAt;
    for (const Json& entry : item.clientJournal) {
        if (journalEntryType(entry) == kRfiEvidenceType) {
            values.rfiEvidenceFiles.append(entry);
        }
    }
    // A non-empty stored id wins even when no task in the list has it. The name lookup serves
    // records that hold only the activity's name.
    values.programmeTaskId = item.linkedProgrammeTaskId && !item.linkedProgrammeTaskId->isEmpty()
                                 ? item.linkedProgrammeTaskId
                                 : editTaskIdNamed(tasks, item.linkedProgrammeActivity);
    // The commercial reference doubles as the survey drawing's id and takes precedence over the
    // one in the meta. The same text also fills values.commercial, whatever the record's type.
    values.siteSurveyDrawingId = optionalText(item.linkedCommercialReference);
    if (!values.siteSurveyDrawingId) {
        values.siteSurveyDrawingId = meta.drawingId;
    }
    values.siteSurveyLocation = meta.location;
    values.siteSurveySketch = meta.sketchImage;
    values.siteSurveyReportDate = meta.reportDate.value_or(item.raisedAt.date());
    return values;
}

void chooseProgrammeTask(ActionEditValues& values, const QList<programme::ProgrammeTask>& tasks, const QString& pickedId) {
    const QString id = pickedId.trimmed();
    values.programmeTaskId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    // Cleared before the search so the previous task's name cannot remain beside a new id. A blank
    // pick leaves both empty; an id missing from the list is kept with an empty name.
    values.programme.clear();
    for (const programme::ProgrammeTask& task : tasks) {
        if (values.programmeTaskId && task.id == *values.programmeTaskId) {
            values.programme = task.taskName;
            break;
        }
    }
}

// Weather needs a date, so it gets now only when none is set. An existing due date survives, and
// switching to another type later does not remove the one filled in here.
void chooseEditType(ActionEditValues& values, const QString& type, const DateTime& now) {
    values.category = type;
    if (type == u"Weather" && !values.dueAt) {
        values.dueAt = now;
    }
}

QString editDueLabel(const QString& type) { return type == u"Weather" ? QStringLiteral("Weather date") : QStringLiteral("Due"); }

QString editNoDueText(const QString& type) {
    return type == u"Weather" ? QStringLiteral("No weather date") : QStringLiteral("No date");
}

// Ignores case and outer spaces, so " Rfi " gives "RFI". Anything unmatched, including empty text,
// is called an action.
QString editRecordKind(const QString& type) {
    const QString kind = type.trimmed().toLower();
    if (kind == u"snag") {
        return QStringLiteral("snag");
    }
    if (kind == u"site survey") {
        return QStringLiteral("survey");
    }
    if (kind == u"rfi") {
        return QStringLiteral("RFI");
    }
    return QStringLiteral("action");
}

const ActionEditSaveServices& actionEditSaveServices() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The lambdas capture nothing.
    static const ActionEditSaveServices services{
        [](const std::optional<QString>& taskId) { return programme::programmeDatabaseTaskId(taskId); },
        [](const QString& picture, const QPointF& location) -> std::optional<SurveyPlanCrop> {
            // Each step can fail, and either failure answers none instead of a partial crop, so a
            // caller has to handle a survey without one.
            const std::optional<QByteArray> bytes = inlineImageBytes(picture);
            if (!bytes) {
                return std::nullopt;
            }
            const std::optional<SnagPlanInset> crop = snagPlanCrop(*bytes, location);
            if (!crop) {
                return std::nullopt;
            }
            return SurveyPlanCrop{crop->jpeg, crop->marker};
        },
    };
    return services;
}

} // namespace corvane::actions
