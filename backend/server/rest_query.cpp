/*
 * Turns the text of select, filter, order and paging parameters into plain structures, without
 * knowing the schema: whether a column or relation exists is checked later, when SQL is built.
 * parseSelect and parseLogic measure the nesting of the whole text before they recurse. Lists are
 * cut by splitTopLevel, and the pieces end in parseField and parseCondition. Whatever cannot be
 * read leaves through fail() as a QuerySyntaxError, so a caller that gets a value back has a
 * complete one.
 */
#include "rest_query.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::backend {
namespace {

// parseCondition lets no other operator through. A name added here also needs a branch in
// RestService::conditionSql, which would otherwise produce an empty clause for it.
const QStringList kOperators = {
    QStringLiteral("eq"), QStringLiteral("neq"), QStringLiteral("gt"), QStringLiteral("gte"),
    QStringLiteral("lt"), QStringLiteral("lte"), QStringLiteral("like"), QStringLiteral("ilike"),
    QStringLiteral("match"), QStringLiteral("imatch"), QStringLiteral("is"), QStringLiteral("in"),
    QStringLiteral("cs"), QStringLiteral("cd"), QStringLiteral("ov"), QStringLiteral("isdistinct")};

[[noreturn]] void fail(const QString& message, const QString& details = {}) {
    throw QuerySyntaxError{message, details};
}

// An embed's alias later serves as a key prefix that ends at the first dot, so an alias must not
// contain one.
bool isAlias(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(text).hasMatch();
}

// Strips the quotes and resolves the two escapes, so "a\"b" becomes a"b. Text without a quote at
// both ends comes back unchanged, backslashes included.
QString unquote(const QString& text) {
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        QString inner = text.mid(1, text.size() - 2);
        inner.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        inner.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        return inner;
    }
    return text;
}

// The deepest parenthesis nesting outside double quotes, found in one pass, so text nested too
// deep is refused before any level of it is parsed.
int parenthesisDepth(const QString& text) {
    int depth = 0;
    int deepest = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Steps over the escaped character, so \" does not end the quoted part.
            if (c == QLatin1Char('\\')) ++i;
            else if (c == QLatin1Char('"')) quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('(')) {
            deepest = std::max(deepest, ++depth);
        } else if (c == QLatin1Char(')')) {
            // May drop below zero on unbalanced text. That is no concern of this measurement:
            // splitTopLevel refuses such text when it reaches the surplus parenthesis.
            --depth;
        }
    }
    return deepest;
}

} // namespace

// Quotes and escapes stay in the parts, because a part may be split again one level down; unquote
// removes them at the end. a,(b,c),"d,e" gives three parts. Empty parts are kept, and empty text
// gives one empty part, so callers decide what an empty entry means.
QStringList splitTopLevel(const QString& text, QChar separator) {
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            current += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                current += text[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // Checked at once rather than at the end: in )a( the depth returns to zero and the
            // final test would miss it.
            if (--depth < 0) fail(QStringLiteral("unbalanced parentheses"), text);
        } else if (c == separator && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (quoted || depth != 0) {
        fail(QStringLiteral("unbalanced parentheses or quotes"), text);
    }
    parts << current;
    return parts;
}

FieldRef parseField(const QString& input) {
    FieldRef field;
    QString text = input.trimmed();
    // The cast is cut off first, so it does not end up in the last path key. data->a->>b::int
    // yields column data, steps a (json) and b (text), cast int. The cast name is taken as written
    // here; fieldSql holds it against the list of permitted ones.
    const qsizetype castAt = text.lastIndexOf(QStringLiteral("::"));
    if (castAt > 0) {
        field.cast = text.mid(castAt + 2).trimmed();
        text = text.left(castAt);
    }
    qsizetype arrow = text.indexOf(QStringLiteral("->"));
    field.column = unquote((arrow < 0 ? text : text.left(arrow)).trimmed());
    while (arrow >= 0) {
        // The search for -> also finds ->>, so the third character tells them apart and decides
        // how far to skip before the key starts.
        const bool asText = text.mid(arrow, 3) == QStringLiteral("->>");
        const qsizetype keyStart = arrow + (asText ? 3 : 2);
        const qsizetype next = text.indexOf(QStringLiteral("->"), keyStart);
        const QString key = unquote(text.mid(keyStart, next < 0 ? -1 : next - keyStart));
        if (key.isEmpty()) fail(QStringLiteral("empty JSON path key"), input);
        field.path.push_back({key, asText});
        arrow = next;
    }
    if (field.column.isEmpty()) fail(QStringLiteral("empty column name"), input);
    return field;
}

namespace {

SelectList parseSelectLevel(const QString& text, int depth) {
    if (depth > kMaxQueryNesting) {
        fail(QStringLiteral("failed to parse select parameter (%1)").arg(text),
             QStringLiteral("embedded resources nest deeper than %1 levels").arg(kMaxQueryNesting));
    }
    SelectList items;
    for (QString part : splitTopLevel(text, QLatin1Char(','))) {
        part = part.trimmed();
        if (part.isEmpty()) fail(QStringLiteral("failed to parse select parameter (%1)").arg(text));
        SelectItem item;
        // alias:rest, but not the "::" of a cast
        static const QRegularExpression aliasPattern(QStringLiteral("^([^:(\"]+):(?!:)(.*)$"));
        // The alias part may hold no parenthesis or quote, so the colon in users(n:name) is left
        // for the inner level. total:price::text gives alias total and leaves price::text;
        // id::text has no alias.
        if (const auto match = aliasPattern.match(part); match.hasMatch()) {
            item.alias = match.captured(1).trimmed();
            part = match.captured(2).trimmed();
            if (!isAlias(item.alias)) fail(QStringLiteral("failed to parse select parameter (%1)").arg(text), item.alias);
        }
        if (part == QLatin1String("*")) {
            item.kind = SelectItem::Kind::Star;
        } else if (const qsizetype open = part.indexOf(QLatin1Char('(')); open > 0) {
            if (!part.endsWith(QLatin1Char(')'))) fail(QStringLiteral("failed to parse select parameter (%1)").arg(text));
            item.kind = SelectItem::Kind::Embed;
            // For author:users!posts_author_fkey!inner(id) the relation is users, the hint
            // posts_author_fkey, and inner is set. Modifiers may come in either order; a word
            // other than inner or left is taken as the hint.
            QStringList nameParts = part.left(open).split(QLatin1Char('!'));
            item.relation = nameParts.takeFirst().trimmed();
            for (const QString& modifier : nameParts) {
                if (modifier == QLatin1String("inner")) item.inner = true;
                else if (modifier == QLatin1String("left")) item.inner = false;
                else item.hint = modifier.trimmed();
            }
            const QString inside = part.mid(open + 1, part.size() - open - 2);
            item.children = inside.trimmed().isEmpty() ? SelectList{} : parseSelectLevel(inside, depth + 1);
            // Empty parentheses ask for the whole row: users() reads as users(*).
            if (item.children.empty()) {
                SelectItem star;
                star.kind = SelectItem::Kind::Star;
                item.children.push_back(star);
            }
        } else {
            item.kind = SelectItem::Kind::Field;
            item.field = parseField(part);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

SelectList parseSelect(const QString& text) {
    if (parenthesisDepth(text) > kMaxQueryNesting) {
        fail(QStringLiteral("failed to parse select parameter"),
             QStringLiteral("embedded resources nest deeper than %1 levels").arg(kMaxQueryNesting));
    }
    return parseSelectLevel(text, 1);
}

// Reads [not.]operator.value. The split is at the first dot after the optional not., so the value
// may hold dots itself: eq.1.5 compares with 1.5. A second not. is refused, since not is no
// operator.
FilterNode parseCondition(const FieldRef& field, const QString& operation) {
    FilterNode node;
    node.field = field;
    QString rest = operation;
    if (rest.startsWith(QLatin1String("not."))) {
        node.negated = true;
        rest = rest.mid(4);
    }
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0) fail(QStringLiteral("failed to parse filter (%1)").arg(operation));
    node.op = rest.left(dot);
    node.value = rest.mid(dot + 1);
    if (!kOperators.contains(node.op)) {
        fail(QStringLiteral("failed to parse filter (%1)").arg(operation),
             QStringLiteral("unknown operator \"%1\"").arg(node.op));
    }
    if (node.op == QLatin1String("in")) {
        const QString value = node.value.trimmed();
        if (!value.startsWith(QLatin1Char('(')) || !value.endsWith(QLatin1Char(')'))) {
            fail(QStringLiteral("failed to parse filter (%1)").arg(operation), QStringLiteral("in needs a list in parentheses"));
        }
        const QString inside = value.mid(1, value.size() - 2);
        // in.() is accepted and leaves the list empty, which later matches no row. Items are
        // trimmed before unquoting, so spaces inside quotes survive: ( a," b") gives a and " b".
        if (!inside.trimmed().isEmpty()) {
            for (const QString& item : splitTopLevel(inside, QLatin1Char(','))) {
                node.list << unquote(item.trimmed());
            }
        }
    } else if (node.op == QLatin1String("is")) {
        static const QStringList allowed = {QStringLiteral("null"), QStringLiteral("true"),
                                            QStringLiteral("false"), QStringLiteral("unknown")};
        if (!allowed.contains(node.value.toLower())) {
            fail(QStringLiteral("failed to parse filter (%1)").arg(operation),
                 QStringLiteral("is takes null, true, false or unknown"));
        }
    } else {
        node.value = unquote(node.value);
    }
    return node;
}

namespace {

// Parses one parenthesised group and recurses for the groups inside it.
// (a.eq.1,not.or(b.gt.2,c.is.null)) becomes a node with two children: the condition on a, and a
// negated Or holding two conditions.
FilterNode parseLogicLevel(FilterNode::Kind kind, bool negated, const QString& input, int depth) {
    if (depth > kMaxQueryNesting) {
        fail(QStringLiteral("failed to parse logic tree (%1)").arg(input),
             QStringLiteral("and/or groups nest deeper than %1 levels").arg(kMaxQueryNesting));
    }
    const QString text = input.trimmed();
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')'))) {
        fail(QStringLiteral("failed to parse logic tree (%1)").arg(input));
    }
    FilterNode node;
    node.kind = kind;
    node.negated = negated;
    for (QString part : splitTopLevel(text.mid(1, text.size() - 2), QLatin1Char(','))) {
        part = part.trimmed();
        bool notted = false;
        // Just a not. in front of a group is taken off here. In a.not.eq.1 it follows the column
        // and parseCondition handles it.
        if (part.startsWith(QLatin1String("not.and(")) || part.startsWith(QLatin1String("not.or("))) {
            notted = true;
            part = part.mid(4);
        }
        if (part.startsWith(QLatin1String("and("))) {
            // Cuts off the word but keeps the parentheses, which the next level expects around its
            // text.
            node.children.push_back(parseLogicLevel(FilterNode::Kind::And, notted, part.mid(3), depth + 1));
        } else if (part.startsWith(QLatin1String("or("))) {
            node.children.push_back(parseLogicLevel(FilterNode::Kind::Or, notted, part.mid(2), depth + 1));
        } else {
            // column.op.value, the column possibly with a JSON path (which has no dots)
            const qsizetype dot = part.indexOf(QLatin1Char('.'));
            if (dot <= 0) fail(QStringLiteral("failed to parse logic tree (%1)").arg(input), part);
            node.children.push_back(parseCondition(parseField(part.left(dot)), part.mid(dot + 1)));
        }
    }
    if (node.children.empty()) fail(QStringLiteral("failed to parse logic tree (%1)").arg(input));
    return node;
}

} // namespace

FilterNode parseLogic(FilterNode::Kind kind, bool negated, const QString& text) {
    // The group's own parentheses count as its first level.
    if (parenthesisDepth(text) > kMaxQueryNesting + 1) {
        fail(QStringLiteral("failed to parse logic tree"),
             QStringLiteral("and/or groups nest deeper than %1 levels").arg(kMaxQueryNesting));
    }
    return parseLogicLevel(kind, negated, text, 1);
}

std::vector<OrderTerm> parseOrder(const QString& text) {
    std::vector<OrderTerm> terms;
    for (const QString& part : splitTopLevel(text, QLatin1Char(','))) {
        QStringList pieces = part.trimmed().split(QLatin1Char('.'));
        OrderTerm term;
        // Modifiers are peeled off from the end, so created_at.desc.nullslast leaves created_at.
        // The last remaining piece is kept whatever it says, which lets a column named desc be
        // sorted by. An unknown word stops the loop with two pieces left, and the term is refused.
        while (pieces.size() > 1) {
            const QString last = pieces.last();
            if (last == QLatin1String("asc")) term.descending = false;
            else if (last == QLatin1String("desc")) term.descending = true;
            else if (last == QLatin1String("nullsfirst")) term.nullsFirst = true;
            else if (last == QLatin1String("nullslast")) term.nullsFirst = false;
            else break;
            pieces.removeLast();
        }
        if (pieces.size() != 1) fail(QStringLiteral("failed to parse order (%1)").arg(text));
        term.field = parseField(pieces.first());
        terms.push_back(term);
    }
    return terms;
}

// Refuses negative, non-numeric and overflowing text. Limits and offsets are printed into the SQL
// as digits instead of being bound, so they have to be true numbers when they leave here.
qint64 parseCount(const QString& text, const char* what) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0) {
        fail(QStringLiteral("failed to parse %1 (%2)").arg(QLatin1String(what), text));
    }
    return value;
}

} // namespace corvane::backend
