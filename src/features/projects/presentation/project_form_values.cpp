/*
 * Turns the entries of a ProjectFormController into values to save, and separately into note text
 * for a lead. projectFormSaveValues is the main path: it picks the source of the contract figures,
 * parses the typed numbers, aligns the status with the date from projectFormDateTime, and embeds
 * the JSON from projectFormSetupDetails. The form is only read, and nothing is kept between calls.
 */
#include "features/projects/presentation/project_form_values.h"

#include "features/projects/domain/project_form_parsers.h"
#include "features/projects/domain/project_status.h"

#include <QDateTime>
#include <QStringList>

namespace corvane::projects {
namespace {

// A missing day becomes JSON null, not an empty string. The text carries no zone or offset: 5
// March 2026 gives "2026-03-05T00:00:00.000".
Json setupDateText(const std::optional<QDate>& day) {
    if (!day) {
        return nullptr;
    }
    return QDateTime(*day, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

} // namespace

std::optional<DateTime> projectFormDateTime(const ProjectFormController& form, ProjectFormDate which) {
    const std::optional<QDate> day = form.date(which);
    if (!day) {
        return std::nullopt;
    }
    return DateTime::fromDate(*day);
}

Json projectFormSetupDetails(const ProjectFormController& form) {
    static const ProjectFormField fields[] = {ProjectFormField::Sector, ProjectFormField::ProjectType,
                                              ProjectFormField::Region, ProjectFormField::NextAction,
                                              ProjectFormField::Notes};
    Json details = Json::object();
    for (const ProjectFormField field : fields) {
        // The field's label is its JSON key, so rewording a label stores the value under a
        // different key.
        details[ProjectFormController::label(field).toStdString()] = form.text(field).trimmed().toStdString();
    }
    details["tender_date"] = setupDateText(form.date(ProjectFormDate::Tender));
    details["follow_up_date"] = setupDateText(form.date(ProjectFormDate::FollowUp));
    details["last_contact_date"] = setupDateText(form.date(ProjectFormDate::LastContact));
    return details;
}

ProjectFormSaveValues projectFormSaveValues(const ProjectFormController& form) {
    ProjectFormSaveValues values;
    // Either value alone is enough to take the first branch, and the typed contract value is then
    // not read.
    const bool authorised = form.letterOfIntentValue() || form.purchaseOrderValue();
    if (authorised) {
        values.contractValue = addProjectNumbers(form.letterOfIntentValue(), form.purchaseOrderValue());
        values.originalTenderSum = form.authorisationBaseline();
    } else {
        values.contractValue = parseMoney(form.text(ProjectFormField::ContractValue));
        // Both figures come from the one entry here: a typed 250000 is the contract value and the
        // original tender sum alike.
        values.originalTenderSum = values.contractValue;
    }
    // When the parser returns nothing, the field stays an empty optional, which differs from a
    // retention of zero.
    if (const auto retention = parsePercentage(form.text(ProjectFormField::RetentionPercentage))) {
        values.retentionPercentage = *retention;
    }
    values.defectsLiabilityMonths = parsePositiveInt(form.text(ProjectFormField::DefectsLiabilityMonths));
    values.status = alignedToStartDate(form.status(), projectFormDateTime(form, ProjectFormDate::Start));
    values.purchaseOrderReference = form.orderReceivedStatus();
    values.contractSettings.projectSetupDetails = projectFormSetupDetails(form);
    values.contractSettings.inclementWeatherRainfallThresholdMm =
        parseRainfallThresholdOrNull(form.text(ProjectFormField::RainfallThreshold));
    values.contractSettings.windSafetyReviewThresholdMph =
        parseWindThresholdOrNull(form.text(ProjectFormField::WindThreshold));
    values.contractSettings.coldWeatherReviewThresholdC =
        parseColdThresholdOrNull(form.text(ProjectFormField::ColdThreshold));
    return values;
}

QString projectFormLeadNotes(const ProjectFormController& form) {
    QStringList lines;
    // Trimming before the test means an entry of spaces adds no line, so a prefix never stands
    // alone. " 1042 " as job number gives "Job Number: 1042".
    const auto addLine = [&lines](const QString& prefix, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            lines.append(prefix + value.trimmed());
        }
    };
    // Only the ends are trimmed, so line breaks inside the notes survive.
    addLine(QString(), form.text(ProjectFormField::Notes));
    addLine(QStringLiteral("Job Number: "), form.text(ProjectFormField::JobNumber));
    addLine(QStringLiteral("Client Address: "), form.text(ProjectFormField::ClientAddress));
    if (const auto handover = form.date(ProjectFormDate::Handover)) {
        lines.append(QStringLiteral("Proposed Handover: ") +
                     handover->toString(QStringLiteral("d MMM yyyy")));
    }
    addLine(QStringLiteral("Retention (%): "), form.text(ProjectFormField::RetentionPercentage));
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane::projects
