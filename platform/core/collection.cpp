#include "platform/core/collection.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform {

namespace {
char lowerAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<char>(u + ('a' - 'A')) : c;
}

bool isAscii(const std::string& key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A key is looked up through its probe: an ASCII key as it is, read with its letters in lower
// case (so that a lookup copies nothing), any other key folded whole. Reading a folded key
// through lowerAscii leaves it as it is, so a probe and a stored key (an ASCII key as it is,
// any other folded) hash and compare alike when both are read so.
template <typename F>
auto withProbe(const std::string& key, F&& f) {
    if (isAscii(key)) return f(std::string_view(key));
    const std::string whole = text::FoldCase(key);
    return f(std::string_view(whole));
}

// In 32 bits, as a key keeps it.
uint32_t probeHash(std::string_view probe) {
    uint64_t h = 14695981039346656037ull;
    for (char c : probe) {
        h ^= static_cast<unsigned char>(lowerAscii(c));
        h *= 1099511628211ull;
    }
    h ^= h >> 29;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

bool sameKey(std::string_view probe, std::string_view stored) {
    if (probe.size() != stored.size()) return false;
    for (size_t i = 0; i < probe.size(); ++i)
        if (lowerAscii(probe[i]) != lowerAscii(stored[i])) return false;
    return true;
}
}  // namespace

Collection::Entry* Collection::KeyIndex::find(std::string_view probe, size_t hash) const {
    if (!m_table || m_table->cells.empty()) return nullptr;
    const std::vector<Slot>& cells = m_table->cells;
    const size_t mask = cells.size() - 1;
    for (size_t i = hash & mask; cells[i].entry; i = (i + 1) & mask)
        if (cells[i].hash == hash && sameKey(probe, cells[i].entry->key->foldedView()))
            return cells[i].entry;
    return nullptr;
}

bool Collection::KeyIndex::insert(Entry* e) {
    if (!m_table || (m_table->count + 1) * 2 > m_table->cells.size()) grow();
    std::vector<Slot>& cells = m_table->cells;
    const size_t mask = cells.size() - 1;
    const size_t hash = e->hash();
    const std::string_view folded = e->key->foldedView();
    size_t i = hash & mask;
    for (; cells[i].entry; i = (i + 1) & mask)
        if (cells[i].hash == hash && sameKey(folded, cells[i].entry->key->foldedView()))
            return false;
    cells[i] = {e, hash};
    ++m_table->count;
    return true;
}

void Collection::KeyIndex::erase(const Entry* e) {
    if (!m_table || m_table->cells.empty()) return;
    std::vector<Slot>& cells = m_table->cells;
    const size_t mask = cells.size() - 1;
    size_t i = e->hash() & mask;
    while (cells[i].entry && cells[i].entry != e) i = (i + 1) & mask;
    if (!cells[i].entry) return;
    cells[i] = {};
    --m_table->count;
    // Later entries of the same run move back into the gap when their home is not between
    // the gap and where they stand.
    for (size_t j = (i + 1) & mask; cells[j].entry; j = (j + 1) & mask) {
        const size_t home = cells[j].hash & mask;
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        cells[i] = cells[j];
        cells[j] = {};
        i = j;
    }
}

void Collection::KeyIndex::reserve(size_t count) {
    const size_t held = m_table ? m_table->cells.size() : 0;
    size_t size = held == 0 ? 32 : held;
    while (size < count * 2) size *= 2;
    if (size > held) rehash(size);
}

void Collection::KeyIndex::grow() {
    const size_t held = m_table ? m_table->cells.size() : 0;
    rehash(held == 0 ? 32 : held * 2);
}

void Collection::KeyIndex::rehash(size_t size) {
    if (!m_table) m_table = std::make_unique<Table>();
    std::vector<Slot> old = std::move(m_table->cells);
    std::vector<Slot>& cells = m_table->cells;
    cells.assign(size, Slot{});
    const size_t mask = cells.size() - 1;
    for (const Slot& s : old) {
        if (!s.entry) continue;
        size_t i = s.hash & mask;
        while (cells[i].entry) i = (i + 1) & mask;
        cells[i] = s;
    }
}

void Collection::Entries::insert(size_t pos, Slot e) {
    if (m_v.capacity() == 0) m_v.reserve(4);
    if (pos == size()) {
        m_v.push_back(std::move(e));
    } else if (pos == 0 && m_head > 0) {
        m_v[--m_head] = std::move(e);
    } else {
        m_v.insert(m_v.begin() + static_cast<std::ptrdiff_t>(m_head + pos), std::move(e));
    }
}

void Collection::Entries::release() {
    // A long collection's entries, and the objects they hold, lie wherever they were made:
    // each entry is fetched some turns ahead of its destruction, and its object once the entry
    // is at hand, so that emptying the collection does not wait for each of them in turn.
    constexpr size_t kEntrada = 16, kObjeto = 8;
    const size_t n = m_v.size();
    if (n - m_head <= kObjeto) return;
    for (size_t i = m_head; i < n; ++i) {
        if (i + kEntrada < n) __builtin_prefetch(m_v[i + kEntrada].get());
        if (i + kObjeto < n)
            if (const std::shared_ptr<Object>* o = m_v[i + kObjeto]->value.objectPtr())
                __builtin_prefetch(o->get());
        m_v[i].reset();
    }
}

void Collection::Entries::erase(size_t pos) {
    if (pos == 0) {
        m_v[m_head++].reset();
        if (m_head == m_v.size()) {
            clear();
        } else if (m_head >= 32 && m_head * 2 >= m_v.size()) {
            m_v.erase(m_v.begin(), m_v.begin() + static_cast<std::ptrdiff_t>(m_head));
            m_head = 0;
        }
    } else if (pos + 1 == size()) {
        m_v.pop_back();
    } else {
        m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(m_head + pos));
    }
}

size_t Collection::checkedPosition(int32_t index) const {
    if (index < 1 || index > Count()) raise(err::SubscriptOutOfRange);
    return static_cast<size_t>(index - 1);
}

void Collection::indexPending() const {
    if (m_keys.pending() == 0) return;
    const auto pending = static_cast<size_t>(m_keys.takePending());
    if (m_keys.empty()) {
        // The index is made now, with every key in the order of the items.
        m_keys.reserve(static_cast<size_t>(m_keyed));
        for (size_t i = 0; i < m_items.size(); ++i) {
            Entry* e = m_items[i].get();
            if (e->hasKey() && !m_keys.insert(e)) m_keys.noteShadowed();
        }
    } else {
        m_keys.reserve(m_keys.size() + pending);
        for (size_t i = m_items.size() - pending; i < m_items.size(); ++i)
            if (!m_keys.insert(m_items[i].get())) m_keys.noteShadowed();
    }
}

inline Collection::Entry* Collection::walkFolded(std::string_view probe, size_t hash,
                                                 size_t* pos) const {
    // A key of another hash is another key.
    for (size_t i = 0; i < m_items.size(); ++i) {
        Entry* e = m_items[i].get();
        if (e->hasKey() && e->hash() == hash && sameKey(probe, e->key->foldedView())) {
            if (pos) *pos = i;
            return e;
        }
    }
    return nullptr;
}

Collection::Entry* Collection::findFolded(std::string_view probe, size_t* pos) const {
    if (pos) *pos = std::string::npos;
    if (m_keyed == 0) return nullptr;
    return findFolded(probe, probeHash(probe), pos);
}

Collection::Entry* Collection::findFolded(std::string_view probe, size_t hash, size_t* pos) const {
    if (pos) *pos = std::string::npos;
    if (m_keyed == 0) return nullptr;
    indexPending();
    if (!m_keys.empty()) return m_keys.find(probe, hash);
    return walkFolded(probe, hash, pos);
}

size_t Collection::positionOf(const Entry* e) const {
    // The pointers lie side by side: a walk of a few hundred reads a few kilobytes.
    constexpr size_t kLongest = 1024;
    if (m_items.size() > kLongest) return std::string::npos;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == e) return i;
    return std::string::npos;
}

const Variant* Collection::FindNear(const PreparedKey& key, int32_t& next) const {
    const KeyText* k = key.m_key;
    if (!k || m_keyed == 0) {
        next = 0;
        return nullptr;
    }
    indexPending();
    // The item at the expected place is the one Find finds when it has the key, keys being
    // unique, unless an item added by AddUnique repeats a key.
    if (next >= 1 && next <= Count() && !m_keys.shadows()) {
        const Entry& e = *m_items[static_cast<size_t>(next - 1)];
        // Keys of the same bytes (the common case: both made from one text) are one key.
        const KeyText* held = e.hasKey() ? e.key.get() : nullptr;
        if (held && (held == k ||
                     (held->hash == k->hash && (text::SameBytes(held->key, k->key) ||
                                                sameKey(k->foldedView(), held->foldedView()))))) {
            ++next;
            return &e.value;
        }
    }
    size_t pos = std::string::npos;
    Entry* e = findFolded(k->foldedView(), k->hash, &pos);
    if (e && pos == std::string::npos) pos = positionOf(e);
    next = e && pos != std::string::npos ? static_cast<int32_t>(pos + 2) : 0;
    return e ? &e->value : nullptr;
}

const Collection::KeyText* Collection::KeyText::makeAt(void* place, const std::string& key,
                                                       bool ascii) {
    if (ascii) return ::new (place) KeyText{key, probeHash(key), false};
    std::string folded = text::FoldCase(key);
    const uint32_t hash = probeHash(folded);
    return ::new (place) FoldedKeyText{{key, hash, true}, std::move(folded)};
}

std::unique_ptr<Collection::Entry> Collection::makeEntry(Variant item, const std::string& key) {
    if (key.empty()) return std::unique_ptr<Entry>(new Entry{std::move(item), KeyRef()});
    const bool ascii = isAscii(key);
    const size_t size = kKeyAt + KeyText::sizeFor(ascii);
    void* block = pool::take(size, kBlockAlign);
    const KeyText* k = nullptr;
    try {
        k = KeyText::makeAt(static_cast<std::byte*>(block) + kKeyAt, key, ascii);
    } catch (...) {
        pool::give(block, size, kBlockAlign);
        throw;
    }
    return std::unique_ptr<Entry>(::new (block) Entry{std::move(item), KeyRef::beside(k)});
}

void Collection::insertAt(size_t pos, Variant item, const std::string& key) {
    insertAt(pos, makeEntry(std::move(item), key));
}

void Collection::admitKey(Entry& entry) {
    if (m_keys.empty() && m_keyed + 1 < kIndexedFrom) {
        // A few keys are walked.
        if (m_keyed > 0 && walkFolded(entry.key->foldedView(), entry.hash(), nullptr))
            raise(err::KeyAlreadyAssociated);
        ++m_keyed;
        return;
    }
    if (m_keys.empty()) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            Entry* e = m_items[i].get();
            if (e->hasKey()) m_keys.insert(e);
        }
    }
    if (!m_keys.insert(&entry)) raise(err::KeyAlreadyAssociated);
    ++m_keyed;
}

void Collection::insertAt(size_t pos, std::unique_ptr<Entry> entry) {
    indexPending();  // the keys added by AddUnique stay the last items until indexed
    if (entry->hasKey()) admitKey(*entry);
    m_items.insert(pos, std::move(entry));
}

void Collection::append(std::unique_ptr<Entry> entry) {
    if (m_keys.pending() != 0) indexPending();
    if (entry->hasKey()) admitKey(*entry);
    m_items.push_back(std::move(entry));
}

namespace {
const std::string kNoKey;
}

Collection::PreparedKey::PreparedKey(const std::string& key) {
    if (key.empty()) return;
    static std::mutex mutex;
    // Kept, with every key in it, for the life of the process.
    static auto* keys = new std::unordered_map<std::string, const KeyText*>();
    std::lock_guard<std::mutex> lock(mutex);
    const KeyText*& k = (*keys)[key];
    if (!k) {
        const bool ascii = isAscii(key);
        void* place = ::operator new(KeyText::sizeFor(ascii));
        try {
            k = KeyText::makeAt(place, key, ascii);
        } catch (...) {
            ::operator delete(place);
            throw;
        }
    }
    m_key = k;
}

const std::string& Collection::PreparedKey::key() const { return m_key ? m_key->key : kNoKey; }

void Collection::Add(Variant item, const PreparedKey& key) {
    append(std::unique_ptr<Entry>(new Entry{std::move(item), KeyRef::prepared(key.m_key)}));
}

void Collection::AddText(std::string_view text, const PreparedKey& key) {
    append(std::unique_ptr<Entry>(new Entry{Variant(text), KeyRef::prepared(key.m_key)}));
}

void Collection::Add(Variant item, const std::string& key) {
    append(makeEntry(std::move(item), key));
}

void Collection::AddUnique(Variant item, const std::string& key) {
    // Below the indexed size the keys are walked, and checked, as Add does.
    if (key.empty() || (m_keys.empty() && m_keyed + 1 < kIndexedFrom)) {
        Add(std::move(item), key);
        return;
    }
    m_items.push_back(makeEntry(std::move(item), key));
    ++m_keyed;
    m_keys.addPending();
}

void Collection::AddUnique(Variant item, const PreparedKey& key) {
    if (!key.m_key || (m_keys.empty() && m_keyed + 1 < kIndexedFrom)) {
        Add(std::move(item), key);
        return;
    }
    m_items.push_back(
        std::unique_ptr<Entry>(new Entry{std::move(item), KeyRef::prepared(key.m_key)}));
    ++m_keyed;
    m_keys.addPending();
}

void Collection::AddTextUnique(std::string_view text, const PreparedKey& key) {
    auto entry = std::unique_ptr<Entry>(new Entry{Variant(text), KeyRef::prepared(key.m_key)});
    if (!key.m_key) {
        append(std::move(entry));
        return;
    }
    m_items.push_back(std::move(entry));
    ++m_keyed;
    // A few keys are walked, the first item of a key found first; from the indexed size on,
    // the index takes them in at the next lookup, as AddUnique's.
    if (!m_keys.empty() || m_keys.pending() != 0 || m_keyed >= kIndexedFrom) m_keys.addPending();
}

void Collection::AddBefore(Variant item, const std::string& key, int32_t before) {
    insertAt(checkedPosition(before), std::move(item), key);
}
void Collection::AddBefore(Variant item, const std::string& key, const std::string& beforeKey) {
    int32_t pos = IndexOf(beforeKey);
    if (pos == 0) raise(err::InvalidProcedureCall);
    insertAt(static_cast<size_t>(pos - 1), std::move(item), key);
}
void Collection::AddAfter(Variant item, const std::string& key, int32_t after) {
    insertAt(checkedPosition(after) + 1, std::move(item), key);
}
void Collection::AddAfter(Variant item, const std::string& key, const std::string& afterKey) {
    int32_t pos = IndexOf(afterKey);
    if (pos == 0) raise(err::InvalidProcedureCall);
    insertAt(static_cast<size_t>(pos), std::move(item), key);
}

Variant& Collection::Item(int32_t index) { return m_items[checkedPosition(index)]->value; }

Variant& Collection::Item(const std::string& key) {
    Variant* v = Find(key);
    if (!v) raise(err::InvalidProcedureCall);
    return *v;
}

Variant& Collection::Item(const Variant& indexOrKey) {
    if (const std::string* s = indexOrKey.stringPtr()) return Item(*s);
    return Item(indexOrKey.toLong());
}

Variant* Collection::Find(const std::string& key) {
    if (key.empty() || m_keyed == 0) return nullptr;
    Entry* e = withProbe(key, [this](std::string_view probe) { return findFolded(probe); });
    return e ? &e->value : nullptr;
}
const Variant* Collection::Find(const std::string& key) const {
    return const_cast<Collection*>(this)->Find(key);
}

bool Collection::Exists(const std::string& key) const { return Find(key) != nullptr; }

const std::string& Collection::Key(int32_t index) const {
    const Entry& e = *m_items[checkedPosition(index)];
    return e.hasKey() ? e.key->key : kNoKey;
}

int32_t Collection::IndexOf(const std::string& key) const {
    if (key.empty()) return 0;
    size_t walked = std::string::npos;
    const Entry* e =
        withProbe(key, [&](std::string_view probe) { return findFolded(probe, &walked); });
    if (!e) return 0;
    if (walked != std::string::npos) return static_cast<int32_t>(walked + 1);
    // The ends first: loaders empty collections from the front.
    if (m_items.front().get() == e) return 1;
    if (m_items.back().get() == e) return Count();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == e) return static_cast<int32_t>(i + 1);
    return 0;
}

void Collection::Remove(int32_t index) {
    size_t pos = checkedPosition(index);
    indexPending();
    const Entry& e = *m_items[pos];
    if (e.hasKey()) {
        if (!m_keys.empty()) m_keys.erase(&e);
        --m_keyed;
    }
    m_items.erase(pos);
}

void Collection::Remove(const std::string& key) {
    int32_t pos = IndexOf(key);
    if (pos == 0) raise(err::InvalidProcedureCall);
    Remove(pos);
}

void Collection::Clear() {
    m_keys.clear();
    m_keyed = 0;
    m_items.clear();
}

}  // namespace korva::platform
