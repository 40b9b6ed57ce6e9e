#include "common/KVX_COL.h"

#include <gtest/gtest.h>

namespace korva::KVX_COL {
namespace {

using platform::Collection;

TEST(KVX_COL, VaciarColeccionLeavesTheCollectionEmptyAndUsable) {
    VaciarColeccion(static_cast<Collection*>(nullptr));  // an absent collection: nothing
    VaciarColeccion(platform::CollectionPtr());

    auto c = Collection::make();
    VaciarColeccion(c);
    EXPECT_EQ(c->Count(), 0);

    c->Add("uno", "A");
    c->Add("dos", "B");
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
    EXPECT_FALSE(KVX_COL::booExisteItem("K_DOC", static_cast<Collection*>(nullptr)));
}

TEST(KVX_COL, booExisteClaveLeavesTheCollectionAlone) {
    platform::Collection col;
    col.Add(1, "DECLARANTE");
    EXPECT_TRUE(KVX_COL::booExisteClave(" declarante", &col));
    EXPECT_FALSE(KVX_COL::booExisteClave("OTRO", &col));
    EXPECT_EQ(col.Count(), 1);
    EXPECT_TRUE(KVX_COL::booExisteClave("X", nullptr));
}

}  // namespace
}  // namespace korva
