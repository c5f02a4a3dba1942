/*
 * Holds the decisions behind the client review page, free of widgets: reading the payload, wording
 * and colouring answers, sorting evidence into photos and links, and writing answers back to the
 * lines. The reading helpers report bad input as an empty result instead of throwing, which lets
 * the page leave a part out. Answers reach a line in two steps, first as the client picks an
 * option and then for all lines together, when name, signature and time are stamped on.
 */
#include "features/commercial/presentation/client_review/client_review_rules.h"

#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_client_answers.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"

#include <algorithm>

namespace corvane::commercial {

// Accepts the statement either as a nested object or as a string that itself contains JSON. Any
// other kind of value, a string that decodes to something other than an object, and a failure
// while parsing all end in nullopt.
std::optional<CommercialStatement> statementFromReviewPayload(const Json& payload) {
    const Json& value = json::member(payload, "statement_json");
    try {
        if (value.is_string()) {
            const Json decoded = json::parse(QString::fromStdString(value.get<std::string>()));
            if (!decoded.is_object()) {
                return std::nullopt;
            }
            return CommercialStatement::fromJson(decoded);
        }
        if (value.is_object()) {
            return CommercialStatement::fromJson(value);
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<projects::Project> projectFromReviewPayload(const Json& payload) {
    const Json& value = json::member(payload, "project");
    if (!value.is_object()) {
        return std::nullopt;
    }
    try {
        return projects::Project::fromJson(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString reviewFallback(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// Amber is the fallback, so "Pending" and every answer not named here get it. The label and the
// colour are both derived from this word and can't disagree: "Rejected" gives "Red - Rejected" in
// red.
QString ragWordForClientResponse(const QString& response) {
    const QString value = clientResponseValue(response);
    if (value == QLatin1String("Approved")) {
        return QStringLiteral("Green");
    }
    if (value == QLatin1String("Disputed") || value == QLatin1String("Rejected")) {
        return QStringLiteral("Red");
    }
    return QStringLiteral("Amber");
}

QString ragLabelForClientResponse(const QString& response) {
    return ragWordForClientResponse(response) + QStringLiteral(" - ") + clientResponseValue(response);
}

QColor ragColourForClientResponse(const QString& response) {
    const QString word = ragWordForClientResponse(response);
    if (word == QLatin1String("Green")) {
        return QColor(0x22C55E);
    }
    if (word == QLatin1String("Red")) {
        return QColor(0xEF4444);
    }
    return QColor(0xF59E0B);
}

// Blank parts vanish along with their prefix and separator. With no date, a requester "QS" and a
// reference "12" give "Requested by QS | B/Q 12".
QString clientReviewLineDetail(const CommercialLine& line) {
    QStringList parts;
    const auto add = [&parts](const QString& prefix, const QString& value) {
        if (!value.trimmed().isEmpty()) {
            parts << prefix + value.trimmed();
        }
    };
    add(QStringLiteral("Requested by "), line.requestedBy);
    add(QStringLiteral("on "), line.requestedDate);
    add(QStringLiteral("B/Q "), line.bqRef);
    return parts.join(QStringLiteral(" | "));
}

// Reversing comes before the cut, since resize keeps the front of the list. Of eight entries the
// result holds 8, 7, 6, 5 and 4; cutting first would keep the five from the other end.
std::vector<CommercialJournalEntry> recentClientReviewHistory(const CommercialLine& line) {
    std::vector<CommercialJournalEntry> entries = commercialJournalEntriesForDisplay(line);
    std::reverse(entries.begin(), entries.end());
    if (entries.size() > 5) {
        entries.resize(5);
    }
    return entries;
}

QString clientReviewHistoryTime(const CommercialJournalEntry& entry) {
    return entry.isContractor() ? clientResponseDate(entry.createdAt)
                                : clientResponseDateAndOptionalTime(entry.createdAt);
}

bool isCommercialInlineImage(const QString& text) {
    return text.startsWith(QLatin1String("data:image/"));
}

// Takes everything after the first comma as base64, so "data:image/png;base64,AAAA" yields the
// three bytes of "AAAA". A missing comma, nothing after it, or a character outside the alphabet
// gives nullopt, never a partly decoded image.
std::optional<QByteArray> commercialInlineImageBytes(const QString& text) {
    if (!isCommercialInlineImage(text)) {
        return std::nullopt;
    }
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0 || comma + 1 >= text.size()) {
        return std::nullopt;
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        text.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return std::nullopt;
    }
    return decoded.decoded;
}

// An inline image that doesn't decode is dropped altogether. Listing it as a link would put its
// whole encoded text on the page.
ClientReviewEvidence clientReviewEvidence(const QStringList& photoUrls) {
    ClientReviewEvidence evidence;
    for (const QString& url : photoUrls) {
        if (isCommercialInlineImage(url)) {
            if (std::optional<QByteArray> bytes = commercialInlineImageBytes(url)) {
                evidence.photos << *bytes;
            }
        } else if (!url.trimmed().isEmpty()) {
            evidence.links << url.trimmed();
        }
    }
    return evidence;
}

QString clientReviewPhotoCountText(qsizetype photos) {
    return QString::number(photos) + (photos == 1 ? QStringLiteral(" photo") : QStringLiteral(" photos")) +
           QStringLiteral(" attached");
}

// The time is converted to the zone of the reader's machine before it is formatted. Blank or
// unreadable input gives an empty string, which the breakdown panel takes as a sign to omit the
// label.
QString breakdownResubmittedText(const QString& issuedAt) {
    const std::optional<DateTime> issued = DateTime::parse(issuedAt.trimmed());
    if (!issued) {
        return {};
    }
    return QStringLiteral("Resubmitted ") +
           issued->toLocal().toQDateTime().toString(QStringLiteral("dd MMM yyyy HH:mm"));
}

QString breakdownItemRateText(const CommercialBreakdownItem& item) {
    return moneyText(parseMoney(item.rate));
}

// A quantity of "3" at a rate of "12.50" comes to 37.50. Where the multiplication yields no value,
// the total is shown as zero money.
QString breakdownItemTotalText(const CommercialBreakdownItem& item) {
    return moneyText(parseMoney(item.quantity).times(parseMoney(item.rate)).value_or(Money()));
}

// Sets the client's answer and the line's status together, so that the two stay in step. An empty
// option counts as "Pending".
void answerClientResponse(CommercialLine& line, const QString& option) {
    const QString chosen = option.isEmpty() ? QStringLiteral("Pending") : option;
    line.clientStatus = chosen;
    line.status = statusFromClientResponse(chosen);
}

// The list is const but the lines behind its pointers are changed in place, and every pointer must
// be set. All answered lines receive the same time, name and signature.
void applyClientReviewAnswers(const CommercialLines& lines, const QString& respondedAt,
                              const QString& responder, const QString& signature) {
    const QString name = responder.trimmed();
    const QString signed_ = signature.trimmed();
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        const QString response = clientResponseValue(line->clientStatus);
        // A comment alone makes a line answered, even while its response is still "Pending".
        const bool answered =
            !line->clientComment.trimmed().isEmpty() || response != QLatin1String("Pending");
        // A blank stored answer already reads as "Pending"; rewriting it would reset the
        // contractor's own status on a line the client never touched.
        const QString stored =
            line->clientStatus.trimmed().isEmpty() ? QStringLiteral("Pending") : line->clientStatus;
        if (!answered && stored == response) {
            continue;
        }
        // An unanswered line gets this far only when its stored text differs from the normalised
        // answer. It is then rewritten, but receives no name, time or journal entry.
        line->clientStatus = response;
        line->status = statusFromClientResponse(response);
        if (answered) {
            line->clientResponder = name;
            line->clientSignature = signed_;
            line->clientRespondedAt = respondedAt;
            // Comes last, so that the line already carries its new answer and signature when the
            // entry is made from it.
            appendClientResponseEntry(*line, respondedAt, name, signed_);
        }
    }
}

} // namespace corvane::commercial
