/*
 * Checks the linked-list helpers and the sorts on small hand-made inputs. Most list tests first
 * call ensure_arena, build nodes and names with make_list, run one helper, and flatten the result
 * with names_of so that order can be compared as plain strings. The allocator's counters are
 * shared by the whole process, so the freeing test compares them before and after. The last test
 * builds its nodes by hand, because it has to use up the allocator before sorting.
 */
#include "base/lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory.h"
#include "base/sort.h"
#include "base/strings.h"
#include "support/test_env.h"

namespace kx {
namespace {

struct Entry {
    Entry* next;
    char* name;
    int key;
};

// Builds a list in the given order from the allocator; names are "key" plus a tag so that equal
// keys can be told apart.
Entry* make_list(const std::vector<std::string>& names, const std::vector<int>& keys = {}) {
    Entry* head = nullptr;
    // The test happens before the decrement, so the unsigned index stops cleanly at zero. Walking
    // from the last name and putting each node in front of the head yields the given order; no
    // names yield a null list.
    for (size_t i = names.size(); i-- > 0;) {
        Entry* e = static_cast<Entry*>(mem_alloc(sizeof(Entry)));
        e->next = head;
        e->name = str_dup(names[i].c_str());
        // When keys are given there must be at least one per name, since the index is not checked.
        e->key = keys.empty() ? 0 : keys[i];
        head = e;
    }
    return head;
}

std::vector<std::string> names_of(const Entry* list) {
    std::vector<std::string> names;
    for (; list; list = list->next) names.push_back(list->name);
    return names;
}

// The difference is cut to 16 bits, so keys must lie within 32767 of each other for the sign to be
// right. Keys 1 and 2 give -1.
int16_t by_key(const Entry* a, const Entry* b) {
    return int16_t(a->key - b->key);
}

TEST(Lists, WalkingAndFinding) {
    test::ensure_arena();
    Entry* list = make_list({"one", "two", "Three"});
    EXPECT_EQ(list_length(list), 3);
    EXPECT_EQ(list_length<Entry>(nullptr), 0);
    EXPECT_STREQ(list_at(list, 0)->name, "one");
    EXPECT_STREQ(list_at(list, 2)->name, "Three");
    EXPECT_EQ(list_at(list, 3), nullptr);
    EXPECT_EQ(list_at(list, -1), nullptr);
    EXPECT_EQ(list_index(list, list_at(list, 2)), 2);
    Entry stranger{nullptr, list->name, 0};  // same name, different node
    EXPECT_EQ(list_index(list, &stranger), -1);
    EXPECT_EQ(list_find_name("two", list), list_at(list, 1));
    EXPECT_EQ(list_find_name("three", list), nullptr);
    EXPECT_EQ(list_find_name("Three", list), list_at(list, 2));
}

TEST(Lists, FreeingReturnsNodesAndNamesToTheAllocator) {
    test::ensure_arena();
    const uint32_t free_before = mem_free_total();
    named_list_free(make_list({"a", "b", "c"}));
    EXPECT_EQ(mem_free_total(), free_before);
    EXPECT_EQ(mem_allocated_blocks(), 0u);

    Entry* plain = make_list({"x", "y"});
    // The name pointers are copied out first because the nodes may not be read once list_free has
    // released them.
    char* names[] = {plain->name, plain->next->name};
    list_free(plain);
    EXPECT_EQ(mem_allocated_blocks(), 2u);  // only the names are left
    for (char* name : names) mem_free(name);
    EXPECT_EQ(mem_free_total(), free_before);
}

TEST(Sorting, NamesSortInByteOrder) {
    test::ensure_arena();
    struct Case {
        std::vector<std::string> in, out;
    };
    // Upper case sorts before lower case because bytes are compared: 'C' is 67 and 'a' is 97. The
    // empty case passes a null list through sort_names.
    const std::vector<Case> cases = {
        {{"b", "a", "C"}, {"C", "a", "b"}},
        {{"walk.fli", "WALK.FLI", "a.fli", "Z"}, {"WALK.FLI", "Z", "a.fli", "walk.fli"}},
        {{"only"}, {"only"}},
        {{}, {}},
        {{"e", "d", "c", "b", "a", "f", "g"}, {"a", "b", "c", "d", "e", "f", "g"}},
    };
    for (const Case& c : cases) EXPECT_EQ(names_of(sort_names(make_list(c.in))), c.out);
}

TEST(Sorting, EqualKeysComeOutInTheOrderTheGapSortLeaves) {
    test::ensure_arena();
    // The array sort only exchanges on a negative comparison and the list is relinked from the
    // array back to front, so these equal keys end up reversed.
    struct Case {
        std::vector<std::string> names;
        std::vector<int> keys;
        std::vector<std::string> out;
    };
    // In the last case the keys 3, 1, 2 put the array largest first as x, z, y; relinking from its
    // back gives y, z, x.
    const std::vector<Case> cases = {
        {{"1a", "2", "1b", "3"}, {1, 2, 1, 3}, {"1b", "1a", "2", "3"}},
        {{"a", "b"}, {5, 5}, {"b", "a"}},
        {{"x", "y", "z"}, {3, 1, 2}, {"y", "z", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names_of(sort_list(make_list(c.names, c.keys), by_key)), c.out);
}

TEST(Sorting, ArraysSortLargestFirst) {
    std::vector<int> values = {4, -3, 9, 0, 9, 12, -7, 5, 1};
    std::vector<int*> pointers;
    // The pointers refer into values, so that vector must not grow or be reordered while they are
    // in use.
    for (int& v : values) pointers.push_back(&v);
    sort_array(pointers.data(), int(pointers.size()),
               [](const int* a, const int* b) { return int16_t(*a - *b); });
    std::vector<int> sorted;
    for (int* p : pointers) sorted.push_back(*p);
    EXPECT_EQ(sorted, (std::vector<int>{12, 9, 9, 5, 4, 1, 0, -3, -7}));

    int single = 1;
    int* one[] = {&single};
    // This comparison asks for an exchange every time, so the pointer stays put only if a single
    // element is never compared with something outside the array.
    sort_array(one, 1, [](const int*, const int*) { return int16_t(-1); });
    EXPECT_EQ(one[0], &single);
}

TEST(Sorting, ListStaysAsItWasWhenThePointerArrayCannotBeHad) {
    alignas(16) static uint8_t arena[16 * 16];
    mem_add_block(arena, 16);
    Entry nodes[3] = {{&nodes[1], const_cast<char*>("c"), 0},
                      {&nodes[2], const_cast<char*>("a"), 0},
                      {nullptr, const_cast<char*>("b"), 0}};
    // Takes memory until even a one-byte request fails, leaving nothing for the sort's pointer
    // array. The nodes and names live outside the arena, so the list itself remains valid.
    while (mem_alloc(1)) {
    }
    EXPECT_EQ(names_of(sort_names(&nodes[0])), (std::vector<std::string>{"c", "a", "b"}));
}

}  // namespace
}  // namespace kx
