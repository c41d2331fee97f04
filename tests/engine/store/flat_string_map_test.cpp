#include "engine/store/flat_string_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace croc {
namespace {

struct Record {
    std::int32_t value = 0;
};
using Table = FlatStringMap<Record>;

std::map<std::string, std::int32_t> contents(const Table& table) {
    std::map<std::string, std::int32_t> found;
    table.forEach([&](std::string_view key, const Record& record) { found.emplace(key, record.value); });
    return found;
}

// Every key of `model` is found with its value, and nothing else is in the table.
void expectHolds(const Table& table, const std::map<std::string, std::int32_t>& model) {
    ASSERT_EQ(table.size(), model.size());
    EXPECT_EQ(contents(table), model);
    for (const auto& [key, value] : model) {
        const Table::Entry* entry = table.find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_EQ(entry->key(), key);
        EXPECT_EQ(entry->record.value, value) << key;
    }
}

// Keys on both sides of the inline limit, the empty key and keys that differ only past it.
TEST(FlatStringMap, KeysOfEveryLengthKeepTheirBytes) {
    Table table;
    std::map<std::string, std::int32_t> model;
    const std::string longPrefix(Table::inlineKeyBytes + 10, 'k');
    const std::vector<std::string> keys = {"",
                                           "a",
                                           std::string(Table::inlineKeyBytes, 'x'),
                                           std::string(Table::inlineKeyBytes + 1, 'x'),
                                           longPrefix + "1",
                                           longPrefix + "2",
                                           std::string("nul\0inside", 10),
                                           std::string("nul\0other", 9)};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        table.insert(keys[i], Record{static_cast<std::int32_t>(i)});
        model[keys[i]] = static_cast<std::int32_t>(i);
    }
    expectHolds(table, model);
    EXPECT_EQ(table.find(std::string(Table::inlineKeyBytes + 2, 'x')), nullptr);
    EXPECT_EQ(table.find(longPrefix), nullptr);
    EXPECT_EQ(table.find("nul"), nullptr);
}

// Every key filed at the last slots, so the run of entries wraps around the end of the
// table; erasing from the front, the middle and the back of that run must leave every
// other key findable from its home.
TEST(FlatStringMap, ErasingFromAWrappedRunKeepsTheRestFindable) {
    constexpr std::uint32_t slots = 16;  // the table's first size
    struct Case {
        const char* name;
        std::vector<std::uint32_t> homes;  // one key per home, inserted in this order
        std::vector<std::size_t> erased;   // indexes into `homes`
    };
    const std::vector<Case> cases = {
        {"front of a wrapped run", {14, 14, 14, 15, 0}, {0}},
        {"middle of a wrapped run", {14, 14, 14, 15, 0}, {2}},
        {"back of a wrapped run", {14, 14, 14, 15, 0}, {4}},
        {"a key at its home behind the gap", {15, 15, 1, 1, 2}, {0, 2}},
        {"every key, oldest first", {13, 13, 14, 15, 15, 0}, {0, 1, 2, 3, 4, 5}},
        {"every key, newest first", {13, 13, 14, 15, 15, 0}, {5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        std::map<std::string, std::int32_t> model;
        for (std::size_t i = 0; i < c.homes.size(); ++i) {
            const std::string key = "key" + std::to_string(i);
            // Hashes differ above the home bits, so only the home collides.
            table.insert(key, c.homes[i] + slots * static_cast<std::uint32_t>(i + 1),
                         Record{static_cast<std::int32_t>(i)});
            model[key] = static_cast<std::int32_t>(i);
        }
        for (std::size_t i : c.erased) {
            const std::string key = "key" + std::to_string(i);
            Table::Entry* entry = table.find(key, c.homes[i] + slots * static_cast<std::uint32_t>(i + 1));
            ASSERT_NE(entry, nullptr) << key;
            table.erase(*entry);
            model.erase(key);
            EXPECT_EQ(contents(table), model);
            for (std::size_t j = 0; j < c.homes.size(); ++j) {
                const std::string other = "key" + std::to_string(j);
                const bool there =
                    table.find(other, c.homes[j] + slots * static_cast<std::uint32_t>(j + 1)) != nullptr;
                EXPECT_EQ(there, model.contains(other)) << other << " after erasing " << key;
            }
        }
    }
}

// Random inserts, updates and erases of short and long keys through growth, against a map.
TEST(FlatStringMap, RandomChangesMatchAMap) {
    Table table;
    std::map<std::string, std::int32_t> model;
    std::mt19937 random(20261225);
    const std::string longKey(Table::inlineKeyBytes, 'L');
    for (int step = 0; step < 20000; ++step) {
        const int n = static_cast<int>(random() % 600);
        const std::string key = (n % 3 == 0 ? longKey : "Key") + std::to_string(n);
        const auto value = static_cast<std::int32_t>(random());
        Table::Entry* entry = table.find(key);
        ASSERT_EQ(entry != nullptr, model.contains(key)) << key;
        if (random() % 3 == 0) {
            if (entry != nullptr) table.erase(*entry);
            model.erase(key);
        } else if (entry != nullptr) {
            entry->record.value = value;
            model[key] = value;
        } else {
            table.insert(key, Record{value});
            model[key] = value;
        }
    }
    expectHolds(table, model);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find(longKey + "3"), nullptr);
    table.insert(longKey + "3", Record{7});
    expectHolds(table, {{longKey + "3", 7}});
}

}  // namespace
}  // namespace croc
