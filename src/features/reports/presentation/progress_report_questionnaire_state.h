#pragma once

// The site app's progress report questionnaire over a gathered pack: its answers, the period, and
// the confirmed pack. Unlike the desktop sheet it redrafts no texts when the period changes.
//
//     ProgressReportQuestionnaireState answers(pack);
//     answers.pickDate(false, picked);
//     std::variant<ProgressReportPack, QString> confirmed = answers.confirm(now);

#include "features/reports/domain/progress_report_gathering.h"
#include "features/reports/domain/progress_report_pack.h"

#include <QString>

#include <variant>

namespace corvane::reports {

class ProgressReportQuestionnaireState {
public:
    explicit ProgressReportQuestionnaireState(ProgressReportPack pack);

    // The answers, in the desktop sheet's shape; `summary` is the executive summary field.
    ProgressReportSheetFields fields;
    QString summary;

    void markReportReferenceEdited() { m_referenceEdited = true; }
    bool referenceEdited() const { return m_referenceEdited; }
    void pickDate(bool start, const QDate& picked);
    // The pack with the answers, or the message to show when the period ends before it starts.
    std::variant<ProgressReportPack, QString> confirm(const DateTime& now) const;

private:
    ProgressReportPack m_pack;
    bool m_referenceEdited = false;
};

} // namespace corvane::reports
