#pragma once

#include "features/commercial/domain/commercial_statement_records.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace corvane::commercial {

// One application, valuation or invoice of the schedule ("valuation-row-" and the entry id):
// its description, date (picked from a calendar) and net value. A value the statement cannot read
// ("12k", "abc") stays where it was typed with the statement's word under it, and the entry keeps
// its last value until it reads: "12k" is never saved as 12.
class CurrentValuationEntryRow : public QWidget {
    Q_OBJECT

public:
    struct Operations {
        std::function<void(qint64, std::function<void(CommercialValuationEntry&)>)> update;
        std::function<void(qint64)> remove;
    };

    CurrentValuationEntryRow(qint64 entryId, Operations operations, QWidget* parent = nullptr);
    void setEntry(const CommercialValuationEntry& entry);

    QLineEdit* descriptionField() const { return m_description; }
    QPushButton* dateButton() const { return m_date; }
    QLineEdit* valueField() const { return m_value; }
    QLabel* valueRefusal() const { return m_valueRefusal; }
    QToolButton* removeButton() const { return m_remove; }

    // Opens the calendar on the entry's day-first date (now when it does not read), 2000 to the
    // end of ten years from now; a picked date is written as "dd/MM/yyyy".
    QCoro::Task<void> chooseDate();

private:
    void change(std::function<void(CommercialValuationEntry&)> apply);

    qint64 m_entryId;
    Operations m_operations;
    QString m_storedDate;
    QString m_lastValue;
    QString m_valueBeforeEdit; // the value when the edit began
    QLineEdit* m_description;
    QPushButton* m_date;
    QLineEdit* m_value;
    QLabel* m_valueRefusal;
    QToolButton* m_remove;
};

} // namespace corvane::commercial
