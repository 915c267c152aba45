// From a checked book source to the reader's tables in memory.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/bookc/bookc.h"
#include "tools/bookc/chunks.h"
#include "tools/bookc/media_files.h"
#include "tools/bookc/source.h"
#include "tools/bookc/text_rules.h"
#include "tools/bookc/words.h"

namespace qv::bookc {
namespace {

namespace fs = std::filesystem;

// Owns everything book_ points at. The Build functions below fill the members first and take
// pointers into them once the vectors have stopped growing, so nothing may be added to a table
// afterwards. A copy would still point into the original, which is why the object is made once on
// the heap and handed out by pointer.
class BookTables final : public CompiledBook {
 public:
  const Book& book() const override { return book_; }

  // A text that lives as long as the tables.
  const char* keep(std::string text) {
    // The pointer is taken from the stored string, not from the parameter: a short string may hold
    // its characters inside the object itself, and these move to another address with it.
    strings_.push_back(std::move(text));
    return strings_.back().c_str();
  }

  Book book_;
  std::deque<std::string> strings_;  // a deque: the texts stay where they are
  // The entries of chunks_ and the paragraph pointer of book_ lead into these vectors, so this
  // stays untouched once BuildParagraphs has run.
  PackedParagraphs packed_;
  std::vector<Chunk> chunks_;
  std::vector<PictureRecord> pictures_;
  std::vector<SoundResource> sounds_;
  std::vector<VariableRecord> variables_;
  // One inner list for each text variable that has values; its record points at the list's
  // elements. pictureValues_ does the same for picture variables.
  std::deque<std::vector<const char*>> textValues_;
  std::deque<std::vector<std::int16_t>> pictureValues_;
  std::vector<RestartPointRecord> restarts_;
  std::vector<BitmapResource> bitmaps_;
};

// Both lists run parallel to their sources, so BuildMedia finds a size under the same index as the
// picture or reader bitmap.
struct Media {
  std::vector<ImageSize> pictureSizes;  // per picture
  std::vector<ImageSize> readerSizes;   // per reader bitmap
};

// Reads the sizes of the images and checks the sounds; reports what fails.
Media ReadMedia(const BookSource& src, const CompileOptions& options, std::vector<Diagnostic>& d) {
  Media media;
  // The lists get their full length before any early way out, so that BuildMedia can index them
  // when files are not read or one is skipped.
  media.pictureSizes.resize(src.pictures.size());
  media.readerSizes.resize(options.readerBitmaps.size());
  if (!options.readImageFiles) return media;
  // For a source named without a directory the base is empty, and base / file is then just the
  // file name.
  fs::path base = fs::path(src.fileName).parent_path();
  std::string problem;
  for (std::size_t i = 0; i < src.pictures.size(); ++i) {
    const PictureSource& p = src.pictures[i];
    if (p.file.empty()) continue;  // a directive already reported
    // problem is shared by all the files and decides whether one is reported, so a text left from
    // the file before would blame this one too.
    problem.clear();
    media.pictureSizes[i] = ReadBmpSize((base / p.file).string(), problem);
    if (!problem.empty()) d.push_back(MakeDiagnostic(src.fileName, p.fileAt, "picture file " + p.file + " " + problem));
  }
  for (const SoundSource& s : src.sounds) {
    if (s.file.empty()) continue;
    problem.clear();
    CheckWaveFile((base / s.file).string(), problem);
    if (!problem.empty()) d.push_back(MakeDiagnostic(src.fileName, s.fileAt, "sound file " + s.file + " " + problem));
  }
  for (std::size_t i = 0; i < options.readerBitmaps.size(); ++i) {
    // These names come from the options and are opened as given, not below the book's directory;
    // BuildMedia turns them into names relative to the book. Their problems carry the bitmap's own
    // file name, which makes CompileFrom sort them behind the book's.
    const std::string& file = options.readerBitmaps[i].second;
    problem.clear();
    media.readerSizes[i] = ReadBmpSize(file, problem);
    if (!problem.empty()) d.push_back(MakeDiagnostic(file, {1, 1}, "reader bitmap " + file + " " + problem));
  }
  return media;
}

// The reader's bitmaps share one table with the book's pictures, so an id may not occur twice
// among them nor belong to a picture. The range 1 to 65535 keeps an id intact in the table's
// 16-bit field.
void CheckReaderBitmapIds(const BookSource& src, const CompileOptions& options, std::vector<Diagnostic>& d) {
  std::vector<int> seen;
  for (const auto& [id, file] : options.readerBitmaps) {
    if (id < 1 || id > 65535 || std::find(seen.begin(), seen.end(), id) != seen.end())
      d.push_back(MakeDiagnostic(file, {1, 1}, "reader bitmap id " + std::to_string(id) + " is invalid or given twice"));
    // Recorded even when it was just reported, so an id given three times brings two reports.
    seen.push_back(id);
    for (const PictureSource& p : src.pictures)
      if (p.bitmapId == id)
        d.push_back(MakeDiagnostic(src.fileName, p.bitmapIdAt,
                                   "bitmap id " + std::to_string(id) + " belongs to the reader's own bitmap " + file));
  }
}

// The reader's own image files are named like the book's: relative to the
// book source's directory.
std::string RelativeToBook(const std::string& file, const std::string& bookFile) {
  std::error_code error;
  fs::path base = fs::absolute(fs::path(bookFile), error).parent_path();
  fs::path target = fs::absolute(fs::path(file), error);
  if (error) return file;
  // This compares the paths as text and does not ask the file system, so both are made absolute
  // and normalized first. For a book in /b/books and the file /b/img/bar.bmp the result is
  // ../img/bar.bmp.
  fs::path relative = target.lexically_normal().lexically_relative(base.lexically_normal());
  // An empty result means there is no relative path, as between two drives on Windows; the name
  // then stays as it was given. generic_string writes forward slashes on every platform.
  return relative.empty() ? file : relative.generic_string();
}

const char* Text(BookTables& t, const TextField& field) { return t.keep(field.value.text); }

void BuildHeader(BookTables& t, const BookSource& src) {
  BookHeader& h = t.book_.header;
  h.title = Text(t, src.title);
  h.copyright = Text(t, src.copyright);
  h.reserved = static_cast<std::uint32_t>(src.reserved.value);
  h.language = Text(t, src.language);
  h.author = Text(t, src.author);
  // RequirePicture has already reported a missing number or one outside the picture table, so what
  // arrives here is an index of that table.
  h.presenterPicture = static_cast<std::int16_t>(src.presenterPicture.value);
  h.blurb = Text(t, src.blurb);
  h.titlePicture = static_cast<std::int16_t>(src.titlePicture.value);
  h.web = Text(t, src.web);
  h.contact = Text(t, src.contact);
  h.support = Text(t, src.support);
}

void BuildParagraphs(BookTables& t, const BookSource& src, std::int32_t chunkBytes) {
  // One slot for each paragraph number up to the total. A number without a @paragraph keeps an
  // empty slot, which PackParagraphs leaves without a chunk.
  std::vector<std::optional<std::vector<std::string_view>>> words(static_cast<std::size_t>(src.paragraphTotal()));
  for (const ParagraphSource& p : src.paragraphs) {
    // emplace makes the slot hold a list even if no word follows, so a paragraph with an empty
    // text still counts as present, unlike one that was never written.
    std::vector<std::string_view>& list = words[static_cast<std::size_t>(p.number - 1)].emplace();
    // The words are views into the source's text. That is enough, because PackParagraphs copies
    // them into the pools before this function returns.
    std::string_view text = p.text.text;
    for (const WordSpan& w : SplitWords(text))
      list.push_back(text.substr(static_cast<std::size_t>(w.begin), static_cast<std::size_t>(w.length)));
  }
  // The result has to be in its final place in t before the loop below takes addresses inside it.
  t.packed_ = PackParagraphs(words, chunkBytes);
  for (const PackedChunk& c : t.packed_.chunks) {
    Chunk chunk;
    chunk.wordOffsets = c.offsets.empty() ? nullptr : c.offsets.data();
    chunk.wordCount = static_cast<std::int32_t>(c.offsets.size());
    chunk.pool = c.pool.empty() ? nullptr : c.pool.data();
    chunk.poolSize = static_cast<std::int32_t>(c.pool.size());
    t.chunks_.push_back(chunk);
  }
  Book& b = t.book_;
  b.paragraphs = t.packed_.records.data();
  b.paragraphCount = static_cast<std::int16_t>(t.packed_.records.size());
  // Taken after the loop, since each push_back may move the elements of chunks_.
  b.chunks = t.chunks_.data();
  b.chunkCount = static_cast<std::int16_t>(t.chunks_.size());
}

void BuildVariables(BookTables& t, const BookSource& src) {
  for (const VariableSource& v : src.variables) {
    VariableRecord r;
    r.name = t.keep(v.name);
    r.kind = v.kind;
    r.valueLimit = static_cast<std::int16_t>(v.limit);
    r.valueMinimum = static_cast<std::int16_t>(v.minimum);
    // Paragraph numbers in the tables are in the written form that commands use, so description
    // and restart paragraphs both pass through WrittenOfParagraph.
    r.descriptionParagraph = static_cast<std::int16_t>(WrittenOfParagraph(v.describe));
    // At most one of the two value lists is filled, depending on the kind; a number variable gets
    // neither, only its limit and minimum.
    if (v.kind == kTextVariable && !v.values.empty()) {
      std::vector<const char*>& list = t.textValues_.emplace_back();
      for (const ValueSource& value : v.values) list.push_back(t.keep(value.text));
      // The address is taken when the list is complete, because growing it could move its
      // elements.
      r.textValues = list.data();
    }
    if (v.kind == kPictureVariable && !v.values.empty()) {
      std::vector<std::int16_t>& list = t.pictureValues_.emplace_back();
      for (const ValueSource& value : v.values) list.push_back(static_cast<std::int16_t>(value.picture));
      r.pictureValues = list.data();
    }
    t.variables_.push_back(r);
  }
  for (const RestartSource& rs : src.restarts)
    t.restarts_.push_back({t.keep(rs.name), static_cast<std::int16_t>(WrittenOfParagraph(rs.paragraph))});
  t.book_.variables = t.variables_.data();
  t.book_.variableCount = static_cast<std::int16_t>(t.variables_.size());
  t.book_.restartPoints = t.restarts_.data();
  t.book_.restartPointCount = static_cast<std::int16_t>(t.restarts_.size());
}

// A picture goes into two tables: pictures_ keeps the source's order and the nominal size, as
// pictures are named by index, while bitmaps_ holds the size read from the file and is ordered by
// id. The reader's own bitmaps enter the second table alone.
void BuildMedia(BookTables& t, const BookSource& src, const CompileOptions& options, const Media& media) {
  for (std::size_t i = 0; i < src.pictures.size(); ++i) {
    const PictureSource& p = src.pictures[i];
    // An empty text is stored as a null pointer, not as an empty string.
    t.pictures_.push_back({static_cast<std::uint16_t>(p.bitmapId), static_cast<std::int16_t>(p.nominalWidth),
                           static_cast<std::int16_t>(p.nominalHeight), p.text.empty() ? nullptr : t.keep(p.text)});
    t.bitmaps_.push_back({static_cast<std::uint16_t>(p.bitmapId), static_cast<std::int16_t>(media.pictureSizes[i].width),
                          static_cast<std::int16_t>(media.pictureSizes[i].height), t.keep(p.file)});
  }
  for (std::size_t i = 0; i < options.readerBitmaps.size(); ++i) {
    const auto& [id, file] = options.readerBitmaps[i];
    t.bitmaps_.push_back({static_cast<std::uint16_t>(id), static_cast<std::int16_t>(media.readerSizes[i].width),
                          static_cast<std::int16_t>(media.readerSizes[i].height),
                          t.keep(RelativeToBook(file, src.fileName))});
  }
  // Pictures and reader bitmaps were added one group after the other, so ids are in order only
  // after this sort.
  std::sort(t.bitmaps_.begin(), t.bitmaps_.end(),
            [](const BitmapResource& a, const BitmapResource& b) { return a.id < b.id; });
  for (const SoundSource& s : src.sounds) t.sounds_.push_back({t.keep(s.name), t.keep(s.file)});
  Book& b = t.book_;
  b.pictures = t.pictures_.data();
  b.pictureCount = static_cast<std::int16_t>(t.pictures_.size());
  b.sounds = t.sounds_.data();
  b.soundCount = static_cast<std::int16_t>(t.sounds_.size());
  b.bitmaps = t.bitmaps_.data();
  b.bitmapCount = static_cast<std::int32_t>(t.bitmaps_.size());
}

// The checks and the tables of a parsed source; diagnostics from index
// before on are this book's (the parse's among them).
std::unique_ptr<CompiledBook> CompileFrom(const BookSource& src, std::vector<Diagnostic>& diagnostics,
                                          std::size_t before, const CompileOptions& options) {
  const std::string& fileName = src.fileName;
  // All three steps run whatever the others report, and missing media files are listed together
  // with mistakes in the tables.
  CheckBook(src, diagnostics);
  CheckReaderBitmapIds(src, options, diagnostics);
  Media media = ReadMedia(src, options, diagnostics);
  // In source order; problems of other files (the reader's bitmaps) last.
  std::stable_sort(diagnostics.begin() + static_cast<std::ptrdiff_t>(before), diagnostics.end(),
                   [&fileName](const Diagnostic& a, const Diagnostic& b) {
                     // Two problems of other files compare as equal, and the stable sort then
                     // keeps them in the order they were reported, as it does for two at the same
                     // place in the book.
                     bool aOther = a.file != fileName;
                     bool bOther = b.file != fileName;
                     if (aOther != bOther) return bOther;
                     if (aOther) return false;
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  // The builders rely on this exit: they narrow numbers and use paragraph numbers as indices
  // without testing them again. Any diagnostic since before counts, whatever its severity.
  if (diagnostics.size() != before) return nullptr;

  auto tables = std::make_unique<BookTables>();
  BuildHeader(*tables, src);
  BuildParagraphs(*tables, src, options.chunkBytes);
  BuildVariables(*tables, src);
  BuildMedia(*tables, src, options, media);
  return tables;
}

}  // namespace

std::unique_ptr<CompiledBook> CompileBook(std::string_view source, const std::string& fileName,
                                          std::vector<Diagnostic>& diagnostics, const CompileOptions& options) {
  // Taken before the parse, so that the parser's problems also prevent the tables, while those the
  // caller already had are neither sorted nor counted.
  std::size_t before = diagnostics.size();
  BookSource src;
  ParseBookSource(source, fileName, src, diagnostics);
  return CompileFrom(src, diagnostics, before, options);
}

std::unique_ptr<CompiledBook> CompileParsedBook(const BookSource& source, std::vector<Diagnostic>& diagnostics,
                                                const CompileOptions& options) {
  // With 0 as the start, every entry in diagnostics counts as this book's; one left over from
  // another book would make the result null.
  return CompileFrom(source, diagnostics, 0, options);
}

bool ReadBookFile(const std::string& path, std::string& text, std::vector<Diagnostic>& diagnostics) {
  // A directory opens as a stream with nothing in it: say what it is rather
  // than that the book lacks everything.
  std::error_code error;
  // A path that does not exist is not a directory either, so it goes on to the failed opening
  // below.
  if (fs::is_directory(path, error)) {
    diagnostics.push_back(MakeDiagnostic(path, {1, 1}, "cannot open the book source: it is a directory"));
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diagnostics.push_back(MakeDiagnostic(path, {1, 1}, "cannot open the book source"));
    return false;
  }
  std::ostringstream read;
  read << in.rdbuf();
  text = std::move(read).str();
  return true;
}

std::unique_ptr<CompiledBook> CompileBookFile(const std::string& path, std::vector<Diagnostic>& diagnostics,
                                              const CompileOptions& options) {
  std::string text;
  if (!ReadBookFile(path, text, diagnostics)) return nullptr;
  // text ends with this function, which is fine because the tables hold their own copies of every
  // string and word.
  return CompileBook(text, path, diagnostics, options);
}

}  // namespace qv::bookc
