// The three-way merge of shared documents: fixed cases for each rule, and properties checked on
// generated documents.
#include "core/project_state/shared_project_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>

using namespace corvane;

namespace {
namespace CORVANE_UNIT_ID {

// Objects compare without regard to member order, lists in order.
nlohmann::json canonical(const Json& value) {
    // nlohmann::json holds object members sorted by key, so after the trip through text
    // {"b":2,"a":1} equals {"a":1,"b":2}, while [1,2] and [2,1] still differ.
    return nlohmann::json::parse(value.dump());
}

// The four documents are JSON texts, parsed when the case runs. A base of "null" stands for a
// device that has no earlier document to compare with.
struct MergeCase {
    const char* name;
    const char* base;
    const char* local;
    const char* remote;
    const char* expected;
};

// Expected texts are written in the order the merge lays members out: remote's members first, then
// those only local added. With base null, local {"a":1} and remote {"b":2} the result is
// {"b":2,"a":1}, and a new case has to follow the same order.
const MergeCase kCases[] = {
    {"onlyRemoteChanged", R"({"a":1})", R"({"a":1})", R"({"a":2,"b":3})", R"({"a":2,"b":3})"},
    {"keysChangedApartAreBothKept", R"({"a":1,"b":1})", R"({"a":2,"b":1})", R"({"a":1,"b":3})", R"({"a":2,"b":3})"},
    {"sameLeafChangedOnBothSidesTakesLocal", R"({"a":1})", R"({"a":2})", R"({"a":3})", R"({"a":2})"},
    {"keyDeletedLocallyIsRemoved", R"({"a":1,"b":1})", R"({"b":1})", R"({"a":5,"b":1,"c":1})", R"({"b":1,"c":1})"},
    {"nullBaseCountsAsEmptyObject", "null", R"({"a":1})", R"({"b":2})", R"({"b":2,"a":1})"},
    {"clearedOnADeviceThatNeverReadTheDocumentClearsIt", "null", R"({"a":null,"b":1})", R"({"a":5,"c":2})",
     R"({"a":null,"c":2,"b":1})"},
    {"clearedMemberTheBaseLackedClearsIt", R"({"x":1})", R"({"x":1,"a":null})", R"({"x":1,"a":5})", R"({"x":1,"a":null})"},
    {"clearedInsideAnElementNewToTheBase", R"({"tasks":[]})", R"({"tasks":[{"id":"t1","note":null}]})",
     R"({"tasks":[{"id":"t1","note":"kept"}]})", R"({"tasks":[{"id":"t1","note":null}]})"},
    {"nullLeftAsItWasTakesRemote", R"({"a":null})", R"({"a":null})", R"({"a":5})", R"({"a":5})"},
    {"listElementsMergeById",
     R"({"tasks":[{"id":"t1","name":"Dig","pct":0},{"id":"t2","name":"Pour","pct":0}]})",
     R"({"tasks":[{"id":"t1","name":"Dig","pct":50},{"id":"t2","name":"Pour","pct":0}]})",
     R"({"tasks":[{"id":"t1","name":"Dig","pct":0},{"id":"t2","name":"Pour slab","pct":0}]})",
     R"({"tasks":[{"id":"t1","name":"Dig","pct":50},{"id":"t2","name":"Pour slab","pct":0}]})"},
    {"elementDeletedLocallyStaysDeletedThoughRemoteChangedIt",
     R"([{"id":1,"v":0},{"id":2,"v":0}])", R"([{"id":2,"v":0}])", R"([{"id":1,"v":9},{"id":2,"v":0}])", R"([{"id":2,"v":0}])"},
    {"elementDeletedRemotelyStaysDeletedThoughLocalChangedIt",
     R"([{"id":1,"v":0},{"id":2,"v":0}])", R"([{"id":1,"v":7},{"id":2,"v":0}])", R"([{"id":2,"v":0}])", R"([{"id":2,"v":0}])"},
    {"elementAddedLocallyIsAppendedAfterRemotes",
     R"([{"id":1}])", R"([{"id":3},{"id":1}])", R"([{"id":1},{"id":2}])", R"([{"id":1},{"id":2},{"id":3}])"},
    {"listWithoutIdsIsTakenWholeFromLocal", R"([{"v":1}])", R"([{"v":2}])", R"([{"v":1},{"v":3}])", R"([{"v":2}])"},
    {"nullIdIsNoId", R"([{"id":null,"v":1}])", R"([{"id":null,"v":2}])", R"([{"id":null,"v":1},{"id":2}])", R"([{"id":null,"v":2}])"},
    {"shapeChangeTakesLocal", R"({"a":{"x":1}})", R"({"a":[1,2]})", R"({"a":{"x":1,"y":2}})", R"({"a":[1,2]})"},
    {"sameMembersInAnotherOrderMergeByMember", R"({"a":1,"b":2})", R"({"b":2,"a":1})", R"({"a":3,"b":2})", R"({"a":3,"b":2})"},
};

TEST(SharedProjectMergeTest, eachRuleGivesItsDocument) {
    for (const MergeCase& c : kCases) {
        const Json merged = mergeSharedProjectChanges(Json::parse(c.base), Json::parse(c.local), Json::parse(c.remote));
        // Dumped texts are compared here, not canonical() values, so the order of members in the
        // merged document is checked as well. The case name tells which row of the table failed.
        EXPECT_EQ(merged.dump(), Json::parse(c.expected).dump()) << c.name;
    }
}

// Generated documents: objects, lists of objects with ids, lists without ids and scalars, with
// fresh names and ids from one counter so generated additions never collide.
class Generator {
public:
    // The seed fixes the whole run of choices, so a failing seed can be replayed. The distribution
    // in roll() is left to the standard library, so another library may draw other documents from
    // the same seed.
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Depth bounds the recursion: at 0 or below only the three scalar kinds can be picked.
    // value(1) may still give an object, but its members come from value(0) and are scalars.
    Json value(int depth) {
        const int pick = depth <= 0 ? roll(3) : roll(6);
        switch (pick) {
        case 0: return Json(roll(100));
        case 1: return Json("text " + std::to_string(fresh()));
        // A null comes up in half of these picks, so cleared values and nulls already in the base
        // are exercised too.
        case 2: return roll(2) ? Json(true) : Json();
        case 3: return object(depth - 1);
        case 4: return idList(depth - 1);
        // These elements have no id, so the merge has to treat such a list as one value and not
        // element by element.
        default: return Json::array({Json(roll(9)), Json("plain")});
        }
    }

    Json object(int depth) {
        Json result = Json::object();
        // Counting down to 0 inclusive makes one to four members, so a generated object is not
        // empty. The loop in idList() stops above 0 and makes none to three elements.
        for (int i = roll(4); i >= 0; --i) {
            result["k" + std::to_string(fresh())] = value(depth);
        }
        return result;
    }

    Json idList(int depth) {
        Json result = Json::array();
        for (int i = roll(4); i > 0; --i) {
            result.push_back(element(depth));
        }
        return result;
    }

    Json element(int depth) {
        Json result = object(depth);
        // Ids are numbers or strings but not null, because a null id counts as no id and the list
        // would then be taken whole. The counter keeps them distinct: "e7" and 7 cannot both come
        // from one generator.
        result["id"] = roll(2) ? Json(fresh()) : Json("e" + std::to_string(fresh()));
        return result;
    }

    // Splits `base` into a local and a remote document whose changes never touch the same value,
    // and the document that keeps both sides' changes.
    std::tuple<Json, Json, Json> diverge(const Json& base, int depth) {
        // all_of is true for an empty list, so an empty list counts as one with ids and both sides
        // may add elements to it.
        const bool idList = base.is_array() && std::all_of(base.begin(), base.end(), [](const Json& e) {
            return e.is_object() && e.contains("id") && !e.at("id").is_null();
        });
        // Picks 0 to 2 treat the value as a whole: unchanged, replaced locally or replaced
        // remotely. Picks 3 and 4 go into its members and are open only to objects and id lists
        // with depth left, so a scalar or a plain list changes on one side at most.
        const int pick = roll(depth > 0 && (base.is_object() || idList) ? 5 : 3);
        if (pick == 0) return {base, base, base};
        if (pick == 1) {
            // The other side keeps the base, so the replacement is the expected result whatever
            // its shape. The tuple order is local, remote, expected.
            const Json changed = value(depth);
            return {changed, base, changed};
        }
        if (pick == 2) {
            const Json changed = value(depth);
            return {base, changed, changed};
        }
        return base.is_object() ? divergeObject(base, depth) : divergeList(base, depth);
    }

private:
    std::tuple<Json, Json, Json> divergeObject(const Json& base, int depth) {
        Json local = Json::object(), remote = Json::object(), expected = Json::object();
        for (auto it = base.begin(); it != base.end(); ++it) {
            // The id stays the same on both sides because elements are matched by it. A changed id
            // would read as one element deleted and another added, which is not what the expected
            // document says.
            const bool isId = it.key() == "id";
            switch (isId ? 0 : roll(4)) {
            case 0: local[it.key()] = remote[it.key()] = expected[it.key()] = it.value(); break;
            // A deletion is paired with an untouched copy on the other side, and the key is left
            // out of the expected document. Deleting on one side and editing on the other would be
            // a conflict, which this generator avoids.
            case 1: remote[it.key()] = it.value(); break; // deleted locally
            case 2: local[it.key()] = it.value(); break;  // deleted remotely
            default: {
                auto [l, r, e] = diverge(it.value(), depth - 1);
                local[it.key()] = l;
                remote[it.key()] = r;
                expected[it.key()] = e;
            }
            }
        }
        // Each side may gain a member of its own. The names come from one counter, so the two
        // additions cannot meet under one key and both belong in the result.
        if (roll(2)) {
            const std::string key = addKey(local);
            expected[key] = local[key];
        }
        if (roll(2)) {
            const std::string key = addKey(remote);
            expected[key] = remote[key];
        }
        return {local, remote, expected};
    }

    std::tuple<Json, Json, Json> divergeList(const Json& base, int depth) {
        Json local = Json::array(), remote = Json::array(), expected = Json::array();
        for (const Json& element : base) {
            switch (roll(4)) {
            case 0: local.push_back(element); remote.push_back(element); expected.push_back(element); break;
            case 1: remote.push_back(element); break; // deleted locally
            case 2: local.push_back(element); break;  // deleted remotely
            default: {
                // Going straight to divergeObject() keeps the element an object with its id;
                // diverge() could replace it by a scalar and the list would lose its matching by
                // id.
                auto [l, r, e] = divergeObject(element, depth - 1);
                local.push_back(l);
                remote.push_back(r);
                expected.push_back(e);
            }
            }
        }
        // Local additions wait here until remote's are in, because list order counts even in
        // canonical(). From [A], with R added remotely and L added locally, the expected list is
        // [A, R, L].
        Json added = Json::array();
        for (int i = roll(3); i > 0; --i) {
            const Json fromRemote = element(depth - 1);
            remote.push_back(fromRemote);
            expected.push_back(fromRemote);
        }
        for (int i = roll(3); i > 0; --i) {
            const Json fromLocal = element(depth - 1);
            local.push_back(fromLocal);
            added.push_back(fromLocal);
        }
        for (const Json& element : added) expected.push_back(element);
        return {local, remote, expected};
    }

    // The prefix differs from the "k" of object(), and the caller uses the returned key to copy
    // the new value into the expected document.
    std::string addKey(Json& object) {
        const std::string key = "n" + std::to_string(fresh());
        object[key] = value(1);
        return key;
    }

    // The distribution includes both ends, so roll(4) gives 0 to 3 and roll(2) serves as a coin
    // toss; `below` must be at least 1. Each call advances the generator, so an added or removed
    // roll changes what later draws give for a seed.
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }
    int fresh() { return ++m_counter; }

    std::mt19937 m_random;
    int m_counter = 0;
};

// The number of seeds each property test goes through, starting at 1.
constexpr int kDocuments = 400;

TEST(SharedProjectMergeTest, anUnchangedSideGivesTheOtherSide) {
    for (unsigned seed = 1; seed <= kDocuments; ++seed) {
        Generator generate(seed);
        const Json base = generate.object(3);
        // Only the local result is used, as an arbitrary edit of the base with additions,
        // deletions and replacements, even of the whole document by a scalar. With the other side
        // equal to the base there is no conflict, so the merge has to return the edit.
        auto [changed, ignored, unused] = generate.diverge(base, 3);
        EXPECT_EQ(canonical(mergeSharedProjectChanges(base, base, changed)), canonical(changed)) << "seed " << seed;
        EXPECT_EQ(canonical(mergeSharedProjectChanges(base, changed, base)), canonical(changed)) << "seed " << seed;
    }
}

TEST(SharedProjectMergeTest, everyChangeMadeOnOnlyOneSideIsKept) {
    for (unsigned seed = 1; seed <= kDocuments; ++seed) {
        Generator generate(seed);
        const Json base = generate.object(3);
        // The two sides do not change the same value, so the expected document follows without any
        // rule on which side wins; the fixed cases cover that.
        auto [local, remote, expected] = generate.diverge(base, 3);
        // canonical() is needed because the generator and the merge may add members in different
        // orders. The message prints all three inputs, so a failure can be turned into a fixed
        // case.
        EXPECT_EQ(canonical(mergeSharedProjectChanges(base, local, remote)), canonical(expected))
            << "seed " << seed << "\nbase " << base.dump() << "\nlocal " << local.dump() << "\nremote " << remote.dump();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
