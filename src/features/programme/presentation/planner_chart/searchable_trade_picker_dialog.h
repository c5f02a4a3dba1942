#pragma once

#include "features/programme/domain/trade_style.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace corvane::programme {

// The picker's extra choice besides a trade.
enum class TradePickerAction { addNew };

// What the trade picker answered: a trade's name, "Add a new trade", or nothing (Cancel).
struct TradePickerAnswer {
    std::optional<QString> trade;
    std::optional<TradePickerAction> action;
};

// "Choose trade": the sorted trade key under a search field that has the focus when it opens;
// each keystroke narrows the list to the names holding the trimmed search in any case ("No
// matching trades" when none do). The current trade is marked lilac with a check. Clicking an
// entry answers its name.
class SearchableTradePickerDialog : public QDialog {
    Q_OBJECT

public:
    SearchableTradePickerDialog(QList<TradeStyle> sortedTrades, QString currentTrade, QWidget* parent = nullptr);

    const TradePickerAnswer& answer() const { return m_answer; }
    QLineEdit* search() const { return m_search; }
    QListWidget* list() const { return m_list; }
    // The names listed now, in order.
    QList<QString> listedNames() const;
    // The listed name marked as the current trade; none when no entry is.
    std::optional<QString> markedName() const;
    bool showsNoMatch() const;

private:
    void showMatches();

    QList<TradeStyle> m_trades;
    QString m_current;
    QLineEdit* m_search;
    QListWidget* m_list;
    QLabel* m_noMatch;
    TradePickerAnswer m_answer;
};

} // namespace corvane::programme
