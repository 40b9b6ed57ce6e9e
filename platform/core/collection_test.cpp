#include "platform/core/collection.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva::platform {
namespace {

using korva::testing::failureOf;

TEST(Collection, KeysArePositionalAndCaseInsensitive) {
    Collection c;
    c.Add("uno", "K_1");
    c.Add(2, "Año");
    c.Add(Currency::fromLong(3));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1).toString(), "uno");
    EXPECT_EQ(c.Item("k_1").toString(), "uno");
    EXPECT_EQ(c.Item("AÑO").toLong(), 2);
    EXPECT_EQ(c.Item(Variant("año")).toLong(), 2);
    EXPECT_EQ(c.Item(Variant(int32_t(3))).toCurrency(), Currency::fromLong(3));
    EXPECT_EQ(c.IndexOf("año"), 2);
    EXPECT_EQ(c.Key(2), "Año");
}

TEST(Collection, FailuresAreTheRunTimeNumbers) {
    Collection c;
    c.Add("a", "A");
    EXPECT_EQ(failureOf([&] { c.Add("b", "a"); }), err::KeyAlreadyAssociated);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(failureOf([&] { c.Item(0); }), err::SubscriptOutOfRange);
    EXPECT_EQ(failureOf([&] { c.Item(2); }), err::SubscriptOutOfRange);
    EXPECT_EQ(failureOf([&] { c.Item("missing"); }), err::InvalidProcedureCall);
    EXPECT_EQ(failureOf([&] { c.Remove("missing"); }), err::InvalidProcedureCall);
    EXPECT_EQ(failureOf([&] { c.AddBefore("x", "", "missing"); }), err::InvalidProcedureCall);
}

TEST(Collection, AddBeforeAfterAndRemoveShiftPositions) {
    Collection c;
    c.Add("b", "B");
    c.AddBefore("a", "A", 1);
    c.AddAfter("d", "D", "B");
    c.AddBefore("c", "C", "D");
    std::string order;
    for (auto& v : c) order += v.toString();
    EXPECT_EQ(order, "abcd");
    c.Remove(1);
    EXPECT_EQ(c.Item(1).toString(), "b");
    c.Remove("C");
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(2).toString(), "d");
    EXPECT_FALSE(c.Exists("c"));
    c.Add("c again", "c");  // a removed key is free again
    EXPECT_EQ(c.Item("C").toString(), "c again");
}

TEST(Collection, EmptyingFromTheFrontKeepsKeysRight) {
    Collection c;
    for (int i = 1; i <= 1000; ++i) c.Add(int32_t(i), "K_" + std::to_string(i));
    while (c.Count() > 500) c.Remove(1);
    // Adding at the front and in the middle after removals from the front keeps the order.
    c.AddBefore(int32_t(0), "FIRST", 1);
    c.AddAfter(int32_t(-1), "SECOND", 1);
    EXPECT_EQ(c.Item(1).toLong(), 0);
    EXPECT_EQ(c.Item(2).toLong(), -1);
    EXPECT_EQ(c.Item(3).toLong(), 501);
    EXPECT_EQ(c.IndexOf("K_501"), 3);
    while (c.Count() > 1) c.Remove(1);
    EXPECT_EQ(c.Item("K_1000").toLong(), 1000);
    EXPECT_FALSE(c.Exists("K_1"));
    c.Remove(1);
    c.Add("again", "K_1");
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(1).toString(), "again");
}

TEST(Collection, KeysBehaveAlikeWithFewAndManyItems) {
    // A collection of a few keys is walked, a bigger one indexed: both find, refuse and
    // free keys alike, also when it shrinks back and grows again.
    for (int n : {1, 8, 9, 10, 40}) {
        SCOPED_TRACE(n);
        Collection c;
        c.Add("sin clave");
        for (int i = 1; i <= n; ++i) c.Add(int32_t(i), "Clave_" + std::to_string(i));
        EXPECT_EQ(failureOf([&] { c.Add(0, "CLAVE_" + std::to_string(n)); }),
                  err::KeyAlreadyAssociated);
        EXPECT_EQ(c.Count(), n + 1);
        EXPECT_EQ(c.Item("clave_" + std::to_string(n)).toLong(), n);
        EXPECT_EQ(c.IndexOf("CLAVE_1"), 2);
        EXPECT_FALSE(c.Exists("sin clave"));
        c.AddBefore("medio", "Medio", 2);
        EXPECT_EQ(c.IndexOf("medio"), 2);
        EXPECT_EQ(c.IndexOf("clave_" + std::to_string(n)), n + 2);
        c.Remove("MEDIO");
        while (c.Count() > 2) c.Remove(2);
        EXPECT_EQ(c.Item("clave_" + std::to_string(n)).toLong(), n);
        EXPECT_EQ(c.Exists("Clave_1"), n == 1);
        for (int i = 1; i < n; ++i) c.Add(int32_t(-i), "Clave_" + std::to_string(i));
        EXPECT_EQ(c.Item("CLAVE_1").toLong(), n > 1 ? -1 : 1);
        EXPECT_EQ(c.IndexOf("clave_1"), n > 1 ? 3 : 2);
        c.Clear();
        EXPECT_FALSE(c.Exists("Clave_1"));
        c.Add("otra vez", "Clave_1");
        EXPECT_EQ(c.Item("clave_1").toString(), "otra vez");
    }
}

TEST(Collection, PreparedKeysAreTheKeysTheyWereMadeFrom) {
    // Keys folded once and plain keys are one and the same key, walked or indexed, ASCII or
    // not: found in any case, refused twice whichever way they come (a text made in its
    // place too), removed alike.
    const Collection::PreparedKey ano("Año"), vacia("");
    for (int n : {0, 3, 8, 9, 20}) {
        SCOPED_TRACE(n);
        Collection c;
        c.Reserve(n + 3);
        for (int i = 1; i <= n; ++i) c.Add(int32_t(i), "Clave_" + std::to_string(i));
        c.Add("año", ano);
        c.Add("sin clave", vacia);
        c.AddText(std::string_view("preparada"), Collection::PreparedKey("K_" + std::to_string(n)));
        EXPECT_EQ(c.Count(), n + 3);
        EXPECT_EQ(c.Item(n + 3).toString(), "preparada");
        EXPECT_EQ(c.Key(n + 1), "Año");
        EXPECT_EQ(c.Key(n + 2), "");
        EXPECT_EQ(c.Item("AÑO").toString(), "año");
        EXPECT_EQ(c.IndexOf("k_" + std::to_string(n)), n + 3);
        EXPECT_EQ(failureOf([&] { c.Add(0, "año"); }), err::KeyAlreadyAssociated);
        EXPECT_EQ(failureOf([&] { c.Add(0, Collection::PreparedKey("AñO")); }),
                  err::KeyAlreadyAssociated);
        EXPECT_EQ(failureOf([&] { c.AddText("otro", ano); }), err::KeyAlreadyAssociated);
        if (n > 0) {
            EXPECT_EQ(failureOf([&] { c.Add(0, Collection::PreparedKey("CLAVE_1")); }),
                      err::KeyAlreadyAssociated);
        }
        EXPECT_EQ(c.Count(), n + 3);
        c.Remove("año");
        EXPECT_FALSE(c.Exists("Año"));
        c.Add("otra vez", ano);
        EXPECT_EQ(c.Item("año").toString(), "otra vez");
    }
}

TEST(Collection, PreparedKeysStayWithEveryCollectionGivenThem) {
    // One prepared key (and its copies) given to many collections, walked and indexed, is
    // each collection's own key: it stays after the prepared key and the other collections
    // are gone, and removing it from one leaves it in the others.
    std::vector<CollectionPtr> colecciones;
    {
        const Collection::PreparedKey ano("Año_1"), ascii("K_7");
        const Collection::PreparedKey copia = ano;
        for (int c = 0; c < 12; ++c) {
            auto col = Collection::make();
            col->Add(int32_t(c), c % 2 ? copia : ano);
            col->Add("siete", ascii);
            for (int i = 0; i < c; ++i) col->Add(int32_t(i), "Otra_" + std::to_string(i));
            colecciones.push_back(col);
        }
    }
    // Another prepared key of the same letters is the same key, its text as it was given.
    auto mayusculas = Collection::make();
    mayusculas->Add("mayúsculas", Collection::PreparedKey("AÑO_1"));
    EXPECT_EQ(mayusculas->Key(1), "AÑO_1");
    EXPECT_EQ(failureOf([&] { mayusculas->Add(0, Collection::PreparedKey("año_1")); }),
              err::KeyAlreadyAssociated);
    EXPECT_EQ(mayusculas->Item("Año_1").toString(), "mayúsculas");
    colecciones.erase(colecciones.begin(), colecciones.begin() + 2);
    for (size_t n = 0; n < colecciones.size(); ++n) {
        SCOPED_TRACE(n);
        Collection& col = *colecciones[n];
        const int c = static_cast<int>(n) + 2;
        EXPECT_EQ(col.Key(1), "Año_1");
        EXPECT_EQ(col.Key(2), "K_7");
        EXPECT_EQ(col.Item("AÑO_1").toLong(), c);
        EXPECT_EQ(col.IndexOf("k_7"), 2);
        EXPECT_EQ(failureOf([&] { col.Add(0, "año_1"); }), err::KeyAlreadyAssociated);
        EXPECT_EQ(failureOf([&] { col.Add(0, Collection::PreparedKey("k_7")); }),
                  err::KeyAlreadyAssociated);
        if (n % 2 == 0) col.Remove("año_1");
    }
    for (size_t n = 0; n < colecciones.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(colecciones[n]->Exists("AÑO_1"), n % 2 == 1);
        EXPECT_EQ(colecciones[n]->Item("K_7").toString(), "siete");
    }
}

TEST(Collection, ManyKeysStayFoundWhileRemovedInAnyOrder) {
    // Enough keys to grow the index several times; removals from anywhere, in a scrambled
    // order, leave every other key found and the removed ones gone.
    constexpr int kClaves = 300;
    Collection c;
    for (int i = 0; i < kClaves; ++i) c.Add(int32_t(i), "k" + std::to_string(i));
    std::vector<int> orden;
    for (int i = 0; i < kClaves; ++i) orden.push_back((i * 7919) % kClaves);
    std::vector<bool> quitada(kClaves, false);
    for (size_t n = 0; n < orden.size(); ++n) {
        const int k = orden[n];
        c.Remove("K" + std::to_string(k));
        quitada[static_cast<size_t>(k)] = true;
        if (n % 37 != 0 && n + 1 != orden.size()) continue;
        SCOPED_TRACE(n);
        for (int i = 0; i < kClaves; ++i) {
            const Variant* v = c.Find("k" + std::to_string(i));
            ASSERT_EQ(v == nullptr, quitada[static_cast<size_t>(i)]) << i;
            if (v) {
                EXPECT_EQ(v->toLong(), i);
            }
        }
    }
    EXPECT_EQ(c.Count(), 0);
    c.Add("de nuevo", "k5");
    EXPECT_EQ(c.Item("K5").toString(), "de nuevo");
}

TEST(Collection, KeysLookedForNearTheirPlaceAreTheKeysFindFinds) {
    // A key looked for first where the caller expects it is the item Find finds, whether it
    // stands there, elsewhere or nowhere, in a walked, an indexed and a long collection; the
    // place after it comes back, unknown (0) only where a long collection would be walked.
    struct Caso {
        const char* clave;
        int32_t esperada;  // the place the caller expects
        bool alli;         // the item stands there
    };
    const Caso casos[] = {
        {"K_2", 3, true},  {"k_2", 3, true},   {"K_2", 4, false}, {"K_2", 1, false},
        {"K_2", 0, false}, {"K_2", -5, false}, {"AÑO", -1, true}, {"año", 2, false},
        {"K_0", 3, false}, {"", 3, false},
    };
    for (int n : {3, 40, 1500}) {
        Collection c;
        c.Add("sin clave");
        for (int i = 1; i <= n; ++i) c.Add(int32_t(i), "K_" + std::to_string(i));
        c.Add("año", "Año");
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::to_string(n) + " " + caso.clave + " " +
                         std::to_string(caso.esperada));
            const Collection::PreparedKey clave(caso.clave);
            const Variant* esperado = c.Find(caso.clave);
            int32_t lugar = caso.esperada == -1 ? c.Count() : caso.esperada;
            const Variant* hallado = c.FindNear(clave, lugar);
            EXPECT_EQ(hallado, esperado);
            const int32_t despues = esperado ? c.IndexOf(caso.clave) + 1 : 0;
            EXPECT_EQ(lugar, caso.alli || c.Count() <= 1024 ? despues : 0);
            int32_t fuera = c.Count() + 1;
            EXPECT_EQ(c.FindNear(clave, fuera), esperado);
        }
    }
    // An item added with the prepared key itself, and one added by AddUnique with a key held
    // already: the first item of that key is the one found, wherever the caller looks.
    const Collection::PreparedKey preparada("K_5");
    for (bool unica : {false, true}) {
        SCOPED_TRACE(unica);
        Collection c;
        for (int i = 1; i <= 20; ++i) {
            if (i == 5)
                c.Add(int32_t(i), preparada);
            else
                c.AddUnique(int32_t(i), "K_" + std::to_string(i));
        }
        if (unica) c.AddUnique("repetida", "k_5");
        for (int32_t lugar : {5, 21}) {
            const Variant* hallado = c.FindNear(preparada, lugar);
            ASSERT_NE(hallado, nullptr);
            EXPECT_EQ(hallado->toLong(), 5);
            EXPECT_EQ(lugar, 6);
        }
    }
}

TEST(Collection, KeysAddedAsUniqueAreKeysLikeAnyOther) {
    // Keys added as new, below and beyond the indexed size and after plain keys, are found in
    // any case and in their places once anything asks by key, refuse a second item, move
    // with insertions and removals from either end, and are gone after emptying; a few keys
    // are still checked when added. The same with the keys given as texts and prepared, and
    // with texts added under prepared keys that are not looked for at all.
    enum Modo { kTexto, kPreparada, kSinBuscar };
    for (Modo modo : {kTexto, kPreparada, kSinBuscar}) {
        for (int previas : {0, 3, 12}) {
            for (int n : {2, 8, 9, 50}) {
                SCOPED_TRACE(std::to_string(modo) + " " + std::to_string(previas) + " " +
                             std::to_string(n));
                Collection c;
                auto agregarUnica = [&](Variant v, const std::string& clave) {
                    if (modo == kPreparada)
                        c.AddUnique(std::move(v), Collection::PreparedKey(clave));
                    else if (modo == kSinBuscar)
                        c.AddTextUnique(v.toString(), Collection::PreparedKey(clave));
                    else
                        c.AddUnique(std::move(v), clave);
                };
                for (int i = 1; i <= previas; ++i)
                    c.Add(int32_t(-i), "Previa_" + std::to_string(i));
                for (int i = 1; i <= n; ++i) agregarUnica(int32_t(i), "K_" + std::to_string(i));
                agregarUnica("sin clave", "");
                EXPECT_EQ(c.Count(), previas + n + 1);
                EXPECT_EQ(c.Key(previas + n), "K_" + std::to_string(n));
                EXPECT_EQ(c.Item("k_" + std::to_string(n)).toLong(), n);
                EXPECT_EQ(c.IndexOf("K_1"), previas + 1);
                EXPECT_EQ(c.Exists("PREVIA_1"), previas > 0);
                EXPECT_EQ(failureOf([&] { c.Add(0, "k_1"); }), err::KeyAlreadyAssociated);
                agregarUnica(int32_t(n + 1), "K_" + std::to_string(n + 1));
                c.AddBefore("primero", "Primero", 1);
                EXPECT_EQ(c.IndexOf("k_" + std::to_string(n + 1)), previas + n + 3);
                c.Remove(1);
                c.Remove(c.Count());
                EXPECT_EQ(c.Item("K_" + std::to_string(n)).toLong(), n);
                c.Remove("K_1");
                EXPECT_FALSE(c.Exists("K_1"));
                EXPECT_EQ(c.IndexOf("K_2"), previas + 1);
                c.Clear();
                EXPECT_FALSE(c.Exists("K_2"));
                agregarUnica("otra vez", "K_2");
                EXPECT_EQ(c.Item("k_2").toString(), "otra vez");
            }
        }
    }
    Collection pocas;
    pocas.AddUnique(1, "a");
    EXPECT_EQ(failureOf([&] { pocas.AddUnique(2, "A"); }), err::KeyAlreadyAssociated);
    EXPECT_EQ(failureOf([&] { pocas.AddUnique(3, Collection::PreparedKey("A")); }),
              err::KeyAlreadyAssociated);
    EXPECT_EQ(pocas.Count(), 1);
    // A key given twice without being looked for: the first item is the one found.
    Collection repetidas;
    repetidas.AddTextUnique("1", Collection::PreparedKey("a"));
    repetidas.AddTextUnique("2", Collection::PreparedKey("A"));
    EXPECT_EQ(repetidas.Count(), 2);
    EXPECT_EQ(repetidas.Item("a").toString(), "1");
    EXPECT_EQ(repetidas.IndexOf("A"), 1);
}

// An item's key is kept in the room its value leaves: giving an item values of every kind, of
// every size of text and in any order, leaves it with its key (a text of its own, a prepared
// key, or none), found by it in a walked and in an indexed collection.
TEST(Collection, AnItemKeepsItsKeyWhateverValueItIsGiven) {
    const Variant valores[] = {Variant(),
                               Variant::null(),
                               Variant(true),
                               Variant(int16_t(-7)),
                               Variant(int32_t(123456)),
                               Variant(Currency::fromLong(42)),
                               Variant(2.5),
                               Variant(Date::fromParts(2024, 2, 29, 0, 0, 0)),
                               Variant(""),
                               Variant("corto"),
                               Variant(std::string(15, 'x')),
                               Variant("un texto bastante más largo que el de una línea corta"),
                               Variant(Collection::make())};
    const Collection::PreparedKey preparada("Campo_Preparado");
    for (int otras : {0, 20}) {
        SCOPED_TRACE(otras);
        Collection c;
        for (int i = 1; i <= otras; ++i) c.Add(int32_t(i), "Otra_" + std::to_string(i));
        c.Add(0, "Clave_Propia_Bastante_Larga");
        c.Add(0, preparada);
        c.Add(0);
        const int32_t propia = otras + 1, conPreparada = otras + 2, sinClave = otras + 3;
        for (const Variant& a : valores) {
            for (const Variant& b : valores) {
                c.Item(propia) = a;
                c.Item(conPreparada) = b;
                c.Item(sinClave) = a;
                c.Item(sinClave) = b;
                ASSERT_EQ(c.Key(propia), "Clave_Propia_Bastante_Larga");
                ASSERT_EQ(c.Key(conPreparada), "Campo_Preparado");
                ASSERT_EQ(c.Key(sinClave), "");
                ASSERT_EQ(c.IndexOf("clave_propia_bastante_larga"), propia);
                ASSERT_EQ(c.IndexOf("CAMPO_PREPARADO"), conPreparada);
                ASSERT_EQ(c.Item(propia).type(), a.type());
                ASSERT_EQ(c.Item("Campo_Preparado").type(), b.type());
                ASSERT_EQ(c.Item(sinClave).type(), b.type());
                if (const std::string* t = b.stringPtr()) {
                    ASSERT_EQ(c.Item(conPreparada).toString(), *t);
                }
            }
        }
        c.Item(propia) = valores[std::size(valores) - 1];
        c.Item(propia) = Variant(std::string(40, 'y'));
        EXPECT_EQ(c.Item("Clave_Propia_Bastante_Larga").toString(), std::string(40, 'y'));
        c.Remove("Clave_Propia_Bastante_Larga");
        EXPECT_EQ(c.IndexOf("Campo_Preparado"), otras + 1);
    }
}

TEST(Collection, NestedCollectionsAreShared) {
    auto outer = Collection::make();
    auto inner = Collection::make();
    outer->Add(inner, "INNER");
    Variant copy = outer->Item("INNER");
    copy.toCollection()->Add("x");
    EXPECT_EQ(inner->Count(), 1);
    EXPECT_EQ(failureOf([&] { Variant("text").toCollection(); }), err::ObjectRequired);
}

// Made collections and their slots are blocks that go back for reuse: collections growing
// from a few slots into many, side by side, keep their own items, and a collection let go
// lets its values go.
TEST(Collection, MadeCollectionsKeepTheirItemsAsTheyGrowAndReleaseThem) {
    auto testigo = std::make_shared<Collection>();
    std::vector<CollectionPtr> colecciones;
    for (int c = 0; c < 50; ++c) colecciones.push_back(Collection::make());
    for (int i = 1; i <= 70; ++i)
        for (int c = 0; c < 50; ++c)
            colecciones[static_cast<size_t>(c)]->Add(std::to_string(c) + "/" + std::to_string(i),
                                                     "K_" + std::to_string(i));
    colecciones[7]->Add(testigo, "testigo");
    for (int c = 0; c < 50; ++c) {
        const Collection& col = *colecciones[static_cast<size_t>(c)];
        ASSERT_EQ(col.Count(), c == 7 ? 71 : 70);
        for (int i = 1; i <= 70; i += 23) {
            EXPECT_EQ(col.Item(i).toString(), std::to_string(c) + "/" + std::to_string(i));
            EXPECT_EQ(col.Item("k_" + std::to_string(i)).toString(),
                      std::to_string(c) + "/" + std::to_string(i));
        }
    }
    EXPECT_EQ(testigo.use_count(), 2);
    colecciones.clear();
    EXPECT_EQ(testigo.use_count(), 1);
    auto otra = Collection::make();
    otra->Add("de nuevo", "K_1");
    EXPECT_EQ(otra->Item("K_1").toString(), "de nuevo");
    EXPECT_EQ(otra->Count(), 1);
}

}  // namespace
}  // namespace korva::platform
