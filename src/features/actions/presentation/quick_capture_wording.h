#pragma once

#include "core/time/date_time.h"

#include <QString>
#include <QStringList>

// The words of the header bar's quick-capture form, which follow the open section and the chosen
// record type.
namespace corvane::actions {

struct QuickCaptureWording {
    QString fieldLabel;
    QString hint;
    QString buttonText;
    // The record type whose icon the add button carries; empty for the generic edit icon.
    QString iconCategory;
};

// By section label or category, the first matching row winning, so a type listed earlier beats
// the section (section "RFIs" with type "Site note" reads as a meeting note).
QuickCaptureWording quickCaptureWording(const QString& sectionLabel, const QString& category);

// The record types the form offers, in order.
const QStringList& quickCaptureTypes();
// The RAG ratings the form offers.
const QStringList& quickCaptureRags();

// "Weather date" for the Weather type, else "Due"; then a blank and the date as "dd/MM/yy".
QString quickDueLabel(const QString& category, const DateTime& due);

// The due date a newly chosen type starts with: now for Weather, else a week from now.
DateTime quickDueDateFor(const QString& category, const DateTime& now);

} // namespace corvane::actions
