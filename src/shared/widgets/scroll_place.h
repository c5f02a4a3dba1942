#pragma once

#include <QString>

#include <functional>

class QScrollArea;
class QWidget;

namespace corvane {

// The dynamic property a row sets to the key of the record it shows ("recordKey"), so a list
// built again finds the same record's row, wherever it now stands.
inline constexpr char kRecordKeyProperty[] = "recordKey";

// Where a scrolled page stands, taken before its body is thrown away and built again: the
// offsets, and the record row the pointer is over (else the first row in view) with its top in
// the viewport. The rebuilt body puts that row back at the same height, so what sat under the
// pointer stays there even when rows came or went above it.
//
//     const ScrollPlace place = scrollPlaceOf(oldShell->scrollArea());
//     rebuild();
//     restoreScrollPlace(newShell->scrollArea(), place);
struct ScrollPlace {
    int horizontal = 0;
    int vertical = 0;
    QString anchorKey;
    int anchorTop = 0;

    bool isEmpty() const { return horizontal == 0 && vertical == 0 && anchorKey.isEmpty(); }
};

ScrollPlace scrollPlaceOf(const QScrollArea* area);

// Applies `place` now and again whenever the area's range changes while the new body lays
// itself out, until the user scrolls, clicks or types in it.
void restoreScrollPlace(QScrollArea* area, const ScrollPlace& place);

// The scroll area `widget` stands in, if any.
QScrollArea* enclosingScrollArea(QWidget* widget);

// True when a popup (a menu, a drop-down list) opened from under `owner` is showing: a rebuild
// now would close it. `again` then runs once, after the popup has closed.
bool deferWhilePopupOpen(QWidget* owner, std::function<void()> again);

} // namespace corvane
