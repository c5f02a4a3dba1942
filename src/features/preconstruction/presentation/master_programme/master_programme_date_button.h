#pragma once
// The master programme dialogs' optional date: "<label> · d MMM yyyy" or "<label> · Not set",
// a clear button while a date is set, and the date picker from 2020 to 2100 on a press.

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QPushButton;
class QToolButton;

namespace corvane::preconstruction {

class ProgrammeDateButton : public QWidget {

public:
    ProgrammeDateButton(QString label, std::optional<QDate> value, QString icon, QWidget* parent = nullptr);

    std::optional<QDate> value() const { return m_value; }
    void setValue(std::optional<QDate> value);
    QString text() const;
    QPushButton* button() const { return m_button; }
    QToolButton* clearButton() const { return m_clear; }

    std::function<void(std::optional<QDate>)> onChange;

private:
    void redraw();
    QCoro::Task<void> pick();

    QString m_label;
    QString m_icon;
    std::optional<QDate> m_value;
    QPushButton* m_button = nullptr;
    QToolButton* m_clear = nullptr;
};

// The date picker over `context` from `first` to 2100, opening on `initial` held inside that
// span; none when dismissed.
QCoro::Task<std::optional<QDate>> pickProgrammeDate(QWidget* context, QDate first, QDate initial, QString help);

// The edit dialog's duration: a whole number held to 1..26, 4 when the text is not one.
int programmeDurationFromText(const QString& text);
// The event summary of a programme edit.
QString programmeEditSummary(const std::optional<QString>& estimator, const QDate& returnDate, int duration,
                             const std::optional<QDate>& start, const std::optional<QDate>& handover);

} // namespace corvane::preconstruction
