#pragma once

// The drawing vocabulary every part of the client progress report shares: its palette, titles,
// panels and the table whose long cells run on over further rows.

#include "core/pdf/pdf.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace corvane::reports::progress_pdf {

inline const QColor kInk{QStringLiteral("#111827")};
inline const QColor kNavy{QStringLiteral("#070B1F")};
inline const QColor kBorder{QStringLiteral("#D8DEEA")};
inline const QColor kMuted{QStringLiteral("#667085")};
inline const QColor kSoftBlue{QStringLiteral("#EEF4FF")};
inline const QColor kViolet{QStringLiteral("#6C63FF")};
inline const QColor kGreen{QStringLiteral("#22C55E")};
inline const QColor kRed{QStringLiteral("#EF4444")};
inline const QColor kBlue{QStringLiteral("#0EA5E9")};
inline const QColor kOrange{QStringLiteral("#F59E0B")};
inline const QColor kOddRow{QStringLiteral("#F8FAFC")};
inline const QColor kGreyRow{QStringLiteral("#E2E8F0")};
inline const QColor kRedRow{QStringLiteral("#FEE2E2")};
inline const QColor kNoteFill{QStringLiteral("#FFFBEB")};
inline const QColor kNoteOutline{QStringLiteral("#FDE68A")};
inline const QColor kLogoOutline{207, 216, 220};

pdf::TextStyle reportStyle(double size, const QColor& colour, bool bold = false);

pdf::NodePtr sectionTitle(const QString& title);
pdf::NodePtr smallHeading(const QString& text);
pdf::NodePtr tableCell(const QString& text, const QColor& colour, bool bold = false);

// One printed row of a table and the logical row it came from.
struct PhysicalRow {
    QStringList cells;
    int sourceIndex = 0;
};

// Every logical row as many printed rows as its longest cell has chunks.
std::vector<PhysicalRow> physicalRows(const QList<QStringList>& rows);
// Grey over red over odd and even, by the logical row's index.
QColor rowBackground(int sourceIndex, const QSet<int>& greyRowIndexes, const QSet<int>& redRowIndexes);

// A navy header repeated on every page, the rows with their backgrounds and a 0.4 pt grid.
// `weights` maps each column to its flexible width weight.
pdf::NodePtr reportTable(const std::map<int, double>& weights, const QStringList& headers, const QList<QStringList>& rows,
                         const QSet<int>& greyRowIndexes = {}, const QSet<int>& redRowIndexes = {});
// "Field" and "Value" at 1.0 and 2.2.
pdf::NodePtr keyValueTable(const QList<std::pair<QString, QString>>& rows);

pdf::NodePtr emptyPanel(const QString& title, const QString& message);
pdf::NodePtr notePanel(const QString& text);
// A blank text shows "No executive summary provided.".
pdf::NodePtr narrativePanel(const QString& text);

} // namespace corvane::reports::progress_pdf
