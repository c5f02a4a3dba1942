/*
 * Records where focus sits as a path of object names and positions, and walks the same path
 * through rebuilt widgets to give the focus back. No widget pointer is kept in the record, so it
 * outlives the widgets it was taken from. Both directions count same-named widgets with one
 * helper, and the positions agree only while the rebuilt part creates them in the same order.
 */
#include "shared/widgets/focus_place.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace corvane {

namespace {

// The widgets called `name` under `under`, in creation order.
QList<QWidget*> namedUnder(const QWidget* under, const QString& name) { return under->findChildren<QWidget*>(name); }

// The caret of the three Qt text editors, or -1 for other widgets, which putCaret takes as nothing
// to restore.
int caretOf(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->cursorPosition();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return plain->textCursor().position();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        return rich->textCursor().position();
    }
    return -1;
}

// Puts the caret back, held to the text's end where the rebuilt text is shorter. A document's
// characterCount includes its closing paragraph mark, so "abc" counts 4 and the last caret
// position is 3; QTextCursor refuses one beyond that.
void putCaret(QWidget* widget, int caret) {
    if (caret < 0) {
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setCursorPosition(caret);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(std::min(caret, plain->document()->characterCount() - 1));
        plain->setTextCursor(cursor);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        QTextCursor cursor = rich->textCursor();
        cursor.setPosition(std::min(caret, rich->document()->characterCount() - 1));
        rich->setTextCursor(cursor);
    }
}

} // namespace

// Climbs from the focused widget to the root, keeping the named widgets, then goes down again to
// count each one's position under the step before. The third "card" with one "title" in it gives
// the names card, title and the indexes 2, 0. Unnamed widgets in between are skipped, so they may
// change freely. Focus on the root itself gives an empty place.
FocusPlace focusPlaceIn(const QWidget* root) {
    FocusPlace place;
    if (!root) {
        return place;
    }
    QWidget* focused = root->window()->focusWidget();
    if (!focused || focused == root || !root->isAncestorOf(focused) || focused->objectName().isEmpty()) {
        return place;
    }
    QList<const QWidget*> named;
    for (const QWidget* up = focused; up && up != root; up = up->parentWidget()) {
        if (!up->objectName().isEmpty()) {
            named.prepend(up);
        }
    }
    const QWidget* under = root;
    for (const QWidget* step : std::as_const(named)) {
        place.names << step->objectName();
        place.indexes << int(namedUnder(under, step->objectName()).indexOf(const_cast<QWidget*>(step)));
        under = step;
    }
    place.caret = caretOf(focused);
    return place;
}

// Both failures return before any focus is moved. True can also mean that the focus is still to
// come, when the widget found is not visible yet.
bool restoreFocusPlace(QWidget* root, const FocusPlace& place) {
    if (!root || place.isEmpty()) {
        return false;
    }
    QWidget* under = root;
    for (qsizetype step = 0; step < place.names.size() && under; ++step) {
        const QList<QWidget*> candidates = namedUnder(under, place.names[step]);
        const int index = place.indexes.value(step, -1);
        under = index >= 0 && index < candidates.size() ? candidates[index] : nullptr;
    }
    // A layout for another width may wrap the parts in other named boxes: the one widget named
    // as the focused widget's nearest named box still leads to it.
    if (!under && place.names.size() >= 2) {
        // Only a single box of that name will do, as the steps that told several apart have
        // failed. The last index still holds, because it was counted under that box.
        const QList<QWidget*> boxes = namedUnder(root, place.names[place.names.size() - 2]);
        if (boxes.size() == 1) {
            const QList<QWidget*> candidates = namedUnder(boxes.front(), place.names.last());
            const int index = place.indexes.last();
            under = index >= 0 && index < candidates.size() ? candidates[index] : nullptr;
        }
    }
    if (!under) {
        return false;
    }
    if (under->focusPolicy() == Qt::NoFocus || !under->isEnabled()) {
        return false;
    }
    // Copied out because the delayed call below runs after this method has returned, when the
    // caller's place may be gone.
    const int caret = place.caret;
    // Focus given for this reason does not make a line edit select all its text, as a Tab would.
    under->setFocus(Qt::OtherFocusReason);
    putCaret(under, caret);
    if (!under->isVisible()) {
        // A widget just added to a shown layout is shown on a later turn of the event loop, and
        // Qt gives a hidden widget no focus: it asks again once shown.
        QPointer<QWidget> target(under);
        // With the widget as context, the call is dropped if the widget is destroyed first. One
        // that already has focus is left alone, so its caret does not jump.
        QTimer::singleShot(0, under, [target, caret] {
            if (target && target->isEnabled() && !target->hasFocus()) {
                target->setFocus(Qt::OtherFocusReason);
                putCaret(target, caret);
            }
        });
    }
    return true;
}

} // namespace corvane
