#pragma once
// Moves the first of twelve weeks shown: previous, the range button (which asks for a week),
// next and "This week". The owning page says what each does.
#include <QDate>
#include <QWidget>

#include <functional>

class QPushButton;
class QToolButton;

namespace corvane::master_programme {

class WeekWindowControls : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> previous;
        std::function<void()> next;
        std::function<void()> thisWeek;
        std::function<void()> chooseWeek;
    };

    WeekWindowControls(QDate firstWeek, Actions actions, QWidget* parent = nullptr);

    void setFirstWeek(QDate firstWeek);
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    QPushButton* rangeButton() const { return m_range; }
    QPushButton* thisWeekButton() const { return m_thisWeek; }

private:
    Actions m_actions;
    QToolButton* m_previous;
    QPushButton* m_range;
    QToolButton* m_next;
    QPushButton* m_thisWeek;
};

// "06 Jan – 30 Mar 2025": the first week's Monday to the Sunday closing the twelfth week.
QString weekWindowLabel(const QDate& firstWeek);

} // namespace corvane::master_programme
