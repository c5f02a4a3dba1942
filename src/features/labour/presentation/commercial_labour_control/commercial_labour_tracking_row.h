#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace corvane::labour {

inline const QList<int> kActualLabourColumns = {155, 210, 240, 230, 120, 130, 160, 150};
inline const QList<int> kForecastLabourColumns = {155, 210, 240, 120, 150, 130, 190, 200};
inline const QStringList kActualLabourHeadings = {
    QStringLiteral("WEEK COMMENCING"), QStringLiteral("TRADE"), QStringLiteral("OPERATIVE"), QStringLiteral("SUPPLY"),
    QStringLiteral("HOURS"),           QStringLiteral("RATE"),  QStringLiteral("ACTUAL COST"), QStringLiteral("ACTIONS")};
inline const QStringList kForecastLabourHeadings = {
    QStringLiteral("WEEK COMMENCING"), QStringLiteral("TRADE"),      QStringLiteral("FORECAST BASIS"),
    QStringLiteral("OPERATIVES"),      QStringLiteral("TOTAL HOURS"), QStringLiteral("RATE"),
    QStringLiteral("FORECAST COST"),   QStringLiteral("ACTIONS")};

// One row of the commercial labour tables: fixed-width cells, a dark band of white capitals for
// the header; in data rows the first four columns align left and the rest centre, the third and
// seventh are bold, and `trailing` takes the place of the last cell.
class CommercialTrackingRow : public QWidget {
    Q_OBJECT
public:
    CommercialTrackingRow(const QList<int>& widths, const QStringList& cells, bool header, QWidget* trailing = nullptr,
                          QWidget* parent = nullptr);
    QStringList texts() const { return m_texts; }

private:
    QStringList m_texts;
};

} // namespace corvane::labour
