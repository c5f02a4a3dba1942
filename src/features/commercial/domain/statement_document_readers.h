#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/commercial/domain/statement_figures.h"

#include <QString>

#include <optional>
#include <vector>

// Readers over the raw statement document, as the statement summary and the variation figures
// read it without building the page's typed statement. None of them throws: a part of the
// wrong kind reads as empty or none. Their status rules differ from the page's on purpose: only
// the exact "Approved" and "Agreed" count as the client's approval here.
namespace corvane::commercial::document {

// Any value in text form ("12" for a number, JSON text for a list or map); none for null.
std::optional<QString> valueText(const Json& value);
// valueText trimmed; empty for null.
QString trimmedText(const Json& line, const char* key);

// The map members of a list; empty for anything else.
std::vector<Json> lines(const Json& value);
// A number as it is; otherwise its digits, points and minus signs read as one decimal, with no
// arithmetic; none for null, nothing readable, or an amount beyond Money's range.
std::optional<Money> optionalNumber(const Json& value);
// ISO-8601 date or date-time, or day/month/year whole numbers (a year below 100 is 2000 plus
// the year; days and months beyond their end run into the next ones) as a local date.
std::optional<DateTime> entryDate(const Json& value);

// Trimmed "Approved" or "Agreed" give "Approved"; "Disputed" and "Rejected" themselves;
// "Needs clarification" and "Breakdown requested" "Client review"; anything else "Pending".
QString statusFromClientResponse(const QString& text);
// The mapped client answer when there is one, else the trimmed "status", "Pending" without one.
QString commercialLineStatus(const Json& line);
// The status a client submission shows: trimmed "client_status" unmapped, else the trimmed
// "status", "Submitted" without one.
QString commercialClientStatus(const Json& line);
// Trimmed "client_signature", else trimmed "client_responder", else "Client".
QString responder(const Json& line);
// The line's effective status and its "omit" and "add" read as money.
LineFigures lineFigures(const Json& line);
std::vector<LineFigures> lineFigures(const std::vector<Json>& lines);

} // namespace corvane::commercial::document
