#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QPushButton;

namespace corvane::commercial {

struct CommercialLine;

// A line's description, with who asked for it (variations) and when; variations also get the
// button of their CVR allocations. The requested date is picked, never typed.
class DescriptionRequestCell : public QWidget {
    Q_OBJECT

public:
    struct Operations {
        std::function<void(const QString&)> descriptionChanged;
        std::function<void(const QString&)> requestedByChanged;
        std::function<void(const QString&)> requestedDatePicked;
        // None: the button is disabled.
        std::function<void()> openCvrAllocations;
    };

    DescriptionRequestCell(bool isVariation, Operations operations, QWidget* parent = nullptr);
    void setLine(const CommercialLine& line);

    QLineEdit* descriptionField() const { return m_description; }
    QLineEdit* requestedByField() const { return m_requestedBy; }
    QLineEdit* dateField() const { return m_date; }
    QPushButton* allocationButton() const { return m_allocations; }

    // Opens the picker on the field's date (today when it does not read), 2020 to 2045; a
    // picked date is written as "dd/MM/yy" and reported.
    QCoro::Task<void> pickRequestedDate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Operations m_operations;
    QLineEdit* m_description;
    QLineEdit* m_requestedBy = nullptr;
    QLineEdit* m_date;
    QPushButton* m_allocations = nullptr;
};

} // namespace corvane::commercial
