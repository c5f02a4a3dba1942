#pragma once

// The review queue: the potential delay signals not yet dismissed or taken into the log, the first
// eight as cards, each offering "Add as potential event" and dismissal.

#include "features/delay_logs/domain/potential_delay_signal.h"

#include <QList>
#include <QFrame>
#include <QWidget>

#include <functional>

namespace corvane::delay_logs {

struct DelaySignalsPanelInputs {
    QList<PotentialDelaySignal> signalsToShow;
    bool showProgrammeChanges = true;
    int programmeMovementSignalCount = 0;
    std::function<void(const PotentialDelaySignal&)> onAdd;
    std::function<void(const PotentialDelaySignal&)> onDismiss;
    std::function<void()> onToggleProgrammeChanges;
};

class PotentialDelaySignalsPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxCards = 8;

    explicit PotentialDelaySignalsPanel(DelaySignalsPanelInputs inputs, QWidget* parent = nullptr);
};

class PotentialDelaySignalCard : public QFrame {
    Q_OBJECT

public:
    PotentialDelaySignalCard(PotentialDelaySignal signal, std::function<void(const PotentialDelaySignal&)> onAdd,
                             std::function<void(const PotentialDelaySignal&)> onDismiss, QWidget* parent = nullptr);

    const PotentialDelaySignal& delaySignal() const { return m_signal; }
    QColor accent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PotentialDelaySignal m_signal;
};

} // namespace corvane::delay_logs
