#pragma once

#include "core/async/completion.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/presentation/cvr_transfer_dialogs.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace corvane::cvr {

// What a register row was asked to do.
struct CvrRegisterChoice {
    enum class Action { amend, remove };
    Action action = Action::amend;
    CvrTransferKind kind = CvrTransferKind::budget;
    QString entryId;
};

// "<description>" of the record's first line with the id, or "Removed row".
QString cvrTransferLineName(const CvrRecord& record, const QString& lineId);

// The register of a record's transfers and contra-charges ("cvrRegisterDialog"): client-value
// transfers, then cost-budget transfers, then contra-charges, each newest first. Rows
// ("cvrRegisterRow") hold "cvrRegisterRowTitle", "...Subtitle", "...Amount", "...Icon" (its colour
// in the property "kindColour") and the buttons "cvrRegisterAmend" and "cvrRegisterDelete"; the
// empty register shows "cvrRegisterEmpty". It is a snapshot until showRecord draws it again.
class CvrTransferRegister : public QDialog {
    Q_OBJECT

public:
    explicit CvrTransferRegister(QWidget* parent);

    void showRecord(const CvrRecord& record);
    // The next row button pressed, or none once the register has closed or gone.
    QCoro::Task<std::optional<CvrRegisterChoice>> nextChoice();

private:
    void choose(CvrRegisterChoice choice);

    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    // Shared with the closing handlers, which may run while the dialog is being destroyed.
    std::shared_ptr<Completion<std::optional<CvrRegisterChoice>>> m_next;
    std::shared_ptr<bool> m_closed;
};

} // namespace corvane::cvr
