/*
 * Reads a commercial statement's JSON into two kinds of adjudication evidence: variations with
 * their supporting material, and the log of commercial issues sent to the client. Both readers
 * start from the same parsing step and give an empty list when the statement is unusable. The
 * issue log first indexes the statement's current lines by id, then joins each logged item to its
 * line, so a summary sets what was captured at issue beside the present responses. The small text,
 * number and date readers absorb missing or mistyped values, so the code above them rarely has to
 * check types.
 */
#include "features/reports/domain/commercial_evidence.h"

#include "features/reports/domain/evidence_text_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::reports {

namespace {

// The statement object, or none for missing, blank, invalid or non-object text.
std::optional<Json> statementObject(const std::optional<QString>& statementJson) {
    if (!statementJson || statementJson->trimmed().isEmpty()) {
        return std::nullopt;
    }
    // A failed parse comes back as a discarded value instead of an exception, so it has to be
    // tested before the value is used.
    Json parsed = json::tryParse(statementJson->toUtf8());
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// `primary` unless it is absent (null), then `secondary`.
const Json& firstPresent(const Json& map, std::string_view primary, std::string_view secondary) {
    // Only null moves on to `secondary`. A blank string under `primary` still wins, and the
    // caller's own fallback then applies.
    const Json& value = json::member(map, primary);
    return value.is_null() ? json::member(map, secondary) : value;
}

QString dateTimeText(const std::optional<DateTime>& value) { return adjudicationDateTime(value); }

// Gives one or two lines, or "-" when there is neither comment nor date, so the result is never
// empty.
QString contractorBlock(const QString& comment, const std::optional<DateTime>& loggedAt) {
    QStringList lines;
    if (!comment.isEmpty()) {
        lines.append(QStringLiteral("Contractor comment: ") + comment);
    }
    if (loggedAt) {
        lines.append(QStringLiteral("Logged: ") + dateTimeText(loggedAt));
    }
    return lines.isEmpty() ? QStringLiteral("-") : lines.join(QLatin1Char('\n'));
}

QString itemHeading(const AdjudicationCommercialIssueItem& item) {
    return (item.section + QLatin1Char(' ') + item.item).trimmed();
}

// Trims the parts and drops the blank ones, which lets callers pass an empty string for a line
// that does not apply: {"A1", "", " Paid "} gives "A1" and "Paid" on two lines.
QString blockOf(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept.join(QLatin1Char('\n'));
}

// `block` is called once per item, in order, and a blank line separates the results. The three
// summaries of an entry differ only in the callable they pass.
template <typename BlockOf>
QString summaryOf(const QList<AdjudicationCommercialIssueItem>& items, BlockOf block) {
    if (items.isEmpty()) {
        return QStringLiteral("-");
    }
    QStringList blocks;
    for (const auto& item : items) {
        blocks.append(block(item));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

// Builds one logged item. Description, amounts and captured status come from the log, while the
// responses come from the current line if it still exists and from the log otherwise.
AdjudicationCommercialIssueItem issueItemFrom(const Json& map, const QMap<qint64, AdjudicationCommercialLiveLine>& lines) {
    AdjudicationCommercialIssueItem item;
    item.section = adjudicationCommercialText(json::member(map, "section"));
    item.item = adjudicationCommercialText(json::member(map, "item"));
    item.description = adjudicationCommercialText(json::member(map, "description"));
    item.omit = adjudicationCommercialText(json::member(map, "omit"));
    item.add = adjudicationCommercialText(json::member(map, "add"));
    const QString bq = adjudicationCommercialText(json::member(map, "bq_ref"));
    const QString request = blockOf({adjudicationCommercialText(json::member(map, "requested_by")),
                                     adjudicationCommercialText(json::member(map, "requested_date")),
                                     bq.isEmpty() ? QString() : QStringLiteral("B/Q ") + bq});
    // `blockOf` leaves out whichever of requester, date and B/Q reference is blank, so "-" appears
    // only when all three are.
    item.requestSummary = request.isEmpty() ? QStringLiteral("-") : request;
    item.capturedStatus = adjudicationCommercialText(json::member(map, "status"), QStringLiteral("Pending"));
    const auto itemRespondedAt = adjudicationCommercialDate(json::member(map, "client_responded_at"));
    // A missing or unreadable `line_id` reads as 0. The index never holds 0, so such an item takes
    // the branch that uses the logged values.
    const auto live = lines.constFind(adjudicationCommercialInt(json::member(map, "line_id")));
    if (live != lines.constEnd()) {
        item.contractorStatus = live->status;
        item.clientStatus = live->clientStatus;
        item.clientComment = live->clientComment;
        item.contractorComment = live->contractorSummary;
        // The live line's response date wins, and the logged one fills in only when the line has
        // none.
        item.clientRespondedAt = live->clientRespondedAt ? live->clientRespondedAt : itemRespondedAt;
    } else {
        // With no live line, the status captured at issue also serves as the contractor's status.
        // `clientComment` is not set here and stays empty.
        item.contractorStatus = item.capturedStatus;
        item.clientStatus = adjudicationCommercialText(json::member(map, "client_status"), QStringLiteral("Pending"));
        item.contractorComment = adjudicationCommercialText(json::member(map, "contractor_comment"));
        item.clientRespondedAt = itemRespondedAt;
    }
    return item;
}

} // namespace

QString AdjudicationCommercialIssueEntry::itemSummary() const {
    return summaryOf(items, [](const AdjudicationCommercialIssueItem& item) {
        // Labelled parts are never blank, because the label itself remains after trimming. Only
        // the heading, description and request can drop out of the block.
        return blockOf({itemHeading(item), item.description, item.requestSummary, QStringLiteral("Omit ") + item.omit,
                        QStringLiteral("Add ") + item.add, QStringLiteral("Captured status: ") + item.capturedStatus});
    });
}

QString AdjudicationCommercialIssueEntry::clientResponseSummary() const {
    return summaryOf(items, [](const AdjudicationCommercialIssueItem& item) {
        return blockOf({itemHeading(item), QStringLiteral("Client status: ") + item.clientStatus,
                        item.clientRespondedAt ? QStringLiteral("Responded: ") + dateTimeText(item.clientRespondedAt) : QString(),
                        item.clientComment.isEmpty() ? QString() : QStringLiteral("Client comment: ") + item.clientComment});
    });
}

QString AdjudicationCommercialIssueEntry::contractorResponseSummary() const {
    return summaryOf(items, [](const AdjudicationCommercialIssueItem& item) {
        return blockOf({itemHeading(item), QStringLiteral("Contractor status: ") + item.contractorStatus, item.contractorComment});
    });
}

// Blank text counts as missing here: both null and "  " give `fallback`.
QString adjudicationCommercialText(const Json& value, const QString& fallback) {
    const auto text = json::text(value);
    const QString trimmed = text ? text->trimmed() : QString();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// Reads an id from an integer, a float or a string, with 0 meaning no usable id. A float is cut
// towards zero, so 12.9 gives 12, but the string "12.9" is not a whole number and gives 0.
qint64 adjudicationCommercialInt(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The cast below is undefined for values outside the range of qint64, whose maximum is
        // about 9.22e18. The bound stays under that, and NaN and infinities are rejected with it.
        if (!std::isfinite(number) || std::fabs(number) >= 9.0e18) {
            return 0;
        }
        return static_cast<qint64>(std::trunc(number));
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 parsed = json::toQString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? parsed : 0;
    }
    return 0;
}

std::optional<DateTime> adjudicationCommercialDate(const Json& value) {
    // Numbers are not read as timestamps; only strings reach the parser.
    if (!value.is_string()) {
        return std::nullopt;
    }
    return DateTime::parse(json::toQString(value.get<std::string>()).trimmed());
}

QStringList adjudicationStringList(const Json& value) {
    QStringList out;
    if (!value.is_array()) {
        return out;
    }
    for (const Json& element : value) {
        // Elements without a text form become empty and are dropped along with the blank ones, so
        // the result can be shorter than the array.
        const QString text = json::text(element).value_or(QString()).trimmed();
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

// Gives one label per attachment object, such as a file name followed by its upload time in
// brackets. The brackets are left out when no time can be read.
QStringList adjudicationAttachmentLabels(const Json& value) {
    QStringList labels;
    if (!value.is_array()) {
        return labels;
    }
    for (const Json& attachment : value) {
        if (!attachment.is_object()) {
            continue;
        }
        const QString name = adjudicationCommercialText(firstPresent(attachment, "file_name", "name"),
                                                        QStringLiteral("Uploaded evidence"));
        const auto time = adjudicationCommercialDate(firstPresent(attachment, "uploaded_at", "created_at"));
        labels.append(time ? name + QStringLiteral(" (") + dateTimeText(time) + QLatin1Char(')') : name);
    }
    return labels;
}

// Keeps the first occurrence of each trimmed line and the order of the rest. The comparison is
// case-sensitive and covers the whole string, so a block of several lines counts as one.
QString adjudicationEvidenceList(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !kept.contains(trimmed)) {
            kept.append(trimmed);
        }
    }
    return kept.join(QLatin1Char('\n'));
}

QList<AdjudicationVariationEvidence> adjudicationVariationEvidenceFromJson(const std::optional<QString>& statementJson) {
    QList<AdjudicationVariationEvidence> records;
    const auto statement = statementObject(statementJson);
    if (!statement) {
        return records;
    }
    const Json& variations = json::member(*statement, "variations");
    if (!variations.is_array()) {
        return records;
    }
    // An exception anywhere in the loop discards the records already collected, so callers get the
    // complete list or an empty one.
    try {
        for (const Json& line : variations) {
            if (!line.is_object()) {
                continue;
            }
            AdjudicationVariationEvidence record;
            record.reference = adjudicationCommercialText(firstPresent(line, "bq_ref", "reference"));
            record.variation = adjudicationCommercialText(json::member(line, "description"));
            // The two lists are joined before duplicates are removed, so an attachment with the
            // same label in both appears once.
            record.breakdown = adjudicationEvidenceList(adjudicationAttachmentLabels(json::member(line, "breakdown_attachments")) +
                                                        adjudicationAttachmentLabels(json::member(line, "external_breakdown_attachments")));
            record.approval = adjudicationEvidenceList(adjudicationAttachmentLabels(json::member(line, "approval_evidence_attachments")));
            QStringList other;
            for (const QString& photo : adjudicationStringList(json::member(line, "photo_urls"))) {
                // A data URI carries the image itself, so it is replaced by a fixed phrase instead
                // of being printed. Several embedded photos on one line end up as a single entry,
                // because the identical phrases are merged below.
                other.append(photo.startsWith(QLatin1String("data:")) ? QStringLiteral("Embedded photo evidence")
                                                                      : QStringLiteral("Photo / evidence reference: ") + photo);
            }
            const Json& journal = json::member(line, "communication_journal");
            if (journal.is_array()) {
                for (const Json& entry : journal) {
                    if (!entry.is_object()) {
                        continue;
                    }
                    const QString comment = adjudicationCommercialText(json::member(entry, "comment"));
                    // A journal entry counts as evidence only through its comment; role and status
                    // alone do not add one.
                    if (comment.isEmpty()) {
                        continue;
                    }
                    other.append(blockOf({adjudicationCommercialText(json::member(entry, "role")),
                                          adjudicationCommercialText(json::member(entry, "status")), comment}));
                }
            }
            record.other = adjudicationEvidenceList(other);
            // A variation without evidence of any kind is left out, even when it has a reference
            // and a description.
            if (!record.breakdown.isEmpty() || !record.approval.isEmpty() || !record.other.isEmpty()) {
                records.append(record);
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    return records;
}

// Indexes the statement's current lines by id for the join with the issue log. The ids of both
// lists share one map, and inserting an existing id replaces its value, so on a clash the line
// read later, from "variations", is the one kept.
QMap<qint64, AdjudicationCommercialLiveLine> adjudicationCommercialLiveLines(const Json& statement) {
    QMap<qint64, AdjudicationCommercialLiveLine> lines;
    for (const char* key : {"provisional_sums", "variations"}) {
        const Json& list = json::member(statement, key);
        if (!list.is_array()) {
            continue;
        }
        for (const Json& line : list) {
            if (!line.is_object()) {
                continue;
            }
            const qint64 id = adjudicationCommercialInt(json::member(line, "id"));
            // 0 stands for a missing or unreadable id. Storing it would let logged items without a
            // `line_id` match an unrelated line.
            if (id == 0) {
                continue;
            }
            AdjudicationCommercialLiveLine live;
            live.status = adjudicationCommercialText(json::member(line, "status"), QStringLiteral("Pending"));
            live.clientStatus = adjudicationCommercialText(json::member(line, "client_status"), QStringLiteral("Pending"));
            live.clientRespondedAt = adjudicationCommercialDate(json::member(line, "client_responded_at"));
            live.clientComment = adjudicationCommercialText(json::member(line, "client_comment"));
            live.contractorSummary = adjudicationCommercialContractorSummary(line);
            lines.insert(id, live);
        }
    }
    return lines;
}

// Prefers the contractor's journal entries, oldest first, and falls back to the line's own comment
// and update time when the journal has none.
QString adjudicationCommercialContractorSummary(const Json& line) {
    const Json& journal = json::member(line, "communication_journal");
    if (journal.is_array()) {
        // The pointers refer to elements inside `line`, so sorting copies no JSON. They are valid
        // only while `line` is alive and unchanged.
        QList<const Json*> entries;
        for (const Json& entry : journal) {
            if (entry.is_object() &&
                adjudicationCommercialText(json::member(entry, "role")).toLower() == QLatin1String("contractor")) {
                entries.append(&entry);
            }
        }
        // Timestamps are compared as text, which matches time order when they share one sortable
        // format, such as ISO 8601 with the same offset. Entries without `created_at` compare as
        // empty and come first, and ties keep journal order.
        std::stable_sort(entries.begin(), entries.end(), [](const Json* a, const Json* b) {
            return json::text(json::member(*a, "created_at")).value_or(QString()) <
                   json::text(json::member(*b, "created_at")).value_or(QString());
        });
        if (!entries.isEmpty()) {
            QStringList blocks;
            for (const Json* entry : entries) {
                // An entry with neither comment nor date still contributes a "-" line.
                blocks.append(contractorBlock(adjudicationCommercialText(json::member(*entry, "comment")),
                                              adjudicationCommercialDate(json::member(*entry, "created_at"))));
            }
            return blocks.join(QLatin1Char('\n'));
        }
    }
    return contractorBlock(adjudicationCommercialText(json::member(line, "comments")),
                           adjudicationCommercialDate(json::member(line, "contractor_updated_at")));
}

QList<AdjudicationCommercialIssueEntry> adjudicationCommercialIssueLogFromJson(const std::optional<QString>& statementJson) {
    QList<AdjudicationCommercialIssueEntry> entries;
    const auto statement = statementObject(statementJson);
    if (!statement) {
        return entries;
    }
    try {
        // The index is built once, before the log is walked, and is shared by the items of every
        // entry.
        const auto lines = adjudicationCommercialLiveLines(*statement);
        const Json& log = json::member(*statement, "financial_issue_log");
        if (!log.is_array()) {
            return entries;
        }
        for (const Json& map : log) {
            if (!map.is_object()) {
                continue;
            }
            AdjudicationCommercialIssueEntry entry;
            entry.linkLabel = adjudicationCommercialText(json::member(map, "link_label"), QStringLiteral("Commercial review link"));
            entry.issuedAt = adjudicationCommercialDate(json::member(map, "issued_at"));
            entry.issuedBy = adjudicationCommercialText(json::member(map, "issued_by"), QStringLiteral("Contractor"));
            entry.issuedTo = adjudicationCommercialText(json::member(map, "issued_to"), QStringLiteral("Client"));
            // An entry without usable items is still listed, and its summaries then read "-".
            const Json& items = json::member(map, "items");
            if (items.is_array()) {
                for (const Json& item : items) {
                    if (item.is_object()) {
                        entry.items.append(issueItemFrom(item, lines));
                    }
                }
            }
            entries.append(entry);
        }
    } catch (const std::exception&) {
        // As with the variations, a failure part-way gives an empty log rather than a shortened
        // one.
        return {};
    }
    // This date is only a sort key that puts undated entries ahead of those issued after 1900.
    // Their `issuedAt` stays empty in the result.
    static const DateTime undated = DateTime::fromDate(QDate(1900, 1, 1));
    // The order is oldest issue first, and entries with equal dates, including the undated ones,
    // keep the order of the log.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.issuedAt.value_or(undated) < b.issuedAt.value_or(undated);
    });
    return entries;
}

} // namespace corvane::reports
