#pragma once

// The in-place refusal under a money or day field: the field's message shows while its text does
// not read, so a letter typed into a sum is seen where it was typed, not found later as a wrong
// figure.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace corvane {

// Days: digits only ("5"). WholeNumber: a whole amount with thousands commas ("1,200"); "3.5"
// and "-3" do not read.
enum class TypedFieldKind { Money, SignedMoney, Days, WholeNumber };

// Blank reads (a field left empty is no figure, not a refusal).
bool typedFieldReads(const QString& text, TypedFieldKind kind);

// A label named `<box name>Error` in `parent`, shown with `message` while the box's text does
// not read as `kind`; the caller lays it out under the box.
QLabel* watchTypedField(QLineEdit* box, TypedFieldKind kind, const QString& message, QWidget* parent);
// `box` with its message under it, in one widget that hands focus to the box.
QWidget* typedFieldWithMessage(QLineEdit* box, TypedFieldKind kind, const QString& message);

} // namespace corvane
