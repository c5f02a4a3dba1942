#pragma once

#include "core/money/cvr_money.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QToolButton;

// One entry of a line's cost history or approved change history, as the history dialogs list them.
namespace corvane::cvr {

class CostHistoryRow : public QWidget {
    Q_OBJECT

public:
    // Without `deletable` the row has no delete button.
    CostHistoryRow(const std::optional<QDate>& date, const QString& supplier, const QString& reference,
                   const QString& notes, CvrMoney amount, bool deletable, QWidget* parent = nullptr);

    QToolButton* deleteButton() const { return m_delete; }

signals:
    void deleteRequested();

private:
    QToolButton* m_delete = nullptr;
};

class ApprovedChangeHistoryRow : public QWidget {
    Q_OBJECT

public:
    ApprovedChangeHistoryRow(const std::optional<QDate>& date, const QString& description, const QString& reference,
                             const QString& notes, CvrMoney amount, std::optional<CvrMoney> clientApprovedValue,
                             bool deletable, QWidget* parent = nullptr);

    QToolButton* deleteButton() const { return m_delete; }

signals:
    void deleteRequested();

private:
    QToolButton* m_delete = nullptr;
};

// The texts the two rows show.
QString cvrHistoryDateText(const std::optional<QDate>& date);
QString cvrApprovedChangeNotesText(std::optional<CvrMoney> clientApprovedValue, const QString& notes);

} // namespace corvane::cvr
