#pragma once

#include "features/programme/domain/planner_dialog_values.h"
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/planner_panels/trade_style_dialogs.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace corvane {
class FlowLayout;
}

namespace corvane::programme {

class InlineTextController;
class InlineTextField;

// One trade of the key: its look, its name and a pencil; a click opens "Edit trade key item" and
// the dialog's answer is reported.
class TradeChip : public QPushButton {
    Q_OBJECT

public:
    TradeChip(const TradeStyle& trade, const std::optional<QString>& otherTradeName,
              QWidget* parent = nullptr);

    const TradeStyle& trade() const { return m_trade; }
    TradeEditDialog* dialog() const { return m_dialog; }

signals:
    void edited(const TradeEditResult& result);

private:
    TradeStyle m_trade;
    std::optional<QString> m_otherTradeName;
    QPointer<TradeEditDialog> m_dialog;
};

struct TradeSuitePanelInputs {
    QList<TradeStyle> tradeKey;
    quint32 newTradeColour = 0xFF6C63FF;
    BarPattern newTradePattern = BarPattern::solid;
};

// The trade key: a chip per trade, the "Add trade" line with the new trade's style, the note, and
// "Use company standard" and "Save trade key". It keeps no trade of its own.
class TradeSuitePanel : public QWidget {
    Q_OBJECT

public:
    // The controller of the new trade's name belongs to the planner page.
    explicit TradeSuitePanel(InlineTextController* newTradeName, QWidget* parent = nullptr);

    void setInputs(const TradeSuitePanelInputs& inputs);
    QList<TradeChip*> chips() const;

signals:
    void setNewTradeColourRequested(quint32 colour);
    void setNewTradePatternRequested(BarPattern pattern);
    void addTradeRequested();
    void updateTradeRequested(const TradeStyle& tradeBefore, const TradeEditResult& result);
    void chooseTradeKeySaveScopeRequested();
    void loadStandardTradeTemplateRequested();

private:
    QWidget* m_chips;
    FlowLayout* m_chipFlow;
    QVBoxLayout* m_styleHolder;
    QPointer<TradeStyleButton> m_styleButton;
};

} // namespace corvane::programme
