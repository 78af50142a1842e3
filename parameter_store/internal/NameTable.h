// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace wexo::internal {

// An open-addressing table of entries with distinct keys, for the store's index of names.
//
//   tags     one byte a slot: 0 empty, 1 deleted, else   [0][0x93][0][0xc1][1][0xa7] ...
//            0x80 and seven bits of the entry's hash
//   entries  one a slot, where its tag is 0x80 or more   [ ][ e  ][ ][ e  ][ ][ e  ] ...
//
// An entry's home is its hash scaled to the slot count, which needs no power of two: the
// table holds one entry for every 1.25 slots at most, at any size. A lookup walks the slots
// from the home on until an empty one, and reads an entry only where the tag has its hash's
// bits. Deleted slots stay in the walk until the table is rebuilt.
//
// Boost's flat set, which rounds its slots up to a power of two, misses a row either way
// at 1e6 names: with four-byte entries that lead to the line's reference, a write of every
// name takes 2.0× the map (goal 1.5×); with eight-byte entries that hold where the line's
// bytes are, a load takes 2.5× the raw read (goal 2×).
//
// `Hash` gives a key's or an entry's 64-bit hash, well mixed; `Equal` compares a key with
// an entry. Entries are found as pointers to const, whose mutable fields the caller may change
// as long as their key stays. Only Reserve allocates.
template <class Entry, class Hash, class Equal> class TNameTable {
public:
    TNameTable(Hash hash, Equal equal) : hash_(hash), equal_(equal) {}

    std::size_t Size() const { return size_; }

    // Room for `count` entries in all; throws std::bad_alloc and changes nothing then.
    void Reserve(std::size_t count) {
        if (count + deleted_ <= MostEntries(slots_)) {
            return;
        }
        // Twice the room of what it holds, so that growing one entry at a time, or deleting
        // and adding again, rebuilds it seldom.
        Rebuild(std::max<std::size_t>({16, RoomFor(count), 2 * RoomFor(size_)}));
    }

    template <class Key> const Entry* Find(const Key& key) const {
        if (size_ == 0) {
            return nullptr;
        }
        const std::uint64_t hash = hash_(key);
        const std::uint8_t tag = TagOf(hash);
        for (std::size_t slot = Home(hash);; slot = Next(slot)) {
            if (tags_[slot] == kEmpty) {
                return nullptr;
            }
            if (tags_[slot] == tag && equal_(key, entries_[slot])) {
                return &entries_[slot];
            }
        }
    }

    // The entry of `key`, or else `entry` placed for it, in room that Reserve made; whether
    // it was placed.
    template <class Key> std::pair<const Entry*, bool> Place(const Key& key, const Entry& entry) {
        const std::uint64_t hash = hash_(key);
        const std::uint8_t tag = TagOf(hash);
        std::size_t free = slots_;
        std::size_t slot = Home(hash);
        for (; tags_[slot] != kEmpty; slot = Next(slot)) {
            if (tags_[slot] == tag && equal_(key, entries_[slot])) {
                return {&entries_[slot], false};
            }
            if (tags_[slot] == kDeleted && free == slots_) {
                free = slot;
            }
        }
        if (free != slots_) {
            slot = free;
            --deleted_;
        }
        tags_[slot] = tag;
        entries_[slot] = entry;
        ++size_;
        return {&entries_[slot], true};
    }

    void Erase(const Entry* entry) {
        tags_[static_cast<std::size_t>(entry - entries_.get())] = kDeleted;
        --size_;
        ++deleted_;
    }

    void Clear() noexcept {
        std::fill_n(tags_.get(), slots_, kEmpty);
        size_ = 0;
        deleted_ = 0;
    }

    template <class Visit> void ForEach(Visit visit) const {
        for (std::size_t slot = 0; slot < slots_; ++slot) {
            if (tags_[slot] >= kFull) {
                visit(entries_[slot]);
            }
        }
    }

private:
    static constexpr std::uint8_t kEmpty = 0;
    static constexpr std::uint8_t kDeleted = 1;
    static constexpr std::uint8_t kFull = 0x80;

    static std::size_t MostEntries(std::size_t slots) { return slots - slots / 5; }
    static std::size_t RoomFor(std::size_t count) { return count + count / 4 + 1; }
    static std::uint8_t TagOf(std::uint64_t hash) {
        return static_cast<std::uint8_t>(kFull | (hash & 0x7f));
    }
    std::size_t Home(std::uint64_t hash) const {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * slots_) >> 64);
    }
    std::size_t Next(std::size_t slot) const { return slot + 1 == slots_ ? 0 : slot + 1; }

    void Rebuild(std::size_t slots) {
        TNameTable rebuilt(hash_, equal_);
        rebuilt.tags_ = std::make_unique<std::uint8_t[]>(slots);
        rebuilt.entries_ = std::make_unique_for_overwrite<Entry[]>(slots);
        rebuilt.slots_ = slots;
        // The keys are distinct, and the new table has no deleted slots.
        ForEach([&](const Entry& entry) {
            const std::uint64_t hash = hash_(entry);
            std::size_t slot = rebuilt.Home(hash);
            while (rebuilt.tags_[slot] != kEmpty) {
                slot = rebuilt.Next(slot);
            }
            rebuilt.tags_[slot] = TagOf(hash);
            rebuilt.entries_[slot] = entry;
        });
        rebuilt.size_ = size_;
        std::swap(tags_, rebuilt.tags_);
        std::swap(entries_, rebuilt.entries_);
        slots_ = slots;
        deleted_ = 0;
    }

    Hash hash_;
    Equal equal_;
    std::unique_ptr<std::uint8_t[]> tags_;
    std::unique_ptr<Entry[]> entries_;
    std::size_t slots_ = 0;
    std::size_t size_ = 0;
    std::size_t deleted_ = 0;
};

} // namespace wexo::internal
