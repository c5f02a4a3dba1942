#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace corvane::dashboard {

// The project list's block when nothing is left to list: the icon in a tinted tile, the title,
// the message and, only when both a label and an action are given, a filled add button.
class DashboardEmptyState : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        // One glyph, drawn in the accent colour.
        QString icon;
        QString title;
        QString message;
        std::optional<QString> actionLabel;
        std::function<void()> onAction;
    };

    explicit DashboardEmptyState(Fields fields, QWidget* parent = nullptr);

    // None without both a label and an action.
    QPushButton* actionButton() const { return m_action; }

protected:
    bool event(QEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_message;
    QPushButton* m_action = nullptr;
};

} // namespace corvane::dashboard
