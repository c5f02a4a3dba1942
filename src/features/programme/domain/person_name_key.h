#pragma once

#include <QString>

namespace corvane::programme {

// The one form in which the master programme, the resource plan and the team plan match a
// person's name: trimmed and ignoring case, so "Ann", " ann " and "ANN" are one person wherever
// names meet (weekly loads, site-manager cover, leave, allocations, the PDFs). Blank gives "".
inline QString personNameKey(const QString& name) {
    return name.trimmed().toLower();
}

inline bool samePersonName(const QString& a, const QString& b) {
    return personNameKey(a) == personNameKey(b);
}

} // namespace corvane::programme
