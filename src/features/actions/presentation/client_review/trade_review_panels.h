#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QWidget;

// The trade contractor's panels of a trade completion review: the filter bar over the cards and
// the completion photo panel in each card. They report through the callbacks they are given.
namespace corvane::actions {

// "Trade snagging" with the "Show snags for" drop-down: "All trades" ("__all_trades__"), then the
// given trades that are not blank, in the given order. One row with a 300 px drop-down from
// 720 px, else the texts above a full-width drop-down. Named "tradeSnagFilter".
class TradeSnagFilter : public QFrame {
    Q_OBJECT

public:
    TradeSnagFilter(const QStringList& trades, const QString& selected, std::function<void(const QString&)> onChange,
                    QWidget* parent = nullptr);
    QComboBox* dropDown() const { return m_dropDown; }
    bool isRow() const { return m_row.value_or(false); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QComboBox* m_dropDown = nullptr;
    QBoxLayout* m_layout = nullptr;
    QWidget* m_icon = nullptr;
    std::optional<bool> m_row;
};

// "Completion photos": "Take / add photos", then 112 × 86 thumbnails of the displayable entries,
// each with a close button that reports the position of its entry in `entries`. Named
// "tradeCompletionUploadPanel".
class TradeCompletionUploadPanel : public QFrame {
    Q_OBJECT

public:
    TradeCompletionUploadPanel(const QStringList& entries, std::function<void()> onAdd, std::function<void(qsizetype)> onRemove,
                               QWidget* parent = nullptr);
};

} // namespace corvane::actions
