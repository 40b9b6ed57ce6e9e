/*
 * Exercises the collection through its public members, with a new object in each test. Lookups by
 * key and by position are checked against each other, since both must still agree after failed
 * calls, removals and clearing.
 */
#include "base/clsColeccion.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using platform::Variant;

TEST(clsColeccion, KeysAndPositions) {
    clsColeccion c;
    EXPECT_EQ(c.lngCount(), 0);
    EXPECT_TRUE(c.Item("A").isEmpty());
    c.Add("uno", "A");
    c.Add("dos", "B");
    c.Add("tres", "C");
    // The key was added as "B", so this also shows that case is ignored.
    EXPECT_EQ(c.lngIndice("b"), 2);
    EXPECT_EQ(c.strClave(3), "C");
    EXPECT_EQ(c.lngCount(), 3);
    EXPECT_EQ(c.Item("c").toString(), "tres");
    EXPECT_EQ(c.Item(int32_t{1}).toString(), "uno");
    std::string walk;
    for (auto& item : c) walk += item.toString() + ";";
    EXPECT_EQ(walk, "uno;dos;tres;");
}

TEST(clsColeccion, FailuresAreSwallowed) {
    clsColeccion c;
    c.Add("uno", "A");
    c.Add("otro", "a");  // present already
    EXPECT_EQ(c.lngCount(), 1);
    // The second Add used the same key in another case and was dropped, so the first value must
    // remain.
    EXPECT_EQ(c.Item("A").toString(), "uno");
    EXPECT_TRUE(c.Item("missing").isEmpty());
    EXPECT_TRUE(c.Item(int32_t{9}).isEmpty());
    EXPECT_EQ(c.strClave(9), "");
    EXPECT_EQ(c.lngIndice("missing"), 0);
    c.Remove("missing");
    c.Remove(int32_t{9});
    EXPECT_EQ(c.lngCount(), 1);
}

TEST(clsColeccion, BlankKeyAddsWithoutKey) {
    clsColeccion c;
    c.Add("a", "   ");
    c.Add("b");
    EXPECT_EQ(c.lngCount(), 2);
    EXPECT_EQ(c.strClave(1), "");
    EXPECT_EQ(c.strClave(2), "");
}

TEST(clsColeccion, ObjectItemsAreShared) {
    clsColeccion c;
    auto inner = platform::Collection::make();
    c.Add(Variant(inner), "OBJ");
    // The item read back must be the inner collection itself, not another one with equal contents.
    EXPECT_EQ(c.Item("obj").toCollection(), inner);
}

TEST(clsColeccion, RemoveKeepsKeysAndPositionsInStep) {
    clsColeccion c;
    c.Add("a", "A");
    c.Add("b", "B");
    c.Add("x");
    c.Add("c", "C");
    c.Remove("B");
    EXPECT_EQ(c.lngCount(), 3);
    EXPECT_EQ(c.strClave(1), "A");
    // "B" stood at position 2. With it gone, the item without a key moves from 3 to 2 and "C" from
    // 4 to 3.
    EXPECT_EQ(c.strClave(2), "");
    EXPECT_EQ(c.strClave(3), "C");
    EXPECT_EQ(c.lngIndice("c"), 3);
    c.Remove(int32_t{2});  // an item without a key, by position
    EXPECT_EQ(c.lngCount(), 2);
    EXPECT_EQ(c.lngIndice("C"), 2);
    EXPECT_EQ(c.Item(int32_t{2}).toString(), "c");
}

TEST(clsColeccion, ClearThenUseAgain) {
    clsColeccion c;
    c.Add("a", "A");
    c.Clear();
    EXPECT_EQ(c.lngCount(), 0);
    // Reusing "A" shows that Clear frees the keys too: a key still present would make this Add do
    // nothing.
    c.Add("b", "A");
    EXPECT_EQ(c.lngCount(), 1);
    EXPECT_EQ(c.lngIndice("A"), 1);
}

}  // namespace
}  // namespace korva
