// Appending to the page item list without ever writing past its capacity.
#pragma once

#include <cstdint>

#include "page/page.h"

namespace qv {

inline bool ItemListFull(const Page& page) { return page.itemCount >= kPageItemCapacity; }

// The new last item, zeroed, or nullptr when the list is full and the item
// is dropped.
inline PageItem* AppendItem(Page& page, std::int32_t kind) {
  if (ItemListFull(page)) return nullptr;
  PageItem& item = page.items[page.itemCount++];
  item = PageItem{};
  item.kind = kind;
  return &item;
}

}  // namespace qv
