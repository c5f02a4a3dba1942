#pragma once

#include "core/pdf/pdf_node.h"

namespace corvane::pdf {

// How a row item or a table column takes its width: a fixed width, a share of what the fixed
// and intrinsic ones leave, or its content's own width.
struct Sizing {
    enum class Kind { Fixed, Flex, Intrinsic };
    Kind kind = Kind::Flex;
    double value = 1;

    static Sizing fixed(double width) { return {Kind::Fixed, width}; }
    static Sizing flex(double weight = 1) { return {Kind::Flex, weight}; }
    static Sizing intrinsic() { return {Kind::Intrinsic, 0}; }
};

// Shares `width` between items: fixed first, then intrinsic (shrunk in proportion when they do
// not fit), the remainder by flex weight.
std::vector<double> distributeWidths(const std::vector<Sizing>& sizing, const std::vector<double>& intrinsicWidths,
                                     double width);

enum class CrossAlignment { Start, Center, End, Stretch };

struct RowItem {
    NodePtr node;
    Sizing sizing = Sizing::flex();
};

// Items side by side; the row is as tall as its tallest item. Never split.
class Row final : public Node {
public:
    Row(std::vector<RowItem> items, double spacing = 0, CrossAlignment alignment = CrossAlignment::Start);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    std::vector<double> widths(const LayoutContext& context, double width) const;
    std::vector<RowItem> m_items;
    double m_spacing;
    CrossAlignment m_alignment;
};

// Items one below the other; splits between items, or inside the item that meets the page end
// when that item can split.
class Column final : public Node {
public:
    explicit Column(Nodes children, double spacing = 0);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;
    Split split(const LayoutContext& context, double width, double height) const override;
    Split forcedSplit(const LayoutContext& context, double width, double height) const override;

private:
    Split splitWith(const LayoutContext& context, double width, double height, bool forced) const;
    Nodes m_children;
    double m_spacing;
};

// Items at their own widths, left to right, starting a new run when the line is full.
class Wrap final : public Node {
public:
    explicit Wrap(Nodes children, double spacing = 0, double runSpacing = 0);
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override;
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    struct Placed {
        const Node* node;
        QRectF rect;
    };
    std::vector<Placed> place(const LayoutContext& context, double width, double* height) const;
    Nodes m_children;
    double m_spacing;
    double m_runSpacing;
};

// Empty space of a fixed height (and, inside rows, of a fixed width).
class Spacer final : public Node {
public:
    explicit Spacer(double height, double width = 0) : m_height(height), m_width(width) {}
    double heightFor(const LayoutContext&, double) const override { return m_height; }
    double intrinsicWidth(const LayoutContext&) const override { return m_width; }
    void paint(PaintContext&, const QRectF&) const override {}

private:
    double m_height;
    double m_width;
};

// Places a child at its intrinsic width inside the width given (left, centre or right).
class Align final : public Node {
public:
    Align(NodePtr child, Qt::Alignment alignment) : m_child(std::move(child)), m_alignment(alignment) {}
    double heightFor(const LayoutContext& context, double width) const override;
    double intrinsicWidth(const LayoutContext& context) const override { return m_child->intrinsicWidth(context); }
    void paint(PaintContext& context, const QRectF& rect) const override;

private:
    NodePtr m_child;
    Qt::Alignment m_alignment;
};

NodePtr row(std::vector<RowItem> items, double spacing = 0, CrossAlignment alignment = CrossAlignment::Start);
NodePtr column(Nodes children, double spacing = 0);
NodePtr wrap(Nodes children, double spacing = 0, double runSpacing = 0);
NodePtr spacer(double height, double width = 0);
NodePtr align(NodePtr child, Qt::Alignment alignment);

} // namespace corvane::pdf
