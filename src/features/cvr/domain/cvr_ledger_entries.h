#pragma once

#include "core/json/json.h"
#include "core/money/cvr_money.h"
#include "core/time/date_time.h"

#include <QString>

// The record's ledgers: transfers of cost budget or client income between two lines, contra
// charges from a responsible line to an affected one, and the record's risks and opportunities.
// A missing id reads as a new id, missing texts as empty, amounts through their pence twins, an
// unreadable created time as the present moment.
namespace corvane::cvr {

// The fields of both transfer kinds, stored with the same keys.
struct CvrTransfer {
    QString id;
    QString fromLineId;
    QString toLineId;
    CvrMoney amount;
    DateTime createdAt;
    QString note;

    static CvrTransfer read(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrTransfer&, const CvrTransfer&) = default;
};

// Cost budget moved from one line to another (the lines' budget transfer).
struct CvrBudgetTransfer : CvrTransfer {
    static CvrBudgetTransfer fromJson(const Json& json) { return {CvrTransfer::read(json)}; }
};

// Client income moved from one line to another (the lines' income transfer).
struct CvrIncomeTransfer : CvrTransfer {
    static CvrIncomeTransfer fromJson(const Json& json) { return {CvrTransfer::read(json)}; }
};

enum class CvrContraChargeStatus { pending, agreed };

// "pending" or "agreed".
QString cvrContraChargeStatusName(CvrContraChargeStatus status);
// Only the exact text "agreed" is agreed ('Agreed' is pending).
CvrContraChargeStatus cvrContraChargeStatusFromKey(const QString& key);

// A cost the responsible line bears for the affected one; only an agreed charge moves the lines'
// contra charge adjustment.
struct CvrContraCharge {
    QString id;
    QString responsibleLineId;
    QString affectedLineId;
    CvrMoney amount;
    CvrContraChargeStatus status = CvrContraChargeStatus::pending;
    DateTime createdAt;
    QString note;

    bool isAgreed() const { return status == CvrContraChargeStatus::agreed; }

    static CvrContraCharge fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrContraCharge&, const CvrContraCharge&) = default;
};

enum class CvrRiskOpportunityType { risk, opportunity };

// "risk" or "opportunity".
QString cvrRiskOpportunityTypeName(CvrRiskOpportunityType type);
// Only the exact text "opportunity" is an opportunity.
CvrRiskOpportunityType cvrRiskOpportunityTypeFromKey(const QString& key);

// A risk or opportunity of the whole record. Its value is a magnitude, made absolute on reading
// and on writing; the sign comes from the type alone.
struct CvrRiskOpportunity {
    QString id;
    CvrRiskOpportunityType type = CvrRiskOpportunityType::risk;
    QString description;
    CvrMoney value;
    QString notes;

    bool isOpportunity() const { return type == CvrRiskOpportunityType::opportunity; }

    static CvrRiskOpportunity fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrRiskOpportunity&, const CvrRiskOpportunity&) = default;
};

} // namespace corvane::cvr
