/*
 * Checks BetterList, a growable array whose size is kept apart from the buffer behind it. Of fills
 * a list through Add, and Items copies out just the elements in use, so contents can be compared
 * without leftover slots. Index access reaches the whole buffer, which lets the tests see what
 * removals and Clear leave behind. Sort is judged by its result and by how often it calls the
 * comparator.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/BetterList.h"

namespace {

// Copies from begin to end, so a cleared or stale slot past the size does not show up here.
template <class T>
std::vector<T> Items(const BetterList<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

BetterList<int> Of(std::initializer_list<int> values) {
    BetterList<int> list;
    for (int v : values) {
        list.Add(v);
    }
    return list;
}

}  // namespace

TEST(BetterList, GrowsTo32ThenDoubles) {
    BetterList<int> list;
    EXPECT_FALSE(list.HasBuffer());
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(1);
    EXPECT_EQ(list.Capacity(), 32);
    for (int i = 2; i <= 32; ++i) {
        list.Add(i);
    }
    EXPECT_EQ(list.Capacity(), 32);
    list.Add(33);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.size(), 33);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[32], 33);  // copied across the growth
}

TEST(BetterList, InsertPlacesInsideTheRangeAndAppendsOtherwise) {
    struct Case {
        int index;
        std::vector<int> expected;
    };
    // Index 1 puts 9 before the 2 and shifts 2 and 3 up. Index 3 equals the size, and like -1 and
    // 50 it appends instead of failing.
    const Case cases[] = {{0, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}},  {2, {1, 2, 9, 3}},
                          {3, {1, 2, 3, 9}}, {-1, {1, 2, 3, 9}}, {50, {1, 2, 3, 9}}};
    for (const Case& c : cases) {
        BetterList<int> list = Of({1, 2, 3});
        list.Insert(c.index, 9);
        EXPECT_EQ(Items(list), c.expected) << "index " << c.index;
    }
    BetterList<int> empty;
    empty.Insert(0, 5);  // grows first, then appends
    EXPECT_EQ(Items(empty), std::vector<int>{5});
    EXPECT_EQ(empty.Capacity(), 32);
}

TEST(BetterList, SearchesAndRemovalsClearTheFreedSlot) {
    BetterList<std::string> list;
    EXPECT_FALSE(list.Remove("a"));  // no buffer
    EXPECT_FALSE(list.Contains("a"));
    EXPECT_EQ(list.IndexOf("a"), -1);
    for (const char* s : {"a", "b", "a", "c"}) {
        list.Add(s);
    }
    EXPECT_EQ(list.IndexOf("a"), 0);
    EXPECT_TRUE(list.Contains("c"));
    EXPECT_TRUE(list.Remove("a"));  // the first one
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(list[3], "");  // freed slot cleared; reachable since access does not check size
    EXPECT_FALSE(list.Remove("z"));

    list.RemoveAt(5);
    list.RemoveAt(-1);
    list.RemoveAt(3);  // == size: ignored
    EXPECT_EQ(list.size(), 3);
    list.RemoveAt(1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(list[2], "");

    EXPECT_EQ(list.Pop(), "c");
    EXPECT_EQ(list[1], "");
    EXPECT_EQ(list.Pop(), "b");
    EXPECT_FALSE(list.Pop().has_value());
    // The size is 0 by now but the capacity is still 32, so 0 to 31 are valid indices and 32 is
    // the first that throws.
    EXPECT_THROW(list[32], std::out_of_range);  // only outside the buffer
}

TEST(BetterList, ClearKeepsTheBufferReleaseDropsIt) {
    BetterList<int> list = Of({1, 2, 3});
    list.Clear();
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(list[0], 1);  // the old values stay in the kept buffer
    EXPECT_TRUE(Items(list).empty());
    list.Release();
    EXPECT_FALSE(list.HasBuffer());
    EXPECT_TRUE(Items(list).empty());
    EXPECT_FALSE(list.Pop().has_value());
}

TEST(BetterList, ToArrayTrimsAndHandsBackTheListsOwnBuffer) {
    BetterList<int> list = Of({4, 5, 6});
    // The span owns nothing. It is last used before the Add below, which needs a larger buffer
    // than the three slots it views.
    std::span<int> array = list.ToArray();
    EXPECT_EQ(array.size(), 3u);
    EXPECT_EQ(list.Capacity(), 3);
    array[1] = 50;  // the same buffer the list uses
    EXPECT_EQ(list[1], 50);
    list.Add(7);  // full: grows to max(2 x 3, 32)
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(Items(list), (std::vector<int>{4, 50, 6, 7}));

    BetterList<int> empty = Of({1});
    // Pop leaves size 0 with the buffer still held, so ToArray has nothing to keep and drops the
    // buffer.
    empty.Pop();
    EXPECT_TRUE(empty.ToArray().empty());
    EXPECT_FALSE(empty.HasBuffer());
}

TEST(BetterList, SortIsStableAndSkipsTheSortedFront) {
    BetterList<std::pair<int, char>> list;
    for (auto p : {std::pair{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}}) {
        list.Add(p);
    }
    // Only the numbers are compared, so the letters show whether equal keys kept their order: 1b
    // 1e 2d 3a 3c reads bedac.
    list.Sort([](const auto& x, const auto& y) { return x.first - y.first; });
    std::string order;
    for (auto& p : list) {
        order += p.second;
    }
    EXPECT_EQ(order, "bedac");

    // 1 2 3 4 6 5: the first pass swaps at the end; the second starts just before where the
    // first found nothing to do (j - 1 = 2), so it takes 3 comparisons instead of 5.
    BetterList<int> nearly = Of({1, 2, 3, 4, 6, 5});
    int comparisons = 0;
    nearly.Sort([&comparisons](int a, int b) {
        ++comparisons;
        return a - b;
    });
    EXPECT_EQ(Items(nearly), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Five comparisons in the first pass and three in the second, which swaps nothing and so ends
    // the sort.
    EXPECT_EQ(comparisons, 8);

    comparisons = 0;
    BetterList<int> three = Of({3, 1, 2});
    three.Sort([&comparisons](int a, int b) {
        ++comparisons;
        return a - b;
    });
    EXPECT_EQ(Items(three), (std::vector<int>{1, 2, 3}));
    // The first pass makes 1 3 2 and then 1 2 3 in two comparisons. It swapped at the very front,
    // so the second pass can skip nothing and takes two more.
    EXPECT_EQ(comparisons, 4);

    BetterList<int> none;
    none.Sort([](int a, int b) { return a - b; });  // no buffer: nothing to do
    EXPECT_FALSE(none.HasBuffer());
}
