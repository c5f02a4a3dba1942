#pragma once

// "No working days": the programme's shutdown periods, edited on a copy, and the small "Reason
// for no working" question asked while one is added.

#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/presentation/programme_calendar_dialog.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace corvane::programme {

// Accepted ("Save calendar") the dialog holds the edited list in periods().
class NonWorkingPeriodsDialog : public ProgrammeCalendarDialog {
    Q_OBJECT

public:
    // `startOnSiteDate` is where the first-day picker opens.
    NonWorkingPeriodsDialog(QList<NonWorkingPeriod> periods, QDate startOnSiteDate, QWidget* parent = nullptr);

    const QList<NonWorkingPeriod>& periods() const { return m_periods; }
    // "Add no-working period": the first day, the final day and the reason, each asked in turn;
    // nothing is added when one is dismissed or the dialog closed meanwhile.
    QCoro::Task<void> addPeriod();

private:
    void showPeriods();

    QList<NonWorkingPeriod> m_periods;
    QDate m_startOnSiteDate;
    QVBoxLayout* m_list = nullptr;
    bool m_closed = false;
};

// "Reason for no working": "Add period" or Enter closes it with the trimmed reason, only when
// that is not blank; "Cancel" with none.
class ShutdownReasonDialog : public ProgrammeCalendarDialog {
    Q_OBJECT

public:
    explicit ShutdownReasonDialog(QWidget* parent = nullptr);

    QString reason() const;

private:
    void addWhenGiven();

    QLineEdit* m_field;
};

// The reason asked over `parent`; none when cancelled or the dialog went away.
QCoro::Task<std::optional<QString>> askShutdownReason(QWidget* parent);

} // namespace corvane::programme
