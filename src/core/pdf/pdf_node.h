#pragma once

#include "core/pdf/pdf_theme.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace corvane::pdf {

class Node;
using NodePtr = std::shared_ptr<const Node>;
using Nodes = std::vector<NodePtr>;

// The result of cutting a node at a page end: `head` fits into the height offered, `tail` is
// what goes on. No head: nothing of the node fits. No tail: all of it fitted.
struct Split {
    NodePtr head;
    NodePtr tail;
};

struct TextStyle {
    double size = 10;        // points
    bool bold = false;
    bool italic = false;     // drawn with the regular face slanted; the theme has no italic face
    QColor color = Qt::black;
    bool underline = false;
    double lineHeight = 1.0; // multiple of the font's natural line spacing

    TextStyle withSize(double s) const { auto r = *this; r.size = s; return r; }
    TextStyle withBold(bool b = true) const { auto r = *this; r.bold = b; return r; }
    TextStyle withColor(QColor c) const { auto r = *this; r.color = c; return r; }
};

// Fonts and metrics for laying out; one per document build.
class LayoutContext {
public:
    LayoutContext(const PdfTheme& theme, QPaintDevice* device);
    QFont font(const TextStyle& style) const;
    QPaintDevice* device() const { return m_device; }

private:
    const PdfTheme& m_theme;
    QPaintDevice* m_device;
    mutable std::map<std::tuple<int, bool, bool, bool>, QFont> m_fonts;
};

// A fillable field's place, recorded while painting and turned into a form widget afterwards.
struct FormFieldPlacement {
    enum class Kind { Text, Choice };
    Kind kind = Kind::Text;
    QString name;
    QString value;
    QStringList options;
    double fontSize = 10;
    bool multiline = false;
    int pageIndex = 0;
    QRectF rect; // points, from the page's top-left corner
};

class GlyphTextLog;

struct PaintContext {
    QPainter& painter;
    const LayoutContext& layout;
    int pageIndex = 0;
    std::vector<FormFieldPlacement>* fields = nullptr;
    GlyphTextLog* glyphText = nullptr; // text drawn into a document logs its glyphs here
};

// One element of a document. Nodes are immutable once built and may be shared; sizes are in
// points. A node fills the width it is given unless its own rules say otherwise.
class Node {
public:
    virtual ~Node() = default;
    virtual double heightFor(const LayoutContext& context, double width) const = 0;
    // The width the node would take with no limit (intrinsic table columns, wrapping runs).
    virtual double intrinsicWidth(const LayoutContext& context) const = 0;
    virtual void paint(PaintContext& context, const QRectF& rect) const = 0;
    // Cuts the node so its head fits into `height`. Nodes that never split return no head.
    virtual Split split(const LayoutContext& context, double width, double height) const;
    // The cut taken when the node does not fit on an empty page: split even a block that asks
    // to be kept whole, so nothing runs off the page.
    virtual Split forcedSplit(const LayoutContext& context, double width, double height) const;
};

} // namespace corvane::pdf
