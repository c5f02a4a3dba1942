#pragma once

#include <QPageLayout>
#include <QSizeF>

namespace corvane::pdf {

// A page size with its four margins, all in PDF points (1/72 inch).
struct PageFormat {
    double width = 0;
    double height = 0;
    double marginLeft = 0;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;

    static constexpr double kPointsPerCm = 72.0 / 2.54;

    // 21.0 cm x 29.7 cm with 2 cm margins: the default of every document.
    static PageFormat a4(double marginPoints = 2.0 * kPointsPerCm);
    static PageFormat a3(double marginPoints = 2.0 * kPointsPerCm);
    // 59.4 cm x 84.1 cm without margins: wall-sized prints lay out their own.
    static PageFormat a1();
    // 612 x 792 points with 72-point margins.
    static PageFormat letter();

    PageFormat landscape() const;  // long side across
    PageFormat portrait() const;   // long side down
    PageFormat withMargins(double left, double top, double right, double bottom) const;
    PageFormat withMargins(double all) const { return withMargins(all, all, all, all); }

    double contentWidth() const { return width - marginLeft - marginRight; }
    double contentHeight() const { return height - marginTop - marginBottom; }
    QSizeF size() const { return {width, height}; }

    QPageLayout toPageLayout() const;

    bool operator==(const PageFormat&) const = default;
};

} // namespace corvane::pdf
