#pragma once
// The keyed collection: ordered, counted from 1, with optional text keys that are unique
// and found without regard to letter case. Lookup by key is O(1) (a collection of a few
// keys is walked instead of indexed); removal from either end is O(1); removal in the middle
// moves the later items up.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pool.h"
#include "platform/core/variant.h"

namespace korva::platform {

class Collection : public Object {
    // A key as the collection keeps it: the text given, its hash and, for a key that is not
    // ASCII, its folded form, which follows it (a FoldedKeyText; an ASCII key is its own folded
    // form read with its letters in lower case).
    struct KeyText {
        std::string key;
        uint32_t hash = 0;
        bool hasFolded = false;  // a FoldedKeyText

        // The key without regard to case, as compared byte by byte with its ASCII letters in
        // lower case.
        std::string_view foldedView() const;
        // The size of the key of a text, with its folded form when it is not ASCII.
        static size_t sizeFor(bool ascii) {
            return ascii ? sizeof(KeyText) : sizeof(FoldedKeyText);
        }
        // The key of a text (not empty) made in its place, of sizeFor(ascii) bytes.
        static const KeyText* makeAt(void* place, const std::string& key, bool ascii);
        // Destroys a key made by makeAt; its place stays.
        static void destroy(const KeyText* k);
    };
    struct FoldedKeyText : KeyText {
        std::string folded;
    };
    // An entry's key: its own (a key given as text), made in the entry's block just after
    // the entry and destroyed with it, or a prepared key's, which stays for the life of the
    // process and is only pointed to; none for an item without a key. The pointer, whose
    // lowest bit tells a prepared key, is kept in seven bytes, so that it fits in the room
    // that the value leaves at the end of its storage (a process's addresses fit in 56 bits).
    class KeyRef {
    public:
        KeyRef() = default;
        static KeyRef beside(const KeyText* k) { return KeyRef(reinterpret_cast<uintptr_t>(k)); }
        static KeyRef prepared(const KeyText* k) {
            return k ? KeyRef(reinterpret_cast<uintptr_t>(k) | 1) : KeyRef();
        }
        KeyRef(const KeyRef&) = delete;
        KeyRef& operator=(const KeyRef&) = delete;
        // Only ever moved as it is made: an entry's own key stays in the entry's block.
        KeyRef(KeyRef&& o) noexcept : KeyRef(o.bits()) { o.set(0); }
        KeyRef& operator=(KeyRef&&) = delete;
        ~KeyRef() {
            if (isOwn()) KeyText::destroy(get());
        }
        explicit operator bool() const { return bits() != 0; }
        // A key of the entry's own, in its block.
        bool isOwn() const {
            const uintptr_t b = bits();
            return b != 0 && !(b & 1);
        }
        const KeyText* get() const {
            return reinterpret_cast<const KeyText*>(bits() & ~uintptr_t{1});
        }
        const KeyText* operator->() const { return get(); }
        const KeyText& operator*() const { return *get(); }

    private:
        // Seven bytes, read and written as two overlapping words of four.
        static constexpr size_t kBytes = 7;
        static_assert(std::endian::native == std::endian::little);
        explicit KeyRef(uintptr_t b) { set(b); }
        uintptr_t bits() const {
            uint32_t low, high;
            std::memcpy(&low, m_bytes, 4);
            std::memcpy(&high, m_bytes + 3, 4);
            return low | (uintptr_t{high} << 24);
        }
        void set(uintptr_t b) {
            if (b >> (8 * kBytes)) std::abort();  // not an address of this process
            const auto low = static_cast<uint32_t>(b), high = static_cast<uint32_t>(b >> 24);
            std::memcpy(m_bytes, &low, 4);
            std::memcpy(m_bytes + 3, &high, 4);
        }
        unsigned char m_bytes[kBytes] = {};
    };
    static_assert(alignof(KeyText) > 1 && alignof(FoldedKeyText) == alignof(KeyText));

    struct Entry {
        // The key lies in the room at the end of the value's storage (see Variant): an entry
        // is no larger than its value.
        [[no_unique_address]] Variant value;
        KeyRef key;  // none when the item has none

        bool hasKey() const { return static_cast<bool>(key); }
        size_t hash() const { return key->hash; }
        // Entries come and go by the hundred thousand in loaders: they are blocks of the pool,
        // handed out again once given back. An entry with a key of its own is one block with
        // that key (see makeEntry), one block less to take, to give back and to reach.
        static void* operator new(size_t size) { return pool::take(size, kBlockAlign); }
        // For an entry whose making failed.
        static void operator delete(void* p, size_t size) { pool::give(p, size, kBlockAlign); }
        static void operator delete(Entry* e, std::destroying_delete_t) {
            const size_t size = !e->key.isOwn()     ? sizeof(Entry)
                                : e->key->hasFolded ? kWithFoldedKeySize
                                                    : kWithKeySize;
            e->~Entry();
            pool::give(e, size, kBlockAlign);
        }
    };
    static_assert(sizeof(Entry) == sizeof(Variant));
    // Where an entry's own key stands in its block, and the size of the block.
    static constexpr size_t kKeyAt =
        (sizeof(Entry) + alignof(KeyText) - 1) / alignof(KeyText) * alignof(KeyText);
    static constexpr size_t kWithKeySize = kKeyAt + sizeof(KeyText);
    static constexpr size_t kWithFoldedKeySize = kKeyAt + sizeof(FoldedKeyText);
    static constexpr size_t kBlockAlign = alignof(Entry) > alignof(KeyText) ? alignof(Entry)
                                                                            : alignof(KeyText);
    // A new entry with the item and, unless the key is empty, a key of its own.
    static std::unique_ptr<Entry> makeEntry(Variant item, const std::string& key);

    // The entries with a key by their folded key: open addressing in one array, so that an
    // index costs one allocation however many keys it holds. A collection that is never
    // indexed (most hold a few keys, or none) only holds the pointer to it. Beside the keys,
    // the count of the last items, added by AddUnique, whose keys it does not hold yet.
    class KeyIndex {
    public:
        bool empty() const { return size() == 0; }
        size_t size() const { return m_table ? m_table->count : 0; }
        int32_t pending() const { return m_table ? m_table->pending : 0; }
        void addPending() {
            if (!m_table) m_table = std::make_unique<Table>();
            ++m_table->pending;
        }
        // The count of the keys not held yet, which the caller takes in now.
        int32_t takePending() {
            if (!m_table) return 0;
            const int32_t n = m_table->pending;
            m_table->pending = 0;
            return n;
        }
        // The entry whose folded key the probe reads as (see collection.cpp), the probe's hash
        // given.
        Entry* find(std::string_view probe, size_t hash) const;
        // False (and nothing added) when the folded key is already there.
        bool insert(Entry* e);
        void erase(const Entry* e);
        // Room for this many keys without growing.
        void reserve(size_t count);
        // Empties the index; its room stays for the keys to come.
        void clear() {
            if (!m_table) return;
            m_table->cells.clear();
            m_table->count = 0;
            m_table->pending = 0;
            m_table->shadows = false;
        }
        // Whether an item added by AddUnique has a key that an earlier item had already: the
        // index holds the earlier one, which is the one found.
        bool shadows() const { return m_table && m_table->shadows; }
        void noteShadowed() { m_table->shadows = true; }

    private:
        void grow();
        // Moves every key into a table of this many cells (a power of two).
        void rehash(size_t size);
        // The hash beside the entry, so that a probe reads no entry but the one it finds.
        struct Slot {
            Entry* entry = nullptr;
            size_t hash = 0;
        };
        struct Table {
            std::vector<Slot> cells;  // a power of two in size, at most half full
            size_t count = 0;
            int32_t pending = 0;
            bool shadows = false;
        };
        std::unique_ptr<Table> m_table;  // none until the first key is indexed
    };

    // The entries in order: a vector whose first `head` slots are already removed, so that
    // removal from the front is O(1) amortised and an empty collection allocates nothing.
    // A collection holds at most INT32_MAX items, so the head fits in 32 bits, and what holds
    // the entries may put a small member in the room left after it.
    class Entries {
    public:
        using Slot = std::unique_ptr<Entry>;
        // The slots of a small collection are a block of the pool too.
        using Vector = std::vector<Slot, pool::Allocator<Slot>>;
        size_t size() const { return m_v.size() - m_head; }
        bool empty() const { return size() == 0; }
        Slot& operator[](size_t i) { return m_v[m_head + i]; }
        const Slot& operator[](size_t i) const { return m_v[m_head + i]; }
        const Slot& front() const { return m_v[m_head]; }
        const Slot& back() const { return m_v.back(); }
        Vector::iterator begin() { return m_v.begin() + static_cast<std::ptrdiff_t>(m_head); }
        Vector::iterator end() { return m_v.end(); }
        void insert(size_t pos, Slot e);
        // Adds at the end: the common case, kept short.
        void push_back(Slot e) {
            if (m_v.capacity() == 0) m_v.reserve(4);
            m_v.push_back(std::move(e));
        }
        void reserve(size_t n) { m_v.reserve(m_head + n); }
        void erase(size_t pos);
        void clear() {
            release();
            m_v.clear();
            m_head = 0;
        }
        Entries() = default;
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;
        ~Entries() { release(); }

    private:
        // Destroys the entries in order, leaving their slots empty.
        void release();
        Vector m_v;
        uint32_t m_head = 0;
    };

public:
    Collection() = default;
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    // A key folded once, for a loader that gives the same keys to many collections: adding
    // with it is adding with its text, without folding that text again. The prepared keys of
    // one text are one key, kept for the life of the process (loaders prepare the keys of
    // their layouts, a bounded set) and only pointed to by the entries added with it.
    class PreparedKey {
    public:
        explicit PreparedKey(const std::string& key);
        const std::string& key() const;

    private:
        friend class Collection;
        const KeyText* m_key = nullptr;  // none for the empty text
    };

    // A new empty collection, in one block of the pool with its control block.
    static std::shared_ptr<Collection> make() { return pool::makeShared<Collection>(); }
    // A reference to a collection that the caller owns and keeps alive while the reference is
    // used: what is written through it lands in the caller's collection.
    static std::shared_ptr<Collection> borrowed(Collection& c) {
        return std::shared_ptr<Collection>(std::shared_ptr<Collection>{}, &c);
    }

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    bool empty() const { return m_items.empty(); }

    // Adds at the end. A key already present is KeyAlreadyAssociated (457) and adds nothing.
    void Add(Variant item, const std::string& key = {});
    void Add(Variant item, const PreparedKey& key);
    // Adds a text at the end under a prepared key, the text made in its place: what a loader
    // that cuts records into their fields does for every field.
    void AddText(std::string_view text, const PreparedKey& key);
    // Adds at the end under a key that the caller knows this collection does not hold in
    // any letter case (a few keys are still checked as Add does), for a loader that adds many
    // keys of its own making: the key index takes the new keys in all at once at the next
    // lookup or change by key, instead of growing with every item. Should a key be held after
    // all, lookups keep finding the item that had it first.
    void AddUnique(Variant item, const std::string& key);
    // The same under a prepared key: what a loader of rows whose column names it has checked
    // to be distinct does for every field.
    void AddUnique(Variant item, const PreparedKey& key);
    // Adds a text at the end, made in its place, under a prepared key that the caller knows
    // this collection does not hold in any letter case, which is not looked for even among a
    // few keys: what a loader does for every field of a record whose keys it checked once to
    // be distinct from each other, into a collection that holds no key. Should the key be held
    // after all, lookups keep finding the item that had it first.
    void AddTextUnique(std::string_view text, const PreparedKey& key);
    // Room for this many items in all, so that a loader that knows its count moves nothing.
    void Reserve(int32_t count) {
        if (count > 0) m_items.reserve(static_cast<size_t>(count));
    }
    // Adds before or after the item at a position (1-based) or with a key; a missing target
    // is SubscriptOutOfRange or InvalidProcedureCall.
    void AddBefore(Variant item, const std::string& key, int32_t before);
    void AddBefore(Variant item, const std::string& key, const std::string& beforeKey);
    void AddAfter(Variant item, const std::string& key, int32_t after);
    void AddAfter(Variant item, const std::string& key, const std::string& afterKey);

    // The item at a position (SubscriptOutOfRange when outside 1..Count) or with a key
    // (InvalidProcedureCall when missing). A variant index that is a number is a position,
    // a text is a key.
    Variant& Item(int32_t index);
    Variant& Item(const std::string& key);
    Variant& Item(const char* key) { return Item(std::string(key)); }
    Variant& Item(const Variant& indexOrKey);
    const Variant& Item(int32_t index) const { return const_cast<Collection*>(this)->Item(index); }
    const Variant& Item(const std::string& key) const {
        return const_cast<Collection*>(this)->Item(key);
    }
    Variant& operator[](int32_t index) { return Item(index); }
    Variant& operator[](const std::string& key) { return Item(key); }
    Variant& operator[](const char* key) { return Item(std::string(key)); }

    bool Exists(const std::string& key) const;
    // The item with the key, or nullptr.
    Variant* Find(const std::string& key);
    const Variant* Find(const std::string& key) const;
    // The item with a prepared key, or nullptr, looked for first at position `next`, where a
    // caller that reads the items in the order they were added expects it: it finds what
    // Find finds. `next` becomes the position after the item's, or 0 when the item is missing
    // or its place is not known without a walk of a long collection.
    const Variant* FindNear(const PreparedKey& key, int32_t& next) const;
    // The key given to the item at a position ("" when it has none).
    const std::string& Key(int32_t index) const;
    // The position of the item with the key, 0 when missing.
    int32_t IndexOf(const std::string& key) const;

    void Remove(int32_t index);
    void Remove(const std::string& key);
    void Remove(const char* key) { Remove(std::string(key)); }
    void Clear();

    class iterator {
    public:
        using inner = Entries::Vector::iterator;
        explicit iterator(inner it) : m_it(it) {}
        Variant& operator*() const { return (*m_it)->value; }
        Variant* operator->() const { return &(*m_it)->value; }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator==(const iterator& o) const { return m_it == o.m_it; }
        bool operator!=(const iterator& o) const { return m_it != o.m_it; }

    private:
        inner m_it;
    };
    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }

private:
    // A few keys are found by walking the items; from kIndexedFrom keys on, by the index.
    static constexpr int32_t kIndexedFrom = 9;

    size_t checkedPosition(int32_t index) const;
    void insertAt(size_t pos, Variant item, const std::string& key);
    void insertAt(size_t pos, std::unique_ptr<Entry> entry);
    void append(std::unique_ptr<Entry> entry);
    // Checks the key of an entry about to be added against the keys held (KeyAlreadyAssociated
    // when held) and takes it into the index; the keys added by AddUnique are indexed first.
    void admitKey(Entry& entry);
    // The entry whose folded key the probe reads as, and its 0-based position when walked to
    // (else npos).
    Entry* findFolded(std::string_view probe, size_t* pos = nullptr) const;
    Entry* findFolded(std::string_view probe, size_t hash, size_t* pos) const;
    // The 0-based position of an entry of the collection found through the index, by the
    // items' pointers (npos when the collection is too long to walk for it).
    size_t positionOf(const Entry* e) const;
    // The same among the items, without the index and without bringing it up to date.
    Entry* walkFolded(std::string_view probe, size_t hash, size_t* pos) const;
    // Brings the key index up to date with the keys added by AddUnique.
    void indexPending() const;

    [[no_unique_address]] Entries m_items;
    int32_t m_keyed = 0;      // items that have a key, in the room the entries leave
    mutable KeyIndex m_keys;  // folded key -> entry, once indexed
};
// A collection is its object's header, its entries' vector, the head and the count of keys,
// and its index's pointer: what a record of a loader costs besides its items.
static_assert(sizeof(Collection) <= sizeof(void*) * 6);

inline std::string_view Collection::KeyText::foldedView() const {
    if (hasFolded) return static_cast<const FoldedKeyText*>(this)->folded;
    return key;
}

inline void Collection::KeyText::destroy(const KeyText* k) {
    if (k->hasFolded)
        std::destroy_at(static_cast<const FoldedKeyText*>(k));
    else
        std::destroy_at(k);
}

using CollectionPtr = std::shared_ptr<Collection>;

}  // namespace korva::platform
