#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace corvane::backend {

// One step of a JSON path: `->key` (json) or `->>key` (text).
struct JsonPathStep {
    QString key;
    bool asText = false;
};

// A column reference as the query syntax writes it: name, JSON path and cast.
struct FieldRef {
    QString column;
    std::vector<JsonPathStep> path;
    QString cast;
};

struct SelectItem;
using SelectList = std::vector<SelectItem>;

struct SelectItem {
    enum class Kind { Star, Field, Embed };
    Kind kind = Kind::Field;
    QString alias;
    FieldRef field;           // Kind::Field
    QString relation;         // Kind::Embed
    QString hint;             // "!fk_name" or "!column"
    bool inner = false;       // "!inner"
    SelectList children;      // Kind::Embed
};

struct FilterNode {
    enum class Kind { Condition, And, Or };
    Kind kind = Kind::Condition;
    bool negated = false;
    FieldRef field;           // Condition
    QString op;               // eq, neq, gt, gte, lt, lte, like, ilike, match, imatch, is, in, cs, cd, ov, isdistinct
    QString value;
    QStringList list;         // in.(...)
    std::vector<FilterNode> children;  // And / Or
};

struct OrderTerm {
    FieldRef field;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

// Filters, order and paging of one level of the request: the top relation, or an embedded one
// (keys prefixed with the embed's name: `workspaces.name=eq.x`).
struct QueryLevel {
    std::vector<FilterNode> filters;
    std::vector<OrderTerm> order;
    std::optional<qint64> limit;
    std::optional<qint64> offset;
};

// Thrown for syntax faults in select, filters and order (PGRST100).
struct QuerySyntaxError {
    QString message;
    QString details;
};

// Embedded resources and and/or groups nest at most this deep. Each level rescans its own text,
// so the cap also keeps parsing linear in the length of the query.
inline constexpr int kMaxQueryNesting = 32;

SelectList parseSelect(const QString& text);
FilterNode parseCondition(const FieldRef& field, const QString& operation);
// `(a.eq.1,b.gt.2,and(c.is.null))` as the children of an and/or node.
FilterNode parseLogic(FilterNode::Kind kind, bool negated, const QString& text);
FieldRef parseField(const QString& text);
std::vector<OrderTerm> parseOrder(const QString& text);
qint64 parseCount(const QString& text, const char* what);

// Splits on `separator` outside parentheses and double quotes.
QStringList splitTopLevel(const QString& text, QChar separator);

} // namespace corvane::backend
