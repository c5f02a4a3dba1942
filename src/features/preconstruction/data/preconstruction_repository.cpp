#include "features/preconstruction/data/preconstruction_repository.h"

namespace corvane::preconstruction {
namespace {

// Stands in for the pre-construction service until it is built: every write fails before
// anything is sent, so a caller shows its failure and writes nothing.
class NotBuiltPreconstructionRepository final : public PreconstructionRepository {
public:
    QCoro::Task<Json> createManualLead(ManualLeadRequest) override {
        throw PreconstructionNotBuiltError();
        co_return Json();
    }
    // Without the tender records no project has a tender planned on it, so the planner's tender
    // date step has nothing to update.
    QCoro::Task<std::optional<QString>> findTenderIdForProject(QString) override { co_return std::nullopt; }
    QCoro::Task<Json> receiveTenderFromLead(TenderFromLeadRequest) override {
        throw PreconstructionNotBuiltError();
        co_return Json();
    }
    QCoro::Task<void> updateTender(QString, Json, std::optional<QString>, std::optional<QString>) override {
        throw PreconstructionNotBuiltError();
        co_return;
    }
    QCoro::Task<LeadActionJournalEntry> addLeadActionJournalEntry(LeadActionJournalRequest) override {
        throw PreconstructionNotBuiltError();
        co_return LeadActionJournalEntry();
    }
};

} // namespace

QString preconstructionNotBuiltText() {
    return QStringLiteral("Pre-construction records are not built yet in this version.");
}

PreconstructionNotBuiltError::PreconstructionNotBuiltError()
    : std::runtime_error(preconstructionNotBuiltText().toStdString()) {}

const Provider<std::shared_ptr<PreconstructionRepository>> preconstructionRepositoryProvider(
    [](Ref) -> std::shared_ptr<PreconstructionRepository> {
        return std::make_shared<NotBuiltPreconstructionRepository>();
    },
    {.keepAlive = true, .name = QStringLiteral("preconstructionRepositoryProvider")});

} // namespace corvane::preconstruction
