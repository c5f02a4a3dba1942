#pragma once

#include <QDate>
#include <QPointer>
#include <qcoro/qcorotask.h>
#include <QWidget>


namespace corvane::programme {

// A planner date shown as "dd/MM/yy" in a 34 px box; a click opens the application's date picker
// ("Select programme date", five years back to eight years on, in the planner's light look) and
// a chosen day is reported. Disabled, it is flat, without its calendar mark, and ignores clicks.
class DateInput : public QWidget {
    Q_OBJECT

public:
    explicit DateInput(QWidget* parent = nullptr);

    void setDate(const QDate& date, bool enabled);
    const QDate& date() const { return m_date; }
    bool isInputEnabled() const { return m_enabled; }
    QString shownText() const;
    // While its picker is open.
    bool isAsking() const { return m_asking; }

signals:
    void dateChosen(const QDate& date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void openPicker();
    // Guards the input across the wait: a picker answering after its input went changes nothing.
    static QCoro::Task<void> ask(QPointer<DateInput> input, QDate initial);

    QDate m_date;
    bool m_enabled = true;
    bool m_asking = false;
};

} // namespace corvane::programme
