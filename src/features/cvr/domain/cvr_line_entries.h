#pragma once

#include "core/json/json.h"
#include "core/money/cvr_money.h"

#include <QDate>
#include <QString>

#include <optional>

// The dated entries a CVR line keeps: costs to date, approved budget changes and manual client
// variations. A missing id reads as a new id, missing texts as empty, amounts through their
// pence twins; an unreadable date reads as today.
namespace corvane::cvr {

struct CvrCostEntry {
    QString id;
    QDate date;
    CvrMoney amount;
    QString supplier;
    QString reference;
    QString notes;

    static CvrCostEntry fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrCostEntry&, const CvrCostEntry&) = default;
};

struct CvrApprovedChangeEntry {
    QString id;
    QDate date;
    QString description;
    CvrMoney amount;
    QString reference;
    QString notes;
    std::optional<QString> sourceKey;
    // Present only when the stored entry holds either of its keys; both are written then.
    std::optional<CvrMoney> clientApprovedValue;

    static CvrApprovedChangeEntry fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrApprovedChangeEntry&, const CvrApprovedChangeEntry&) = default;
};

struct CvrClientVariationEntry {
    QString id;
    QDate date;
    QString description;
    CvrMoney amount;
    QString reference;
    QString notes;

    static CvrClientVariationEntry fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrClientVariationEntry&, const CvrClientVariationEntry&) = default;
};

} // namespace corvane::cvr
