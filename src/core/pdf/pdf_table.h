#pragma once

#include "core/pdf/pdf_flex.h"

#include <QMarginsF>

#include <optional>

namespace corvane::pdf {

struct TableRow {
    Nodes cells;                 // one per column; missing cells stay empty
    std::optional<QColor> fill;  // overrides the table's alternate fill
    bool canSplit = false;       // may be cut between lines of its cells at a page end
    std::vector<std::optional<QColor>> cellFills; // per column, over the row's fill
};

struct TableStyle {
    QMarginsF cellPadding{4, 3, 4, 3};
    std::optional<QColor> border = QColor(0xCB, 0xD5, 0xE1);
    double borderWidth = 0.5;
    std::optional<QColor> headerFill = QColor(0xE2, 0xE8, 0xF0);
    std::optional<QColor> alternateFill; // every second body row
    bool repeatHeader = true;            // the header row heads every page the table reaches
};

// A table whose column widths are fixed, flexible shares or the widest cell's own width. It
// flows over pages between rows (or inside rows that may split), repeating its header row.
class Table final : public Node {
public:
    Table(std::vector<Sizing> columns, std::optional<TableRow> header, std::vector<TableRow> rows, TableStyle style = {});

    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;
    Split split(const LayoutContext& context, double width, double height) const override;
    Split forcedSplit(const LayoutContext& context, double width, double height) const override;

    std::vector<double> columnWidths(const LayoutContext& context, double width) const;

private:
    struct Shared;
    struct Piece {
        const TableRow* row = nullptr;           // a whole row of the table
        std::shared_ptr<const TableRow> partial; // or a part of a split row
        size_t index = 0;                        // the row's place in the table
    };
    struct Fragment;

    Table(std::shared_ptr<Shared> shared, std::shared_ptr<const Fragment> fragment);
    std::vector<Piece> pieces() const;
    double pieceHeight(const LayoutContext& context, const std::vector<double>& widths, const Piece& piece) const;
    double rowHeight(const LayoutContext& context, const std::vector<double>& widths, const TableRow& row) const;
    Split splitWith(const LayoutContext& context, double width, double height, bool forced) const;
    void paintRow(PaintContext& context, const std::vector<double>& widths, const TableRow& row, const QRectF& rect,
                  std::optional<QColor> fill) const;

    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<const Fragment> m_fragment; // none: the whole table
};

NodePtr table(std::vector<Sizing> columns, std::optional<TableRow> header, std::vector<TableRow> rows, TableStyle style = {});

} // namespace corvane::pdf
