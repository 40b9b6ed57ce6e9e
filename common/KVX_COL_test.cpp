/*
 * Checks the collection helpers on small collections, including absent ones, keys in another case
 * or with blanks, and a key that is not there. The replacement test also counts the message boxes,
 * since each failing step shows its own.
 */
#include "common/KVX_COL.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva::KVX_COL {
namespace {

using platform::Collection;

TEST(KVX_COL, VaciarColeccionLeavesTheCollectionEmptyAndUsable) {
    // The cast picks the raw-pointer overload; the next call goes through the CollectionPtr one.
    VaciarColeccion(static_cast<Collection*>(nullptr));  // an absent collection: nothing
    VaciarColeccion(platform::CollectionPtr());

    auto c = Collection::make();
    VaciarColeccion(c);
    EXPECT_EQ(c->Count(), 0);

    c->Add("uno", "A");
    c->Add("dos", "B");
    // An item without a key is mixed in, since emptying goes by position and must not depend on
    // keys.
    c->Add("tres");
    VaciarColeccion(c);
    EXPECT_EQ(c->Count(), 0);
    EXPECT_FALSE(c->Exists("A"));
    c->Add("otra vez", "A");  // the keys are free again
    EXPECT_EQ(c->Item("a").toString(), "otra vez");
}

}  // namespace
}  // namespace korva::KVX_COL

namespace korva {
namespace {

using platform::Collection;

TEST(KVX_COL, ItemTest) {
    Collection c;
    c.Add(1, "K_DOC");
    EXPECT_TRUE(KVX_COL::booExisteItem(" k_doc ", &c));
    EXPECT_FALSE(KVX_COL::booExisteItem("K_OTRO", &c));
    // No collection means no item, so the answer is false.
    EXPECT_FALSE(KVX_COL::booExisteItem("K_DOC", static_cast<Collection*>(nullptr)));
}

TEST(KVX_COL, booExisteClaveLeavesTheCollectionAlone) {
    platform::Collection col;
    col.Add(1, "DECLARANTE");
    EXPECT_TRUE(KVX_COL::booExisteClave(" declarante", &col));
    EXPECT_FALSE(KVX_COL::booExisteClave("OTRO", &col));
    // Blanks trim down to an empty key, which no item holds.
    EXPECT_FALSE(KVX_COL::booExisteClave("  ", &col));
    EXPECT_EQ(col.Count(), 1);
    // With no collection the answer is true, the opposite of booExisteItem.
    EXPECT_TRUE(KVX_COL::booExisteClave("X", nullptr));
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

TEST(KVX_COL, SustituirElementoConClaveKeepsThePlace) {
    auto& sink = korva::testing::sink();
    platform::Collection col;
    col.Add("1", "a");
    col.Add("2", "b");
    col.Add("3", "c");
    // The key is given as "B" although the item was added under "b"; the lookup ignores case.
    KVX_COL::SustituirElementoConClave(col, "B", "nuevo");
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(1).toString(), "1");
    EXPECT_EQ(col.Item(2).toString(), "nuevo");
    EXPECT_EQ(col.Item("b").toString(), "nuevo");
    EXPECT_EQ(col.Item(3).toString(), "3");
    EXPECT_TRUE(sink.shown().empty());
    // A missing key fails in every step, each shown, and changes nothing.
    KVX_COL::SustituirElementoConClave(col, "z", "otro");
    // Four steps, four boxes: the marker cannot be placed before a missing key, so the two later
    // steps that rely on the marker fail as well.
    ASSERT_EQ(sink.shown().size(), 4u);
    EXPECT_EQ(sink.shown().front().title, "SustituirElementoConClave");
    EXPECT_EQ(col.Count(), 3);
    EXPECT_FALSE(col.Exists("z"));
}

}  // namespace
}  // namespace korva
