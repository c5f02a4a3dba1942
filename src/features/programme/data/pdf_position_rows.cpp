#include "features/programme/data/pdf_position_rows.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane::programme::pdf_import {
namespace {

double centreOf(const PdfTextFragment& fragment) {
    return (fragment.top + fragment.bottom) / 2;
}

// How far from a row's centre a fragment may sit and still belong to it: a little over half a
// line, never less than 2 points nor more than 6.
double toleranceFor(double height) {
    return std::clamp(height * 0.55, 2.0, 6.0);
}

} // namespace

QString reconstructRowsFromPositions(const PdfPageText& page) {
    QList<PdfTextFragment> fragments;
    for (const PdfTextFragment& fragment : page.fragments) {
        if (!fragment.text.trimmed().isEmpty()) {
            fragments.append(fragment);
        }
    }
    std::stable_sort(fragments.begin(), fragments.end(), [](const PdfTextFragment& a, const PdfTextFragment& b) {
        const double ca = centreOf(a);
        const double cb = centreOf(b);
        return ca != cb ? ca > cb : a.left < b.left;
    });

    QList<PositionedPdfRow> rows;
    for (const PdfTextFragment& fragment : std::as_const(fragments)) {
        const double centre = centreOf(fragment);
        const double height = fragment.top - fragment.bottom;
        const double tolerance = toleranceFor(height);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const PositionedPdfRow& row) {
            return std::abs(centre - row.centerY) <= std::max(tolerance, toleranceFor(row.height));
        });
        if (row == rows.end()) {
            rows.append(PositionedPdfRow{centre, height, {fragment}});
            continue;
        }
        row->fragments.append(fragment);
        // The midpoint, not a running mean: a line drifts towards its latest fragment.
        row->centerY = (row->centerY + centre) / 2;
        row->height = std::max(row->height, height);
    }

    std::stable_sort(rows.begin(), rows.end(),
                     [](const PositionedPdfRow& a, const PositionedPdfRow& b) { return a.centerY > b.centerY; });
    QStringList lines;
    for (PositionedPdfRow& row : rows) {
        std::stable_sort(row.fragments.begin(), row.fragments.end(),
                         [](const PdfTextFragment& a, const PdfTextFragment& b) { return a.left < b.left; });
        QStringList words;
        for (const PdfTextFragment& fragment : std::as_const(row.fragments)) {
            if (const QString text = fragment.text.trimmed(); !text.isEmpty()) {
                words.append(text);
            }
        }
        lines.append(words.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane::programme::pdf_import
