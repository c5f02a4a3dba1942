#pragma once

// The bid/no-bid decision pack an estimator issues to a named approver: its record, its stored
// JSON form (the decision snapshot, version 1), the prefilled texts the pack dialog opens with, and
// the rules of the director's bid gate checklist.

#include "features/preconstruction/domain/tender_record.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::preconstruction {

enum class BidPackRecommendation { bid, conditionalBid, noBid };

// "Bid", "Conditional bid", "No bid".
QString bidPackRecommendationLabel(BidPackRecommendation recommendation);
// "bid", "conditionalBid", "noBid".
QString bidPackRecommendationName(BidPackRecommendation recommendation);

struct BidPackRecipient {
    QString userId;
    QString name;

    Json toJson() const;
    friend bool operator==(const BidPackRecipient&, const BidPackRecipient&) = default;
};

// Texts are never null: a text with nothing to hold is empty.
struct BidDecisionPack {
    QString approver;
    QString approverUserId;
    QList<BidPackRecipient> ccRecipients;
    QString preparedBy;
    BidPackRecommendation recommendation = BidPackRecommendation::conditionalBid;
    QString executiveSummary;
    QString scopeAndProcurement;
    QString strategicFit;
    QString commercialPosition;
    QString tenderingCapacity;
    QString deliveryCapacity;
    QString keyRisks;
    QString winStrategy;
    QString assumptionsAndConditions;
    DateTime issuedAt;

    // The decision snapshot, keys in their stored order; the tender gives the project snapshot.
    Json toJson(const TenderRecord& tender) const;

    // The pack stored under "bid_decision_pack" of the tender's workflow map; none when there is
    // none or it cannot be read. `now` stands in for a missing or unreadable issue time.
    static std::optional<BidDecisionPack> fromTender(const TenderRecord& tender, const DateTime& now);

    friend bool operator==(const BidDecisionPack&, const BidDecisionPack&) = default;
};

// The texts the pack dialog opens with, from what the tender holds; `now` is local.
struct BidPackPrefill {
    QString preparedBy;
    QString executiveSummary;
    QString scopeAndProcurement;
    QString strategicFit;
    QString commercialPosition;
    QString tenderingCapacity;
    QString deliveryCapacity;
    QString keyRisks;
    QString winStrategy;
    QString assumptions;
};
BidPackPrefill bidPackPrefill(const TenderRecord& tender, const DateTime& now);

// The header card's facts.
QString bidPackMarginText(const std::optional<double>& margin); // "12.3%" or "Not yet confirmed"
QString bidPackDateTimeText(const DateTime& value);              // "d MMM yyyy · HH:mm", local

// A pack field's message when it is blank; none when it holds text.
std::optional<QString> bidPackRequiredMessage(const QString& text);
inline const QString kBidPackRequiredText = QStringLiteral("Complete this section before issuing the pack.");

// The director's gate: "Support bid" needs a question and min(3, n) ticks.
bool supportBidEnabled(int questions, int ticked);
// The response notes: the trimmed notes, "Checklist reviewed:", then "[Yes] q" or
// "[Not confirmed] q" per question; empty lines left out; joined by line feeds.
QString gateResponseNotes(const QString& notes, const QStringList& questions, const QSet<QString>& checked);

// The gate's questions and ticks while its dialog is open. A tick belongs to a text, so the ticks
// only ever hold texts of the list.
class BidGateChecklist {
public:
    BidGateChecklist();

    const QStringList& questions() const { return m_questions; }
    const QSet<QString>& checked() const { return m_checked; }
    int tickedCount() const { return int(m_checked.size()); }
    bool isChecked(const QString& question) const { return m_checked.contains(question); }
    bool supportEnabled() const { return supportBidEnabled(int(m_questions.size()), tickedCount()); }

    void toggle(const QString& question);
    // Appends unless an identical question is there.
    void add(const QString& question);
    // Replaces `existing` at its place by `text`, unticked; an empty text removes it. A text that
    // another question already has merges the two into one unticked entry at the earlier place.
    void edit(const QString& existing, const QString& text);
    // The template's titles in order, repeats skipped; every tick cleared.
    void replaceWith(const QStringList& titles);

private:
    QStringList m_questions;
    QSet<QString> m_checked;
};

} // namespace corvane::preconstruction
