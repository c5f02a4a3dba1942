#pragma once

// The director's bid/no-bid response to a tender: its facts, the issued pack's summary, a checklist
// of questions (the company's template or the five defaults, changed only while the dialog is
// open) and response notes; closes with support for the bid or a no-bid objection. It stores
// nothing.

#include "features/preconstruction/presentation/preconstruction_dialog.h"

#include "features/preconstruction/domain/bid_decision_pack.h"

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

struct BidGateTemplateControl;

struct BidGateResponse {
    BidGateDecision decision = BidGateDecision::bid;
    QString notes;
};

class BidGateDialog : public PreconstructionDialog {
    Q_OBJECT

public:
    BidGateDialog(QWidget* host, ProviderContainer& container, TenderRecord tender);
    ~BidGateDialog() override;

    const std::optional<BidGateResponse>& response() const { return m_response; }
    const BidGateChecklist& checklist() const { return m_checklist; }
    QPushButton* supportButton() const { return m_support; }

    // Opens the question dialog for a new question (none) or an existing one and applies its
    // result while this dialog is still open.
    QCoro::Task<void> editQuestion(std::optional<QString> question);

private:
    void rebuildQuestions();
    void refreshSupport();
    void decide(BidGateDecision decision);
    QList<Json> templateEntries() const;

    TenderRecord m_tender;
    BidGateChecklist m_checklist;
    std::optional<BidGateResponse> m_response;
    std::unique_ptr<BidGateTemplateControl> m_templates;
    QWidget* m_questions = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_support = nullptr;
};

// The small dialog of one company question: "Add company question" or "Edit company question".
// Gives the trimmed text ("" for "Remove"), or none when cancelled.
class BidGateQuestionDialog : public PreconstructionDialog {
    Q_OBJECT

public:
    static constexpr int kQuestionLimit = 500;

    BidGateQuestionDialog(QWidget* host, const std::optional<QString>& question);

    const std::optional<QString>& result() const { return m_result; }
    QPlainTextEdit* field() const { return m_field; }

private:
    QPlainTextEdit* m_field;
    std::optional<QString> m_result;
};

QCoro::Task<std::optional<BidGateResponse>> requestBidGateResponse(QWidget* host, ProviderContainer& container,
                                                                   TenderRecord tender);

} // namespace corvane::preconstruction
