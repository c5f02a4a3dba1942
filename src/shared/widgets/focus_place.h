#pragma once

#include <QStringList>

class QWidget;

namespace corvane {

// Where keyboard focus sits inside a part of a page that is about to be thrown away and built
// again: the object names from the outermost named widget down to the focused one (each with its
// place among widgets of that name), and the text caret. The rebuilt part, whose widgets carry
// the same names, takes the focus back with restoreFocusPlace.
//
//     const FocusPlace place = focusPlaceIn(m_content);
//     rebuild();
//     restoreFocusPlace(m_content, place);
struct FocusPlace {
    QStringList names;   // outermost first
    QList<int> indexes;  // which of the widgets of that name, counted under the step before
    int caret = -1;      // the caret in a text field, else -1

    bool isEmpty() const { return names.isEmpty(); }
};

// The focused widget under `root` (the window's focus widget, shown or not); empty when focus is
// elsewhere or the focused widget has no name.
FocusPlace focusPlaceIn(const QWidget* root);

// Focuses the widget `place` names under `root` (once shown, when it waits to be) and puts its
// caret back; false when the rebuilt part has no such widget, or it cannot take focus.
bool restoreFocusPlace(QWidget* root, const FocusPlace& place);

} // namespace corvane
