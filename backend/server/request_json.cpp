#include "request_json.h"

#include <vector>

namespace corvane::backend {
namespace {

enum class Screen { Fits, TooDeep, TooManyMembers, HasNul };

bool isNulEscape(const QByteArray& text, qsizetype at) {
    // `at` points at the 'u' of "\u"; the four hex digits after it must all be zero.
    if (at + 4 >= text.size()) {
        return false;
    }
    for (qsizetype i = at + 1; i <= at + 4; ++i) {
        if (text[i] != '0') return false;
    }
    return true;
}

// One pass over the text: bracket depth and object members outside strings, NULs inside and
// outside them. A ':' outside strings only ever separates an object member's key from its value.
Screen screen(const QByteArray& text) {
    int depth = 0;
    bool inString = false;
    // Members counted so far for each open object; -1 marks an open array.
    std::vector<int> members;
    members.reserve(kMaxJsonDepth + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            return Screen::HasNul;
        }
        if (inString) {
            if (c == '\\' && i + 1 < text.size()) {
                ++i;
                if (text[i] == 'u' && isNulEscape(text, i)) return Screen::HasNul;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return Screen::TooDeep;
            members.push_back(c == '{' ? 0 : -1);
        } else if (c == ']' || c == '}') {
            --depth;
            if (!members.empty()) members.pop_back();
        } else if (c == ':' && !members.empty() && members.back() >= 0) {
            if (++members.back() > kMaxJsonObjectMembers) return Screen::TooManyMembers;
        }
    }
    return Screen::Fits;
}

} // namespace

QString RequestJson::details() const {
    switch (fault) {
    case Fault::TooDeep:
        return QStringLiteral("JSON nests deeper than %1 levels").arg(kMaxJsonDepth);
    case Fault::TooManyMembers:
        return QStringLiteral("JSON object has more than %1 members").arg(kMaxJsonObjectMembers);
    case Fault::HasNul:
        return QStringLiteral("JSON text must not contain a NUL character");
    case Fault::Malformed:
        return QStringLiteral("malformed JSON");
    case Fault::None:
        break;
    }
    return {};
}

RequestJson parseRequestJson(const QByteArray& text) {
    switch (screen(text)) {
    case Screen::TooDeep:
        return {std::nullopt, RequestJson::Fault::TooDeep};
    case Screen::TooManyMembers:
        return {std::nullopt, RequestJson::Fault::TooManyMembers};
    case Screen::HasNul:
        return {std::nullopt, RequestJson::Fault::HasNul};
    case Screen::Fits:
        break;
    }
    Json value = json::tryParse(text);
    if (value.is_discarded()) {
        return {std::nullopt, RequestJson::Fault::Malformed};
    }
    return {std::move(value), RequestJson::Fault::None};
}

} // namespace corvane::backend
