#pragma once

// The formal submissions register: its title row, then its loading state, its empty state or one
// tile per event in document order.

#include "features/delay_logs/domain/delay_eot_state.h"

#include <QDate>
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane::delay_logs {

// What a tile's controls call; an empty handler shows its control disabled (a tap then does
// nothing).
struct DelayEventHandlers {
    std::function<void(const DelayEotEvent&, const QString&)> onStatusChanged;
    std::function<void(const DelayEotEvent&)> onEdit;
    std::function<void(const DelayEotEvent&)> onRecordPdf;
    std::function<void(const DelayEotEvent&)> onSourcePdfs;
    std::function<void(const DelayEotEvent&)> onDelete;
};

struct DelayRegisterInputs {
    QList<DelayEotEvent> events;
    std::optional<QString> selectedEventId;
    bool loading = false;
    QDate today;
    // Empty: the button shows disabled.
    std::function<void()> onExportCsv;
    std::function<void()> onLogSubmission;
    DelayEventHandlers tileHandlers;
};

// One event: reference chip, status pill and its buttons; title, affected activity and its pills.
class DelayEventTile : public QFrame {
    Q_OBJECT

public:
    DelayEventTile(DelayEotEvent event, bool selected, const QDate& today, DelayEventHandlers handlers, QWidget* parent = nullptr);

    const DelayEotEvent& event() const { return m_event; }
    bool isSelected() const { return m_selected; }

protected:
    // The accessor above would hide the event handler of the widget.
    using QFrame::event;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DelayEotEvent m_event;
    bool m_selected;
    std::function<void(const DelayEotEvent&)> m_onTap;
};

class DelayRegisterPanel : public QWidget {
    Q_OBJECT

public:
    explicit DelayRegisterPanel(DelayRegisterInputs inputs, QWidget* parent = nullptr);

    QList<DelayEventTile*> tiles() const;
};

} // namespace corvane::delay_logs
