#pragma once

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_line_entries.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// What the cost table's cells show and keep, without widgets: the text buffers of the two amount
// cells, their refresh on a redraw, and the captions, colours and hover texts of the others.
namespace corvane::cvr {

namespace cvrcolour {
inline constexpr QRgb positiveText = 0xFF07843D;
inline constexpr QRgb positiveTint = 0xFFEAF9F0;
inline constexpr QRgb negativeText = 0xFFC62828;
inline constexpr QRgb negativeTint = 0xFFFFEBEE;
inline constexpr QRgb neutralText = 0xFF111827;
inline constexpr QRgb neutralFill = 0xFFF0F4F9;
inline constexpr QRgb slateBorder = 0xFFCBD5E1;
inline constexpr QRgb notTypedFill = 0xFFE2E8F0;
inline constexpr QRgb hint = 0xFF94A3B8;
inline constexpr QRgb detail = 0xFF475569;
inline constexpr QRgb paleFill = 0xFFFAFBFE;
inline constexpr QRgb blue = 0xFF075EA8;
inline constexpr QRgb blueBorder = 0xFF8FC5FF;
inline constexpr QRgb greenBorder = 0xFF80D5A3;
inline constexpr QRgb warningIcon = 0xFFDC2626;
inline constexpr QRgb warningBorder = 0xFFEF4444;
inline constexpr QRgb warningFill = 0xFFFFE8E8;
inline constexpr QRgb white = 0xFFFFFFFF;
} // namespace cvrcolour

// A typed amount: the whole text read as pence; unreadable text is 0.
CvrMoney cvrTypedAmount(const QString& text);
// Whether a typed amount reads: blank, or digits with thousands commas in threes, one point, a
// leading "£" or "-". "1.5m" does not, which cvrTypedAmount would take as 1.50: the table's
// amount cells hand on only text that reads.
bool cvrTypedAmountReads(const QString& text);
// What a cell whose text does not read says.
inline constexpr char16_t kCvrAmountRefusal[] = u"Enter the value in pounds, for example 1,845,000";
// "#,##0.00" in en_GB: "1,234.50", "-12.00".
QString cvrGroupedAmountText(CvrMoney amount);
// Two decimals, no grouping: "12.50", "-3.00".
QString cvrPlainAmountText(CvrMoney amount);

// The text of a money cell. It starts grouped, keeps whatever is typed, and takes the grouped form
// of a new amount on a redraw only while it has no focus and the amount differs from the last one
// drawn.
class MoneyCellBuffer {
public:
    explicit MoneyCellBuffer(CvrMoney amount);

    const QString& text() const { return m_text; }
    // The amount the text reads as, which the cell hands on.
    CvrMoney type(const QString& text);
    // True when the text was replaced.
    bool redraw(CvrMoney amount, bool focused);

private:
    QString m_text;
    CvrMoney m_drawnAmount;
};

struct AccrualCellLook {
    QString prefix;
    QColor text;
    QColor fill;
};

// An automatic amount shows its size (the sign moves to the prefix), a manual one itself.
QString accrualDisplayValue(CvrMoney amount, bool automatic);
AccrualCellLook accrualCellLook(CvrMoney amount, bool automatic);
// The restore control's hover text.
QString accrualRestoreHoverText(bool automatic, std::optional<CvrMoney> suggestion,
                                const std::optional<QString>& explanation);

// The accrual field's text: refreshed from every redraw except while a manual value is being typed.
class AccrualCellBuffer {
public:
    AccrualCellBuffer(CvrMoney amount, bool automatic);

    const QString& text() const { return m_text; }
    CvrMoney type(const QString& text);
    // True when the text was replaced (the caret then goes to its end).
    bool redraw(CvrMoney amount, bool automatic, bool focused);

private:
    QString m_text;
};

// "1 entry", "3 entries", "Add costs".
QString costHistoryCaption(int entries);

struct ChangeHistoryLook {
    QString icon;
    QColor iconColour;
    QColor border;
    int borderWidth = 1;
    QColor fill;
    QString caption;
    QColor captionColour;
    QString hoverText;
};

ChangeHistoryLook changeHistoryLook(int approvedEntries, int uncostedCount, CvrMoney uncostedTotal);

struct ClientVariationSummary {
    CvrMoney amount;
    int count = 0;
    QString caption;
};

// Linked sources plus manual entries.
ClientVariationSummary clientVariationSummary(const QList<CvrApprovedVariationSource>& sources,
                                              const QList<CvrClientVariationEntry>& entries);
// The sum of the sources' values in pence.
CvrMoney clientVariationSourcesTotal(const QList<CvrApprovedVariationSource>& sources);

inline const QString kClientIncomeHoverText = QStringLiteral(
    "Enter the baseline amount payable by the client for this package. Approved client variations are shown "
    "separately.");
inline const QString kCostHistoryHoverText = QStringLiteral("Add or view dated cost entries");
inline const QString kClientVariationHoverText =
    QStringLiteral("Open Financial Statement-linked and manually entered client variations.");

} // namespace corvane::cvr
