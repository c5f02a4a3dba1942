#pragma once

#include "features/programme/domain/trade_style.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace corvane::programme {

class SearchableTradePickerDialog;

// A trade as the trade cell shows it: a 10 px dot of its colour, then its name (one line, cut
// with an ellipsis).
class TradeDropdownLabel : public QWidget {
    Q_OBJECT

public:
    explicit TradeDropdownLabel(QWidget* parent = nullptr);

    void setTrade(const std::optional<TradeStyle>& trade);
    QString name() const { return m_trade ? m_trade->name : QString(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TradeStyle> m_trade;
};

// A row's trade: the entry of the sorted key named exactly as the row's trade, else the first,
// in a 34 px box. A click opens the searchable picker over the sorted key; a trade answered is
// reported, "Add a new trade" asks for the trade key.
class TradeSelect : public QAbstractButton {
    Q_OBJECT

public:
    explicit TradeSelect(QWidget* parent = nullptr);

    void setTrades(const QList<TradeStyle>& trades, const QString& rowTrade);
    QString shownTrade() const { return m_label->name(); }
    bool isAsking() const;
    SearchableTradePickerDialog* picker() const;

signals:
    void tradeChosen(const QString& trade);
    void addTradeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openPicker();

    QList<TradeStyle> m_sorted;
    QString m_rowTrade;
    TradeDropdownLabel* m_label;
    QPointer<SearchableTradePickerDialog> m_picker;
};

} // namespace corvane::programme
