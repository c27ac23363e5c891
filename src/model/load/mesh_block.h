// What the three mesh loaders share: reading packed vertices, and laying a header and its arrays into the cache.
#pragma once

#include <memory>
#include <vector>

#include "core/text.h"
#include "model/alias.h"
#include "model/load/loaders.h"

inline constexpr int kFrameNameField = 16;
inline constexpr int kPackedVertexSize = 4;

inline PackedVertex ReadPackedVertex(ByteReader& in) { return {in.U8(), in.U8(), in.U8(), in.U8()}; }

// One array of a header, and the elements that it is to hold.
template <typename Header, typename T>
struct MeshArray {
    BlockArray<T> Header::* member;
    const std::vector<T>& items;
};

template <typename Header, typename T>
MeshArray(BlockArray<T> Header::*, const std::vector<T>&) -> MeshArray<Header, T>;

template <typename Header, typename... T>
void StoreMesh(model_t& model, const Header& header, MeshArray<Header, T>... arrays) {
    const auto padded = [](size_t size) { return (size + alignof(Header) - 1) / alignof(Header) * alignof(Header); };
    const size_t size = (sizeof(Header) + ... + padded(arrays.items.size() * sizeof(T)));

    void* const block = Cache_Alloc(model.cache, size, COM_FileBase(model.name));
    Header* const stored = std::construct_at(static_cast<Header*>(block), header);
    std::byte* next = static_cast<std::byte*>(block) + sizeof(Header);
    const auto store = [&]<typename Item>(const MeshArray<Header, Item>& array) {
        Item* const first = reinterpret_cast<Item*>(next);
        std::uninitialized_copy(array.items.begin(), array.items.end(), first);
        (stored->*array.member).PointAt(first, static_cast<int>(array.items.size()));
        next += padded(array.items.size() * sizeof(Item));
    };
    (store(arrays), ...);
}
