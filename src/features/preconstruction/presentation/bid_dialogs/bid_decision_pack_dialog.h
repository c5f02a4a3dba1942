#pragma once

// The dialog in which an estimator prepares the bid/no-bid decision pack of a tender for one named
// approver: every section opens prefilled from the tender; issuing checks that each section and the
// three declarations are complete, and closes with the trimmed pack. It stores and sends nothing.

#include "features/preconstruction/presentation/preconstruction_dialog.h"

#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/bid_decision_pack.h"

#include <QList>
#include <QSet>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace corvane::preconstruction {

class BidDecisionPackDialog : public PreconstructionDialog {
    Q_OBJECT

public:
    // `approverCandidates` is never empty; the first is the starting approver.
    BidDecisionPackDialog(QWidget* host, TenderRecord tender, QList<permissions::WorkspaceMember> approverCandidates,
                          QList<permissions::WorkspaceMember> ccCandidates);

    // The issued pack; none until issued.
    const std::optional<BidDecisionPack>& pack() const { return m_pack; }

    // The copy chips shown (their members' user ids, in order).
    QStringList ccChipUserIds() const;

private:
    struct Section {
        QWidget* box = nullptr;
        QPlainTextEdit* field = nullptr;
    };

    QWidget* buildHeader();
    QWidget* sectionTitle(const QString& number, const QString& title);
    Section addSection(const QString& name, const QString& label, const QString& hint, const QString& text);
    void chooseApprover(int index);
    void rebuildChips();
    void refreshDeclarationLine();
    void issue();

    TenderRecord m_tender;
    QList<permissions::WorkspaceMember> m_approvers;
    QList<permissions::WorkspaceMember> m_ccCandidates;
    permissions::WorkspaceMember m_approver;
    QSet<QString> m_ccUserIds;
    BidPackRecommendation m_recommendation = BidPackRecommendation::conditionalBid;
    std::optional<BidDecisionPack> m_pack;

    QComboBox* m_approverBox = nullptr;
    QLineEdit* m_preparedBy = nullptr;
    QWidget* m_preparedByBox = nullptr;
    QWidget* m_chips = nullptr;
    QButtonGroup* m_segments = nullptr;
    QList<Section> m_sections;
    QList<QCheckBox*> m_declarations;
    QLabel* m_declarationLine = nullptr;
};

// Opens the dialog over `host`; gives the issued pack, or none when cancelled or dismissed.
QCoro::Task<std::optional<BidDecisionPack>> requestBidDecisionPack(QWidget* host, TenderRecord tender,
                                                                   QList<permissions::WorkspaceMember> approverCandidates,
                                                                   QList<permissions::WorkspaceMember> ccCandidates);

} // namespace corvane::preconstruction
