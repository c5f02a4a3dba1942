#pragma once

// How the design register PDFs print one cell and one logical row: texts cleaned of characters
// the report fonts lack, long texts cut into pieces, and a row carried on over as many table rows
// as its longest cell needs. Pure values, so the rules are checked without laying out a page.

#include "core/pdf/pdf_table.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::design {

inline const QColor kRegisterPdfInk(0x17, 0x20, 0x33);

struct RegisterPdfCell {
    QString text;
    QColor color = kRegisterPdfInk;
    bool bold = false;
    double size = 8;
    QMarginsF padding{7, 5, 7, 5};

    friend bool operator==(const RegisterPdfCell&, const RegisterPdfCell&) = default;
};

struct RegisterPdfRow {
    QList<RegisterPdfCell> cells;
    std::optional<QColor> fill;
};

// Dashes U+2010 to U+2015 to "-", "→" to "->", "…" to "...".
QString registerPdfPrintable(const QString& text);

// Empty prints "-"; white text is bold, a given colour too.
RegisterPdfCell registerPdfCell(const QString& text, std::optional<QColor> color = std::nullopt,
                                bool white = false);

// Pieces of at most `limit` UTF-16 code units and twelve lines, cut after the last blank beyond
// half the piece, else inside the word; never between the halves of a surrogate pair. Joined
// they give the text back exactly; an empty text is one empty piece.
QStringList registerPdfCellPieces(const QString& text, int limit = 500);

// The first `limit` code units (one fewer where that would halve a pair).
QString registerPdfLeft(const QString& text, int limit);
// The text cut to `limit` + "..." when longer.
QString registerPdfShortened(const QString& text, int limit);

// One logical row as table rows: piece i of every cell in row i, ended columns "-", only
// `coloredColumn` in `color`, every row with `fill`.
QList<RegisterPdfRow> registerPdfContinuationRows(const QStringList& texts, std::optional<QColor> fill,
                                                  std::optional<QColor> color, int coloredColumn);

pdf::NodePtr registerPdfCellNode(const RegisterPdfCell& cell);
pdf::TableRow registerPdfTableRow(const RegisterPdfRow& row);

} // namespace corvane::design
