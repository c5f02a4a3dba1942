// The editors both views of the labour model page open: the week editor and adding a labour type.
#include "features/labour/presentation/labour_model_controller.h"

#include "features/labour/domain/labour_forecast.h"
#include "features/labour/domain/labour_ids.h"
#include "features/labour/domain/labour_page_weeks.h"
#include "features/labour/presentation/labour_dialogs.h"

#include <algorithm>

namespace corvane::labour {

namespace {

// Returns a copy, not a reference, so a caller can hold it across a co_await while the model's own
// list changes. Edits made to the copy never reach the model.
std::optional<LabourRolePlan> roleWithId(const std::optional<ProjectLabourModel>& model, const QString& roleId) {
    if (!model) {
        return std::nullopt;
    }
    const auto found = std::find_if(model->roles.cbegin(), model->roles.cend(),
                                    [&](const LabourRolePlan& role) { return role.id == roleId; });
    return found == model->roles.cend() ? std::nullopt : std::optional<LabourRolePlan>(*found);
}

// Both figures must be above zero: 8 hours at a rate of 0 counts as having no rates.
bool hasRates(const LabourRoleCosting& costing) {
    return costing.hoursPerDay > 0 && costing.hourlyRate > 0;
}

} // namespace

// The parameters are taken by value because the coroutine is suspended while a dialog is open,
// when a caller's references could already be gone.
QCoro::Task<void> LabourModelController::editWeek(QString roleId, QDate weekStart,
                                                  std::optional<LabourExtensionProposal> proposal) {
    std::optional<LabourRolePlan> role = roleWithId(m_model, roleId);
    if (!m_open || !role) {
        co_return;
    }
    // The controller can be deleted while a dialog is open, so after a wait this pointer is tested
    // before a member is read.
    QPointer<LabourModelController> alive(this);
    // Read once, so the rates, the plan and the write concern the same statement even if another
    // is shown meanwhile.
    const QString statementId = shownStatementId();
    const bool overrun = m_commercial && isLabourExtensionWeek(*m_model, statementId, weekStart);
    // An overrun week is not edited until its role has rates for this statement, so the rates
    // dialog comes first.
    if (overrun && !hasRates(role->costing(statementId))) {
        if (m_options.editRates) {
            // The local copy keeps the callable alive while it is awaited, even if the controller
            // and its options go away.
            const auto editRates = m_options.editRates;
            co_await editRates(roleId, statementId);
        } else {
            co_await editCommercialRates(roleId, statementId);
        }
        if (!alive || !m_open) {
            co_return;
        }
        // The earlier copy predates the rates dialog, so the role is fetched again. If the rates
        // are still not above zero, the week editor does not open.
        role = roleWithId(m_model, roleId);
        if (!role || !hasRates(role->costing(statementId))) {
            co_return;
        }
    }
    // A proposal's week wins over stored figures; without one, the commercial view starts from the
    // statement's forecast and the other view from the operational week.
    const LabourWeekPlan plan = proposal ? proposal->week
                                : m_commercial ? role->forecastWeek(statementId, weekStart)
                                               : role->week(weekStart);
    const LabourWeekEdit start = startingLabourWeekEdit(plan, m_calendar, weekStart);
    const QString title = labourWeekTitle(role->name, weekStart, overrun);
    const std::optional<LabourWeekEdit> answer = co_await askLabourWeek(m_options.window, title, overrun, start);
    if (!alive || !m_open || !answer || !m_model) {
        co_return;
    }
    const LabourWeekTarget target{statementId, m_commercial, overrun, proposal};
    // Writes by id into the live model, since the role held here is only a copy.
    applyLabourWeekEdit(*m_model, roleId, weekStart, *answer, target);
    changed();
}

QCoro::Task<void> LabourModelController::addRole() {
    if (!m_open || !m_model) {
        co_return;
    }
    QPointer<LabourModelController> alive(this);
    const QString title = QStringLiteral("Add labour type");
    const std::optional<QString> name = co_await askLabourTypeName(m_options.window, title, QString(), false);
    // An empty name ends the same way as a cancelled dialog: nothing is added.
    if (!alive || !m_open || !name || name->isEmpty() || !m_model) {
        co_return;
    }
    LabourRolePlan role(newLabourRoleId(), *name);
    if (!m_commercial) {
        // Statements already planned keep an empty plan for the new type rather than a copy of its
        // operational weeks once they are prepared.
        for (const LabourRolePlan& other : m_model->roles) {
            for (const auto& [statementId, weeks] : other.commercialWeeks) {
                // An entry that is already there is left alone, so three types planned for the
                // same statement still give the new type one empty plan.
                role.commercialWeeks.try_emplace(statementId);
            }
        }
    }
    m_model->roles.push_back(std::move(role));
    if (m_commercial) {
        // Runs after the push, so the model it receives already holds the new type.
        ensureCommercialLabourPlan(*m_model, shownStatementId());
    }
    changed();
}

QCoro::Task<void> LabourModelController::editCommercialRates(QString roleId, QString statementId) {
    const std::optional<LabourRolePlan> role = roleWithId(m_model, roleId);
    if (!m_open || !role) {
        co_return;
    }
    QPointer<LabourModelController> alive(this);
    const LabourRoleCosting opened = role->costing(statementId);
    const std::optional<LabourRoleCosting> costing = co_await askLabourRates(m_options.window, role->name, opened);
    if (!alive || !m_open || !costing || !m_model) {
        co_return;
    }
    // The role is looked up again in the live model; if it was removed while the dialog was open,
    // nothing is stored and no change is announced.
    for (LabourRolePlan& each : m_model->roles) {
        if (each.id == roleId) {
            each.costings[statementId] = *costing;
            changed();
            co_return;
        }
    }
}

} // namespace corvane::labour
