#include "tools/bookc/chunks.h"

#include <unordered_map>
#include <unordered_set>

namespace qv::bookc {
namespace {

constexpr std::size_t kWordStartLimit = 65536;  // word offsets are 16-bit

class ChunkBuilder {
 public:
  bool empty() const { return chunk_.offsets.empty() && chunk_.pool.empty(); }

  // Whether the paragraph's words join this chunk within both limits.
  bool fits(const std::vector<std::string_view>& words, std::int32_t chunkBytes) const {
    std::size_t pool = chunk_.pool.size();
    std::unordered_set<std::string_view> added;
    for (std::string_view w : words) {
      if (index_.count(w) != 0 || added.count(w) != 0) continue;
      if (pool >= kWordStartLimit) return false;
      added.insert(w);
      pool += w.size() + 1;
    }
    std::size_t bytes = (chunk_.offsets.size() + words.size()) * 2 + pool;
    return bytes <= static_cast<std::size_t>(chunkBytes);
  }

  void add(const std::vector<std::string_view>& words) {
    for (std::string_view w : words) {
      auto it = index_.find(w);
      if (it == index_.end()) {
        auto offset = static_cast<std::uint16_t>(chunk_.pool.size());
        chunk_.pool.append(w);
        chunk_.pool.push_back('\0');
        it = index_.emplace(std::string(w), offset).first;
      }
      chunk_.offsets.push_back(it->second);
    }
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
  PackedChunk chunk_;
  std::unordered_map<std::string, std::uint16_t, Hash, std::equal_to<>> index_;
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
    if (open && !builder.empty() && !w.empty() && !builder.fits(w, chunkBytes)) out.chunks.push_back(builder.take());
    open = true;
    ParagraphRecord& r = out.records[n];
    r.chunk = static_cast<std::int16_t>(out.chunks.size());
    r.firstWord = builder.wordCount();
    builder.add(w);
    r.endWord = builder.wordCount();
  }
  if (open) out.chunks.push_back(builder.take());
  return out;
}

}  // namespace qv::bookc
