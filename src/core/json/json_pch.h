#pragma once

// Compiled into the ci build's shared precompiled headers only (cmake/precompiled_headers.cmake):
// clang then instantiates, once per build instead of once per batch, Json's class and the member
// templates and traits that nearly every file reaches (constructing from the common types,
// reading them back, building objects and arrays). Nothing here is ever called.
#include "json.h"

#include <QtGlobal>

#include <cstdint>
#include <string>

namespace corvane::json::precompiled {

inline void instantiateCommonUses(Json& out, const Json& in, const std::string& text, const QString& qtext)
{
    Json object = Json::object();
    Json array = Json::array();
    Json null = nullptr;
    Json list = {{"key", "text"}, {"number", 1}, {"flag", true}};
    object["key"] = text;
    object["key"] = qtext.toStdString();
    object["key"] = "text";
    object["key"] = 1;
    object["key"] = qint64{1};
    object["key"] = std::int64_t{1};
    object["key"] = 1.5;
    object["key"] = true;
    object["key"] = nullptr;
    object["key"] = array;
    object[text] = in;
    array.push_back(object);
    array.push_back(text);
    array.push_back(Json(text));
    array.emplace_back(object);
    out = Json::array({object, list, null});
    (void)in.value("key", std::string{});
    (void)in.value("key", 0);
    (void)in.value("key", qint64{0});
    (void)in.value("key", 0.0);
    (void)in.value("key", false);
    (void)in.value("key", Json{});
    (void)in.value("key", "");
    (void)in.get<std::string>();
    (void)in.get<double>();
    (void)in.get<qint64>();
    (void)in.get<std::int64_t>();
    (void)in.get<quint64>();
    (void)in.get<int>();
    (void)in.get<bool>();
    (void)in.contains("key");
    (void)in.contains(text);
    (void)in.find("key");
    (void)in.at("key");
    (void)in.at(0);
    (void)in["key"];
    (void)in[0];
    (void)in.size();
    (void)in.empty();
    (void)(in == object);
    (void)(in != object);
    (void)(in == "text");
    (void)in.is_object();
    (void)in.is_array();
    (void)in.is_string();
    (void)in.is_null();
    (void)in.is_number();
    (void)in.is_number_integer();
    (void)in.is_number_float();
    (void)in.is_boolean();
    (void)in.dump();
    (void)Json::parse(text);
    (void)Json::parse(text, nullptr, false);
    out.erase("key");
    for (const auto& item : in.items()) {
        (void)item.key();
        (void)item.value();
    }
    for (const auto& item : in) {
        (void)item;
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
        (void)it.key();
        (void)it.value();
    }
}

} // namespace corvane::json::precompiled
