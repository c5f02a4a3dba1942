#pragma once

#include "features/labour/presentation/labour_rates_form.h"
#include "features/labour/presentation/labour_week_edit.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::labour {

// The answer of the labour type dialog that asks for the type to be deleted.
inline const QString kLabourTypeDeleteAnswer = QStringLiteral("__delete__");

// The week editor (520 px): the number of operatives, the seven day chips, the note and the
// summary; the edit on "Save week", none on "Cancel" or when the dialog goes.
QCoro::Task<std::optional<LabourWeekEdit>> askLabourWeek(QWidget* parent, QString title, bool overrun,
                                                         LabourWeekEdit start);
// The labour type dialog: the trimmed name on "Save" or Enter, kLabourTypeDeleteAnswer on
// "Delete" (offered only with `offerDelete`), none on "Cancel".
QCoro::Task<std::optional<QString>> askLabourTypeName(QWidget* parent, QString title, QString name, bool offerDelete);

// The budget rates dialog (440 px) of one role: the costing to store on "Save budget rates" (the
// dialog stays open with its error line until the figures are acceptable), none on "Cancel".
QCoro::Task<std::optional<LabourRoleCosting>> askLabourRates(QWidget* parent, QString roleName, LabourRoleCosting costing);
// "Cancel" answers false, the red "Confirm" true; closing the dialog otherwise answers false.
QCoro::Task<bool> confirmLabourRemoval(QWidget* parent, QString title, QString message);

} // namespace corvane::labour
