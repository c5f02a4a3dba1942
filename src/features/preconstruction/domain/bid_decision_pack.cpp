/*
 * Drafts, stores and reads back the bid decision pack of a tender, and keeps the checklist of
 * questions that goes with the bid gate. bidPackPrefill proposes the texts from the tender record,
 * toJson writes the finished pack together with a snapshot of the tender, and fromTender rebuilds
 * a pack from the text stored in the tender's workflow exceptions. Keys and recommendation names
 * must stay the same in writer and reader. Times are written in UTC and shown in local time. The
 * checklist identifies a question by its text, keeps those texts unique and lets only listed
 * questions be ticked.
 */
#include "features/preconstruction/domain/bid_decision_pack.h"

#include "features/preconstruction/domain/preconstruction_money.h"

#include "core/text/uk_format.h"

#include <exception>

namespace corvane::preconstruction {
namespace {

// 24 x 60 x 60 x 1,000,000 microseconds; too large for 32 bits, so the day arithmetic must stay in
// 64.
constexpr qint64 kPackMicrosPerDay = 86400000000LL;

// A new checklist lists these in this order. Each text is also the question's identity, so two
// equal entries would share one tick.
const QString kFiveDefaultQuestions[] = {
    QStringLiteral("Known scope and opportunity evidence reviewed"),
    QStringLiteral("Pre-construction capacity provisionally confirmed"),
    QStringLiteral("Delivery capacity checked against Master Programme"),
    QStringLiteral("Known commercial risk and likely contract route reviewed"),
    QStringLiteral("Client and relationship route considered"),
};

// A stored value in its text form: strings as they are, null or missing as none.
std::optional<QString> packText(const Json& object, const char* key) {
    // A missing key may show up as null or as a discarded value, so both are tested before the
    // type is looked at.
    const Json& value = json::member(object, key);
    if (value.is_null() || value.is_discarded()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    // Numbers, booleans and nested values are kept as JSON text, so a stored 5 reads as "5";
    // calling get<std::string> on them would throw instead.
    return json::dump(value);
}

// For fields where a missing value and an empty one mean the same; use packText where the
// difference matters.
QString packTextOrEmpty(const Json& object, const char* key) { return packText(object, key).value_or(QString()); }

// None is written as null, while a text that is present but empty stays an empty string.
Json packOptionalText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

// Text of spaces alone counts as nothing, so it never ends up inside a drafted sentence.
bool packHasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// Converts to local time before taking the date: 23:30 UTC on 30 June is 1 July while British
// Summer Time applies.
QString packDateText(const DateTime& value) {
    return text::formatDate(value.toLocal().toQDateTime().date(), QStringLiteral("d MMM yyyy"));
}

// Expects a percentage, not a fraction: 12.5 gives "12.5%".
QString packPercentText(double value) { return QString::number(value, 'f', 1) + QLatin1Char('%'); }

} // namespace

// The switch has no default, so a compiler can warn when a new enumerator lacks a label. The last
// return serves a value outside the enumerators.
QString bidPackRecommendationLabel(BidPackRecommendation recommendation) {
    switch (recommendation) {
    case BidPackRecommendation::bid:
        return QStringLiteral("Bid");
    case BidPackRecommendation::conditionalBid:
        return QStringLiteral("Conditional bid");
    case BidPackRecommendation::noBid:
        return QStringLiteral("No bid");
    }
    return QStringLiteral("Conditional bid");
}

// These spellings are stored in the pack and compared by fromTender, and recommendationLabel knows
// them too. Renaming one here alone would make packs read back as conditional bids.
QString bidPackRecommendationName(BidPackRecommendation recommendation) {
    switch (recommendation) {
    case BidPackRecommendation::bid:
        return QStringLiteral("bid");
    case BidPackRecommendation::conditionalBid:
        return QStringLiteral("conditionalBid");
    case BidPackRecommendation::noBid:
        return QStringLiteral("noBid");
    }
    return QStringLiteral("conditionalBid");
}

Json BidPackRecipient::toJson() const {
    return Json{{"user_id", userId.toStdString()}, {"name", name.toStdString()}};
}

// The snapshot copies the tender's values as they are at this call, so later edits to the tender
// do not change a pack already written. fromTender does not read the snapshot or the version back.
Json BidDecisionPack::toJson(const TenderRecord& tender) const {
    Json recipients = Json::array();
    for (const BidPackRecipient& recipient : ccRecipients) {
        recipients.push_back(recipient.toJson());
    }
    Json snapshot = Json::object();
    snapshot["tender_name"] = tender.name.toStdString();
    snapshot["client"] = tender.client.toStdString();
    snapshot["tender_value"] = tender.tenderValue;
    snapshot["tender_return_at"] = tender.returnDate.toUtcIsoString().toStdString();
    snapshot["site_address"] = packOptionalText(tender.siteAddress);
    snapshot["workstream"] = packOptionalText(tender.workstream);
    snapshot["region"] = packOptionalText(tender.region);
    // Null keeps an unrecorded margin apart from a recorded margin of 0.
    snapshot["proposed_margin"] = tender.tenderMargin ? Json(*tender.tenderMargin) : Json(nullptr);
    snapshot["lead_estimator"] = packOptionalText(tender.estimator);

    Json pack = Json::object();
    pack["version"] = 1;
    pack["issued_at"] = issuedAt.toUtcIsoString().toStdString();
    pack["approver"] = approver.toStdString();
    pack["approver_user_id"] = approverUserId.toStdString();
    pack["cc_recipients"] = recipients;
    pack["prepared_by"] = preparedBy.toStdString();
    pack["recommendation"] = bidPackRecommendationName(recommendation).toStdString();
    pack["executive_summary"] = executiveSummary.toStdString();
    pack["scope_and_procurement"] = scopeAndProcurement.toStdString();
    pack["strategic_fit"] = strategicFit.toStdString();
    pack["commercial_position"] = commercialPosition.toStdString();
    pack["tendering_capacity"] = tenderingCapacity.toStdString();
    pack["delivery_capacity"] = deliveryCapacity.toStdString();
    pack["key_risks"] = keyRisks.toStdString();
    pack["win_strategy"] = winStrategy.toStdString();
    pack["assumptions_and_conditions"] = assumptionsAndConditions.toStdString();
    pack["project_snapshot"] = snapshot;
    return pack;
}

// Gives none both when no pack is stored and when the stored text cannot be read, so a caller
// cannot tell the two apart. `now` is used only as a substitute issue time.
std::optional<BidDecisionPack> BidDecisionPack::fromTender(const TenderRecord& tender, const DateTime& now) {
    const QString stored = tender.workflowExceptions.value(QStringLiteral("bid_decision_pack"));
    if (stored.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // Json::parse throws on malformed text; the handler below turns that into none, so a damaged
    // pack does not stop the tender from being shown.
    try {
        const Json object = Json::parse(stored.toStdString());
        if (!object.is_object()) {
            return std::nullopt;
        }
        BidDecisionPack pack;
        // Accepts "no_bid" as well as the "noBid" that toJson writes. A missing or unknown value
        // becomes a conditional bid, so it is read neither as a clear yes nor as a clear no.
        const QString recommendation = packTextOrEmpty(object, "recommendation");
        pack.recommendation = recommendation == QLatin1String("bid") ? BidPackRecommendation::bid
                              : recommendation == QLatin1String("noBid") || recommendation == QLatin1String("no_bid")
                                  ? BidPackRecommendation::noBid
                                  : BidPackRecommendation::conditionalBid;
        // The tender's approver steps in only when the key is missing or null; a stored empty
        // string stays empty.
        pack.approver = packText(object, "approver").value_or(tender.approver.value_or(QString()));
        pack.approverUserId = packTextOrEmpty(object, "approver_user_id");
        pack.preparedBy = packTextOrEmpty(object, "prepared_by");
        pack.executiveSummary = packTextOrEmpty(object, "executive_summary");
        pack.scopeAndProcurement = packTextOrEmpty(object, "scope_and_procurement");
        pack.strategicFit = packTextOrEmpty(object, "strategic_fit");
        pack.commercialPosition = packTextOrEmpty(object, "commercial_position");
        pack.tenderingCapacity = packTextOrEmpty(object, "tendering_capacity");
        pack.deliveryCapacity = packTextOrEmpty(object, "delivery_capacity");
        pack.keyRisks = packTextOrEmpty(object, "key_risks");
        pack.winStrategy = packTextOrEmpty(object, "win_strategy");
        pack.assumptionsAndConditions = packTextOrEmpty(object, "assumptions_and_conditions");

        const Json& recipients = json::member(object, "cc_recipients");
        // A damaged entry costs only itself: elements that are not objects, or that have no user
        // id, are skipped and the others keep their order.
        if (recipients.is_array()) {
            for (const Json& element : recipients) {
                if (!element.is_object()) {
                    continue;
                }
                BidPackRecipient recipient{packTextOrEmpty(element, "user_id"), packTextOrEmpty(element, "name")};
                if (!recipient.userId.isEmpty()) {
                    pack.ccRecipients.append(recipient);
                }
            }
        } else if (!recipients.is_null() && !recipients.is_discarded()) {
            // Any other type, such as a string, rejects the whole pack rather than dropping the
            // recipients silently.
            return std::nullopt;
        }

        // A missing, unparsable or invalid issue time falls back to `now`, so issuedAt can be
        // formatted without a further check.
        const std::optional<QString> issued = packText(object, "issued_at");
        const std::optional<DateTime> parsed = issued ? DateTime::parse(*issued) : std::nullopt;
        pack.issuedAt = parsed && parsed->isValid() ? *parsed : now;
        return pack;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A recorded margin of 0 shows as "0.0%"; only an absent one gets the wording.
QString bidPackMarginText(const std::optional<double>& margin) {
    return margin ? packPercentText(*margin) : QStringLiteral("Not yet confirmed");
}

// Date and time come from one local value, so they agree around midnight; 13:05 UTC shows as 14:05
// during British Summer Time.
QString bidPackDateTimeText(const DateTime& value) {
    const QDateTime local = value.toLocal().toQDateTime();
    return text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") +
           local.time().toString(QStringLiteral("HH:mm"));
}

// Only drafts texts and saves nothing. Most missing values are named as missing in the sentence,
// so the reader sees what is still to be confirmed. Taking `now` as a parameter makes the day
// count repeatable.
BidPackPrefill bidPackPrefill(const TenderRecord& tender, const DateTime& now) {
    BidPackPrefill prefill;
    const bool withEstimator = packHasText(tender.estimator);
    // One date alone counts as no dates, since the texts speak of a range. `dates` is then empty,
    // and is used below only where withDates holds.
    const bool withDates = tender.proposedStartDate.has_value() && tender.proposedHandoverDate.has_value();
    const QString dates = withDates ? packDateText(*tender.proposedStartDate) + QStringLiteral(" to ") +
                                          packDateText(*tender.proposedHandoverDate)
                                    : QString();

    prefill.preparedBy = withEstimator ? *tender.estimator : QString();
    prefill.executiveSummary = tender.name + QStringLiteral(" for ") + tender.client +
                               QStringLiteral(". Formal authority is requested to continue pursuing and pricing this opportunity.");

    // Joining a list puts the separator only between two present parts; with neither part recorded
    // the text is empty.
    QStringList scope;
    if (packHasText(tender.workstream)) {
        scope << *tender.workstream;
    }
    if (packHasText(tender.siteAddress)) {
        scope << *tender.siteAddress;
    }
    prefill.scopeAndProcurement = scope.join(QStringLiteral(" \u00b7 "));

    QString fit = QStringLiteral("System review: ") + tender.client + QStringLiteral(" opportunity in ") +
                  (packHasText(tender.workstream) ? *tender.workstream : QStringLiteral("an unclassified workstream"));
    if (packHasText(tender.region)) {
        fit += QStringLiteral(" within ") + *tender.region;
    }
    prefill.strategicFit = fit + QStringLiteral(". Confirm the strength of the existing client relationship, repeat-work "
                                                "potential and alignment with the company target market before approval.");

    prefill.commercialPosition = QStringLiteral("Current tender value ") + money(tender.tenderValue) +
                                 (tender.tenderMargin ? QStringLiteral(" with a proposed margin of ") +
                                                            packPercentText(*tender.tenderMargin)
                                                      : QString()) +
                                 QLatin1Char('.');

    QStringList capacity;
    capacity << QStringLiteral("System review: ") +
                    (withEstimator ? *tender.estimator + QStringLiteral(" is allocated as lead estimator.")
                                   : QStringLiteral("No lead estimator is currently allocated."));
    // Whole days toward zero: a return less than a day past still has 0 days to go.
    const qint64 days = (tender.returnDate.microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / kPackMicrosPerDay;
    // A return 50 hours ahead gives 2 days; one 30 hours past gives -1 and the wording for a
    // passed date.
    capacity << (days < 0 ? QStringLiteral("The recorded tender return date has passed and must be reviewed.")
                          : QString::number(days) + QStringLiteral(" calendar day") +
                                (days == 1 ? QString() : QStringLiteral("s")) +
                                QStringLiteral(" remain until the tender return."));
    // Both must be prepared for the first sentence. With only one done the general wording appears
    // here, and the gaps in the key risks name the one outstanding.
    capacity << (tender.programmePrepared && tender.labourModelPrepared
                     ? QStringLiteral("Tender programme and labour model are prepared.")
                     : QStringLiteral("Outstanding tender deliverables and internal review time must be confirmed before approval."));
    prefill.tenderingCapacity = capacity.join(QLatin1Char(' '));

    prefill.deliveryCapacity =
        (withDates ? QStringLiteral("Pre-construction capacity is shown from ") + dates + QLatin1Char('.')
                   : QStringLiteral("Pre-construction programme dates and operational capacity impact remain to be confirmed.")) +
        QStringLiteral(" The project will move to the main Master Programme only if secured.");

    QStringList risks;
    risks << QStringLiteral("System review: ") +
                 (withDates ? QStringLiteral("The opportunity is retained on the Pre-construction Master Programme from ") + dates +
                                  QLatin1Char('.')
                            : QStringLiteral("The opportunity is retained on the Pre-construction Master Programme, but proposed "
                                             "delivery dates are not yet confirmed."));
    // Kept apart from `risks`, which already holds a sentence, so that the check for no gaps looks
    // at the gaps alone.
    QStringList gaps;
    if (!withEstimator) {
        gaps << QStringLiteral("Lead estimator is not allocated.");
    }
    if (!tender.programmePrepared) {
        gaps << QStringLiteral("Tender programme is not yet prepared.");
    }
    if (!tender.labourModelPrepared) {
        gaps << QStringLiteral("Operational labour model is not yet prepared.");
    }
    if (!tender.tenderMargin) {
        gaps << QStringLiteral("Proposed margin is not recorded.");
    }
    if (gaps.isEmpty()) {
        gaps << QStringLiteral("Estimator, programme, labour model and proposed margin are recorded; director review of "
                               "contract, scope and delivery risk remains required.");
    }
    // Appends the gap sentences one by one, which places them between the review sentence and the
    // return date.
    risks << gaps;
    risks << QStringLiteral("Tender return is ") + bidPackDateTimeText(tender.returnDate) + QLatin1Char('.');
    prefill.keyRisks = risks.join(QLatin1Char(' '));

    prefill.winStrategy = QStringLiteral("System recommendation: lead with a deliverable programme, evidenced labour plan and a "
                                         "clearly controlled commercial submission for ") +
                          tender.client + QLatin1Char('.');
    if (withEstimator) {
        prefill.winStrategy += QStringLiteral(" Lead estimator: ") + *tender.estimator + QLatin1Char('.');
    }
    prefill.winStrategy +=
        QStringLiteral(" Confirm client decision criteria, competitive position and any value-engineering opportunity before issue.");
    prefill.assumptions = QStringLiteral("Approval remains subject to review of the complete tender documents, contract conditions, "
                                         "programme, scope and any subsequent material change.");
    return prefill;
}

// None means the text is acceptable; text of spaces alone is refused like an empty one.
std::optional<QString> bidPackRequiredMessage(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return kBidPackRequiredText;
    }
    return std::nullopt;
}

// Needs three ticks, or all of them when there are fewer questions: 3 of 5, but 2 of 2. The test
// for at least one question is needed because with none the limit would be 0, which 0 ticks would
// meet.
bool supportBidEnabled(int questions, int ticked) {
    return questions >= 1 && ticked >= std::min(3, questions);
}

// Walks the question list rather than the ticked set, because a QSet has no fixed order; the lines
// so follow the checklist, and a ticked text that is not in `questions` is left out.
QString gateResponseNotes(const QString& notes, const QStringList& questions, const QSet<QString>& checked) {
    QStringList lines;
    lines << notes.trimmed() << QStringLiteral("Checklist reviewed:");
    for (const QString& question : questions) {
        lines << (checked.contains(question) ? QStringLiteral("[Yes] ") : QStringLiteral("[Not confirmed] ")) + question;
    }
    // Only blank notes can leave an empty entry, as each question line has a prefix. Blank lines
    // inside the notes survive, since the notes are one entry.
    lines.removeIf([](const QString& line) { return line.isEmpty(); });
    return lines.join(QLatin1Char('\n'));
}

BidGateChecklist::BidGateChecklist() {
    for (const QString& question : kFiveDefaultQuestions) {
        m_questions << question;
    }
}

// Ignoring unlisted texts keeps the ticked set within the question list.
void BidGateChecklist::toggle(const QString& question) {
    if (!m_questions.contains(question)) {
        return;
    }
    // remove tells whether the tick was there, so a ticked question is cleared and an unticked one
    // is ticked.
    if (!m_checked.remove(question)) {
        m_checked.insert(question);
    }
}

// A new question goes last and starts unticked. Empty texts and exact duplicates are ignored
// without notice.
void BidGateChecklist::add(const QString& question) {
    if (!question.isEmpty() && !m_questions.contains(question)) {
        m_questions << question;
    }
}

// Rewords, removes or merges a question. An unknown `existing` changes nothing, and an empty
// `text` deletes the question.
void BidGateChecklist::edit(const QString& existing, const QString& text) {
    const qsizetype at = m_questions.indexOf(existing);
    if (at < 0) {
        return;
    }
    // A tick belongs to the old wording, so the question must be confirmed again after an edit,
    // even one that leaves the text unchanged.
    m_checked.remove(existing);
    if (text.isEmpty()) {
        m_questions.removeAt(at);
        return;
    }
    // The new wording may already belong to another question; the two then become one, unticked,
    // at the earlier position. With A, B, C, editing A to C has at 0 and other 2: index 2 is
    // removed and index 0 set to C, leaving C, B. Removing the higher index first keeps the lower
    // one valid.
    const qsizetype other = m_questions.indexOf(text);
    if (other >= 0 && other != at) {
        m_checked.remove(text);
        m_questions.removeAt(std::max(at, other));
        m_questions[std::min(at, other)] = text;
        return;
    }
    m_questions[at] = text;
}

// Ticks are dropped with the old questions, even for a title that appears again. Going through add
// leaves out empty and repeated titles.
void BidGateChecklist::replaceWith(const QStringList& titles) {
    m_questions.clear();
    m_checked.clear();
    for (const QString& title : titles) {
        add(title);
    }
}

} // namespace corvane::preconstruction
