#include "tools/bookc/chunks.h"

#include <unordered_map>

namespace qv::bookc {
namespace {

constexpr std::size_t kWordStartLimit = 65536;  // word offsets are 16-bit

class ChunkBuilder {
 public:
  bool empty() const { return chunk_.offsets.empty() && chunk_.pool.empty(); }

  // Adds the paragraph's words. With a chunkBytes limit, only when they
  // join this chunk within both limits; otherwise the chunk is left as it
  // was and the answer is false. Trying and taking back costs one look-up
  // a word, where measuring first and adding after took two and a set.
  bool add(const std::vector<std::string_view>& words, std::int32_t chunkBytes = -1) {
    std::size_t offsetsBefore = chunk_.offsets.size();
    std::size_t poolBefore = chunk_.pool.size();
    added_.clear();
    for (std::string_view w : words) {
      auto it = index_.find(w);
      if (it == index_.end()) {
        if (chunkBytes >= 0 && chunk_.pool.size() >= kWordStartLimit) return takeBack(offsetsBefore, poolBefore);
        auto offset = static_cast<std::uint16_t>(chunk_.pool.size());
        chunk_.pool.append(w);
        chunk_.pool.push_back('\0');
        it = index_.emplace(std::string(w), offset).first;
        added_.push_back(offset);
      }
      chunk_.offsets.push_back(it->second);
    }
    std::size_t bytes = chunk_.offsets.size() * 2 + chunk_.pool.size();
    if (chunkBytes >= 0 && bytes > static_cast<std::size_t>(chunkBytes)) return takeBack(offsetsBefore, poolBefore);
    return true;
  }

  std::int32_t wordCount() const { return static_cast<std::int32_t>(chunk_.offsets.size()); }

  PackedChunk take() {
    index_.clear();
    PackedChunk done = std::move(chunk_);
    chunk_ = {};
    return done;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  bool takeBack(std::size_t offsets, std::size_t pool) {
    for (std::uint16_t offset : added_) index_.erase(index_.find(std::string_view(chunk_.pool.data() + offset)));
    chunk_.offsets.resize(offsets);
    chunk_.pool.resize(pool);
    return false;
  }

  PackedChunk chunk_;
  std::unordered_map<std::string, std::uint16_t, Hash, std::equal_to<>> index_;
  std::vector<std::uint16_t> added_;  // the pool offsets of the words the paragraph being added brought
};

}  // namespace

PackedParagraphs PackParagraphs(const std::vector<std::optional<std::vector<std::string_view>>>& words,
                                std::int32_t chunkBytes) {
  PackedParagraphs out;
  out.records.resize(words.size());
  ChunkBuilder builder;
  bool open = false;  // a chunk has been begun (it may hold only empty paragraphs)
  for (std::size_t n = 0; n < words.size(); ++n) {
    if (!words[n]) continue;  // no text: chunk -1
    const std::vector<std::string_view>& w = *words[n];
    ParagraphRecord& r = out.records[n];
    r.firstWord = builder.wordCount();
    bool mayClose = open && !builder.empty() && !w.empty();
    if (!builder.add(w, mayClose ? chunkBytes : -1)) {
      out.chunks.push_back(builder.take());
      r.firstWord = 0;
      builder.add(w);
    }
    open = true;
    r.chunk = static_cast<std::int16_t>(out.chunks.size());
    r.endWord = builder.wordCount();
  }
  if (open) out.chunks.push_back(builder.take());
  return out;
}

}  // namespace qv::bookc
