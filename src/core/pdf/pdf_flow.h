#pragma once

#include "core/pdf/pdf_node.h"

namespace corvane::pdf {

// A block never split across pages: it moves whole to the next page. Only a block taller than a
// whole page is cut, so that nothing is lost.
class KeepTogether final : public Node {
public:
    explicit KeepTogether(NodePtr child) : m_child(std::move(child)) {}
    double heightFor(const LayoutContext& context, double width) const override { return m_child->heightFor(context, width); }
    double intrinsicWidth(const LayoutContext& context) const override { return m_child->intrinsicWidth(context); }
    void paint(PaintContext& context, const QRectF& rect) const override { m_child->paint(context, rect); }
    Split forcedSplit(const LayoutContext& context, double width, double height) const override {
        return m_child->forcedSplit(context, width, height);
    }

private:
    NodePtr m_child;
};

// In a flowing section's body: starts a new page when less than `minimumRemaining` points are
// left on the current one (infinity: always). Takes no room itself.
class PageBreak final : public Node {
public:
    explicit PageBreak(double minimumRemaining) : m_minimumRemaining(minimumRemaining) {}
    double minimumRemaining() const { return m_minimumRemaining; }
    double heightFor(const LayoutContext&, double) const override { return 0; }
    double intrinsicWidth(const LayoutContext&) const override { return 0; }
    void paint(PaintContext&, const QRectF&) const override {}

private:
    double m_minimumRemaining;
};

NodePtr keepTogether(NodePtr child);
NodePtr pageBreak();
NodePtr breakIfLessThan(double minimumRemaining);

} // namespace corvane::pdf
