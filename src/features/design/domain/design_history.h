#pragma once

// What one entry of a project's design revision history says: which of the record's and the
// project's design columns it changed, and how each stored value reads.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::design {

struct DesignHistoryField {
    QString column;
    QString label;
};

// The thirteen record columns, then the project's four design settings, in the order the history
// lists them. Other columns of a snapshot (ids, version, review stamp) are never listed.
const QList<DesignHistoryField>& designHistoryFields();
// The label of a listed column; the column itself for any other.
QString designHistoryFieldLabel(const QString& column);

// A stored value as the history shows it: "Not set" for none or blank text; stage, status and
// kind names by label; due dates as "5 Mar 2025"; the three routes by name; booleans "Yes"/"No";
// anything else (unknown names, unreadable dates) as stored.
QString historyValue(const QString& column, const Json& value);

// The listed columns an entry changed, in field-list order. An addition or deletion lists every
// column holding a value (spaces count); an update every column whose shown value differs.
// Snapshots that are no objects read as empty.
QStringList changedDesignFields(const Json& previous, const Json& current, bool additionOrDeletion);

} // namespace corvane::design
