#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <Qt>

// The cost table's sizes. Rows have one fixed height so the frozen descriptions and the figure rows
// line up without measuring a row; all sections of a record share one money column width.
namespace corvane::cvr {

inline constexpr int kCvrHeaderHeight = 104;
inline constexpr int kCvrDescriptionColumnWidth = 312;
inline constexpr int kCvrNotesColumnWidth = 200;
// The notes column and the 10-pixel padding at each end of a row.
inline constexpr int kCvrRowExtraWidth = 220;
inline constexpr int kCvrSmallestMoneyColumnWidth = 180;
inline constexpr int kCvrFigureColumns = 13;

// The user's text scale held between 1 and 2.
double cvrTableTextScale(double textScale);
int cvrRowHeight(double textScale);

// The widest amount of any line of the record, negated, with every digit an "8", at 13 points in
// weight 800, + 64; never below 180.
int cvrMoneyColumnWidth(const CvrRecord& record, double textScale,
                        Qt::LayoutDirection direction = Qt::LeftToRight);

struct CvrTableWidths {
    // T: the figures area; W: each of the thirteen figure columns.
    int figures = 0;
    int column = 0;
};

// The figures stretch to the width available beside the description column, or scroll sideways
// when the columns need more.
CvrTableWidths cvrTableWidths(int available, int moneyColumnWidth);

} // namespace corvane::cvr
