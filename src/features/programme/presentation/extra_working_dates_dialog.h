#pragma once

// "Individual working dates": the weekend or bank-holiday dates that will be worked, edited on a
// copy.

#include "features/programme/domain/insertion_ordered_set.h"
#include "features/programme/presentation/programme_calendar_dialog.h"

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>

namespace corvane {
class FlowLayout;
}

class QLabel;

namespace corvane::programme {

// Accepted ("Save working dates") the dialog holds the edited dates in dates(), in the order
// they were added.
class ExtraWorkingDatesDialog : public ProgrammeCalendarDialog {
    Q_OBJECT

public:
    // `startOnSiteDate` is where the picker opens while no date is listed.
    ExtraWorkingDatesDialog(const QList<QDate>& dates, QDate startOnSiteDate, QWidget* parent = nullptr);

    const QList<QDate>& dates() const { return m_dates.values(); }
    // "Add working date": a picked date joins the list unless it is already there.
    QCoro::Task<void> addDate();

private:
    void showDates();

    InsertionOrderedSet<QDate> m_dates;
    QDate m_startOnSiteDate;
    QLabel* m_none = nullptr;
    QWidget* m_chips = nullptr;
    FlowLayout* m_chipLayout = nullptr;
    bool m_closed = false;
};

} // namespace corvane::programme
