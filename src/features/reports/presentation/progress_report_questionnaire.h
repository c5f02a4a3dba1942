#pragma once

// The site app's progress report questionnaire: a modal sheet over a gathered pack that
// completes with the confirmed pack, or none when dismissed.
//
//     std::optional<ProgressReportPack> pack = co_await showMobileProgressReportQuestionnaire(window, gathered);

#include "features/reports/domain/progress_report_pack.h"
#include "features/reports/presentation/progress_report_questionnaire_state.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <qcoro/qcorotask.h>

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane::reports {

class ProgressReportQuestionnaireSheet final : public CorvaneModalSheet {
    Q_OBJECT
public:
    ProgressReportQuestionnaireSheet(QWidget* context, ProgressReportPack pack);

    ProgressReportQuestionnaireState& answers() { return m_answers; }
    const std::optional<ProgressReportPack>& confirmed() const { return m_confirmed; }
    QCoro::Task<void> pickDate(bool start);
    void confirm();

private:
    void showDates();

    ProgressReportQuestionnaireState m_answers;
    std::optional<ProgressReportPack> m_confirmed;
    QLineEdit* m_reference = nullptr;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    bool m_writingReference = false;
};

QCoro::Task<std::optional<ProgressReportPack>> showMobileProgressReportQuestionnaire(QWidget* context, ProgressReportPack pack);

} // namespace corvane::reports
