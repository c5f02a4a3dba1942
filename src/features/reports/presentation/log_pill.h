#pragma once

#include <QColor>
#include <QLabel>

namespace corvane::reports {

// A small rounded label: bold 12-point text in `colour` on a 12 % tint with a 45 % border.
class LogPill : public QLabel {
public:
    LogPill(const QString& text, const QColor& colour, QWidget* parent = nullptr);

    const QColor& colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace corvane::reports
