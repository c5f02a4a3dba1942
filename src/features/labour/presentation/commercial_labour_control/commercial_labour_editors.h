#pragma once

// The editors of the commercial labour view: actual labour entries, forecast overrides and extra
// future labour, and removing either after a confirmation. Each dialog works on its own copies of
// the values; only its save changes the controller's model, followed by changed(). An answer that
// arrives after the page (the controller) has gone changes nothing.
#include "features/labour/domain/labour_forecast.h"
#include "features/labour/domain/labour_model.h"

#include <QComboBox>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace corvane::labour {

class LabourModelController;

// A number as typed in the entry and forecast dialogs: plain decimal text, blanks around it
// ignored; a thousands separator or any other character makes it unreadable.
std::optional<double> readPlainLabourNumber(const QString& text);
std::optional<int> readPlainLabourWholeNumber(const QString& text);

// The first role whose name has the same labour trade key as the text.
const LabourRolePlan* labourRoleForTrade(const ProjectLabourModel& model, const QString& trade);

// The options of the trade choice: the distinct role names plus the trimmed trade when it is not
// empty, in character-code order.
QStringList inHouseTradeOptions(const ProjectLabourModel& model, const QString& trade);

// The drop-down "In-house labour type": no free typing, starting on the trade (none when empty).
class InHouseTradeField : public QWidget {
    Q_OBJECT
public:
    InHouseTradeField(const ProjectLabourModel& model, const QString& trade, QWidget* parent = nullptr);
    QString trade() const;
    QComboBox* box() const { return m_box; }

private:
    QComboBox* m_box = nullptr;
};

// What the actual labour dialog saves, before a role is looked up.
struct ActualLabourForm {
    QDate week;
    QString trade;
    QString operativeName;
    QString hours;
    QString rate;
    bool agency = false;
    QString agencyName;
    QString notes;
};

// The entry to store, or none when the save check fails: trade and operative given, hours above
// 0, a rate of at least 0, and an agency name while the agency flag is on.
std::optional<LabourActualEntry> actualEntryFromForm(const ActualLabourForm& form, const ProjectLabourModel& model,
                                                     const QString& statementId, const LabourActualEntry* edited);

struct ForecastLabourForm {
    QDate week;
    QString trade;
    QString operatives;
    QString hoursEach;
    QString rate;
    bool agency = false;
    QString agencyName;
    QString notes;
};

// The override to store, or none when the save check fails. Never looks a role up: a new entry
// has no source role and an edited one keeps its line's.
std::optional<LabourForecastOverride> forecastOverrideFromForm(const ForecastLabourForm& form, const QString& statementId,
                                                               const LabourForecastLine* line,
                                                               const LabourForecastOverride* edited);

// Adds an actual labour entry, or edits the one with `entryId`.
QCoro::Task<void> editActualLabourEntry(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                        QString statementId, std::optional<QString> entryId,
                                        std::optional<QDate> initialWeek);
// Removes the entry after confirmation; its team plan key is kept out of later imports.
QCoro::Task<void> deleteActualLabourEntry(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                          QString entryId);
// Adds extra future labour, or edits the override behind `line`. `weeks` are the view's labour
// weeks, for the last date the week tile offers.
QCoro::Task<void> editForecastLabour(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                     QString statementId, std::vector<QDate> weeks,
                                     std::optional<LabourForecastLine> line);
// Removes the override behind the line after confirmation; nothing when it has gone.
QCoro::Task<void> deleteForecastLabour(QPointer<LabourModelController> controller, QPointer<QWidget> parent,
                                       LabourForecastLine line);

} // namespace corvane::labour
