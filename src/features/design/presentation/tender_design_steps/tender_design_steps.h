#pragma once

// The design part of a tender's pre-construction workflow: a heading by procurement route (unless
// hidden), the planning project's design records while they load or fail, and the one workflow row
// for the Design Management Register, which opens the register. Writes nothing itself. The
// workflow row, the design records, the register page and the planning project belong to the
// pre-construction and design subsystems, which fill the hooks; the block stands without them.

#include "core/state/async_value.h"
#include "features/design/domain/design_record.h"
#include "features/design/domain/procurement_route.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace corvane::design {

struct TenderDesignStepsInputs {
    QString tenderId;
    std::optional<QString> planningProjectId;
    ProcurementRoute route = ProcurementRoute::Unconfirmed;
    bool hideIntroduction = false;
    int firstRowNumber = 1;
};

// What the block's row carries to the tender's workflow row.
struct TenderDesignRow {
    QString tenderId;
    QString stepKey;
    int number = 1;
    QString title;
    QString description;
    QString icon;
    QString fallbackStatus;
    std::function<void()> onOpen;
};

struct TenderDesignStepsHooks {
    // The tender's workflow row (its stored step status, else the fallback, and its status button);
    // unset: a plain workflow row with the fallback status.
    std::function<QWidget*(const TenderDesignRow& row)> workflowRow;
    // Discards the planning project's design records source, so that it loads again.
    std::function<void(QString planningProjectId)> reloadDesignRecords;
    // The backend's planning project of the tender (made on the first call).
    std::function<QCoro::Task<QString>(QString tenderId)> ensurePlanningWorkspace;
    // Discards the project source of that id.
    std::function<void(QString projectId)> reloadProject;
    // Opens the Design Management Register of the planning project for the tender, until it closes.
    std::function<QCoro::Task<void>(QWidget* context, QString planningProjectId, QString tenderId)> openDesignRegister;
    // Discards the tender's procurement route source.
    std::function<void(QString tenderId)> reloadRoute;
};

class TenderDesignSteps : public QWidget {
    Q_OBJECT

public:
    TenderDesignSteps(TenderDesignStepsInputs inputs, TenderDesignStepsHooks hooks, QWidget* parent = nullptr);

    // The planning project's design records as the source now holds them; without a planning
    // project the block shows an empty, loaded list and needs none.
    void showRecords(const AsyncValue<QList<DesignRecord>>& records);

    QCoro::Task<void> openStep();

private:
    void redraw();

    TenderDesignStepsInputs m_inputs;
    TenderDesignStepsHooks m_hooks;
    AsyncValue<QList<DesignRecord>> m_records;
    // The list loaded before, kept through a reload or a failure.
    std::optional<QList<DesignRecord>> m_lastLoaded;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    bool m_opening = false;
};

} // namespace corvane::design
