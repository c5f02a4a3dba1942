#pragma once

#include <QWidget>

namespace corvane::programme {

class InlineTextField;

// A row's working-day duration as "5d" in an inline field that commits on Enter or on leaving.
// A committed text is read with parseDuration and a number reported; text that does not read
// reports nothing and stays as typed. A new duration or enabled state gives a fresh field (named
// "duration-<n>-<true|false>") showing the new value.
class DurationInput : public QWidget {
    Q_OBJECT

public:
    explicit DurationInput(QWidget* parent = nullptr);

    // `restart`: a fresh field even for the same value (the input now stands for another row).
    void setDuration(int days, int workingWeekDays, bool enabled, bool restart = false);
    InlineTextField* field() const { return m_field; }

signals:
    void durationEntered(int days);

private:
    InlineTextField* m_field = nullptr;
    int m_days = -1;
    bool m_enabled = true;
    int m_workingWeekDays = 5;
};

} // namespace corvane::programme
