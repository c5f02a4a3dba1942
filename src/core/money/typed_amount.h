#pragma once

// How a field a person types a sum of money or a count of days into is read. Letters are never
// dropped to find a number: "1.8m GBP" would otherwise be saved as 1.80 and "two" as 0, with
// nothing on screen to say so. A field that does not read is refused where it stands and nothing
// is saved until it does.

#include "core/money/money.h"

#include <QString>

namespace corvane {

enum class TypedState { Blank, Reads, Refused };

enum class TypedSign { PositiveOnly, MayBeNegative };

struct TypedAmount {
    TypedState state = TypedState::Blank;
    Money value;
    // The amount as plain decimal text ("1845000", "-12.5"): "" unless it reads. A whole amount
    // is written without a point, so callers that keep whole and decimal values apart can.
    QString plain;
    bool whole = true;

    bool reads() const { return state == TypedState::Reads; }
    bool refused() const { return state == TypedState::Refused; }
};

// Digits with thousands commas in threes ("1,845,000") or none, one decimal point, an optional
// leading "£" and spaces around; a leading "-" only when `sign` allows it. Blank (spaces only)
// is Blank, anything else that does not fit is Refused.
TypedAmount readTypedAmount(const QString& typed, TypedSign sign = TypedSign::PositiveOnly);

struct TypedCount {
    TypedState state = TypedState::Blank;
    qint64 value = 0;

    bool reads() const { return state == TypedState::Reads; }
    bool refused() const { return state == TypedState::Refused; }
};

// A whole number of zero or more, digits only with spaces around ("5", " 12 "); "two", "1.5",
// "-3" and "5d" are Refused, spaces only is Blank. Counts above a million are Refused: no delay
// or period of that length is meant.
TypedCount readTypedCount(const QString& typed);

} // namespace corvane
