#pragma once

// The date pieces of the tender dialogs: the return date-and-time row with its 24-hour time field,
// and the button for a date that may stay unrecorded.

#include "core/time/date_time.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace corvane::preconstruction {

// "HH:mm" text for the hour and minute of `value`; a typed time that reads as none keeps the last
// valid one in force without a word. The calendar date of the value passes through unchanged. A
// valid entry is only announced: the owner gives it back through setValue.
class TenderReturnTimeField : public QWidget {
    Q_OBJECT

public:
    TenderReturnTimeField(const DateTime& value, const QString& timeLabel, QWidget* parent = nullptr);

    const DateTime& value() const { return m_value; }
    // A new value from outside: the text follows only when the hour or minute changed.
    void setValue(const DateTime& value);
    QLineEdit* edit() const { return m_edit; }

signals:
    void changed(const DateTime& value);

private:
    void updateTime(const QString& text);

    DateTime m_value;
    QLineEdit* m_edit;
};

// The return row: the date button ("<date label> · d MMM yyyy", a picked date keeping the hour and
// minute) beside the time field.
class TenderReturnDateTimeRow : public QWidget {
    Q_OBJECT

public:
    TenderReturnDateTimeRow(const DateTime& value, QDate firstDate, QDate lastDate, QWidget* parent = nullptr,
                            const QString& dateLabel = QStringLiteral("Return date"),
                            const QString& timeLabel = QStringLiteral("Tender return time *"));

    const DateTime& value() const { return m_value; }
    QPushButton* dateButton() const { return m_dateButton; }
    TenderReturnTimeField* timeField() const { return m_time; }

signals:
    void changed(const DateTime& value);

private:
    void setValue(const DateTime& value);
    void pickDate();

    DateTime m_value;
    QDate m_first;
    QDate m_last;
    QString m_dateLabel;
    QPushButton* m_dateButton;
    TenderReturnTimeField* m_time;
};

// "<label> · not recorded" or "<label> · d MMM yyyy"; a close button "Clear <label>" while a date is
// set. The picker runs from 1 January 2020 to 1 January ten years on and opens on the date or today.
class OptionalTenderDateButton : public QWidget {
    Q_OBJECT

public:
    OptionalTenderDateButton(const QString& label, std::optional<QDate> date, const QString& icon, const QString& name,
                             QWidget* parent = nullptr);

    const std::optional<QDate>& date() const { return m_date; }
    void setDate(std::optional<QDate> date);
    QPushButton* button() const { return m_button; }
    QToolButton* clearButton() const { return m_clear; }

signals:
    void changed(const std::optional<QDate>& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick();
    void fitText();

    QString m_label;
    QString m_icon;
    QString m_text;
    std::optional<QDate> m_date;
    QPushButton* m_button;
    QToolButton* m_clear;
};

} // namespace corvane::preconstruction
