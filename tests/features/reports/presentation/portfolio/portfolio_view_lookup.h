#pragma once

// Reading the portfolio report as a user sees it: cards by their label, tables by their kind.
#include <QLabel>
#include <QString>
#include <QTableWidget>
#include <QWidget>

namespace corvane::testing {

// The whole text of a label the report may cut with an ellipsis.
inline QString portfolioText(const QLabel* label) {
    if (!label) return QStringLiteral("<missing>");
    const QVariant full = label->property("fullText");
    return full.isValid() ? full.toString() : label->text();
}

inline QWidget* portfolioCard(QWidget* root, const char* objectName, const char* property, const QString& label) {
    for (QWidget* card : root->findChildren<QWidget*>(QString::fromLatin1(objectName))) {
        if (card->property(property).toString() == label) return card;
    }
    return nullptr;
}

inline QString metricValue(QWidget* root, const char* label) {
    QWidget* card = portfolioCard(root, "metricCard", "metricLabel", QString::fromUtf8(label));
    return card ? portfolioText(card->findChild<QLabel*>(QStringLiteral("metricValue"))) : QStringLiteral("<no card>");
}

inline QTableWidget* reportTable(QWidget* root, const char* kind) {
    for (QTableWidget* table : root->findChildren<QTableWidget*>(QStringLiteral("portfolioReportTable"))) {
        if (table->property("reportTable").toString() == QLatin1String(kind)) return table;
    }
    return nullptr;
}

inline QString cell(QTableWidget* table, int row, int column) {
    auto* item = table ? table->item(row, column) : nullptr;
    return item ? item->text() : QStringLiteral("<no cell>");
}

} // namespace corvane::testing
