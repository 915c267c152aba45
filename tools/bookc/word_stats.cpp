/*
 * Measures a book by its assembled text: PrintWordStats assembles each paragraph in turn, has
 * CountReadWords scan the result in one pass, and sums up as it prints. Paragraphs that do not
 * assemble are left out of both the table and the average.
 */
#include "tools/bookc/word_stats.h"

#include <cctype>
#include <cstdio>

#include "book/assembly.h"

namespace qv::bookc {

std::int32_t CountReadWords(std::string_view text) {
  std::int32_t words = 0;
  bool inCommand = false, inQuote = false, inWord = false, wordHasLetter = false;
  // A run such as "--" ends without being counted, since no letter or digit was seen in it.
  auto endWord = [&] {
    if (inWord && wordHasLetter) ++words;
    inWord = wordHasLetter = false;
  };
  for (char c : text) {
    bool read = false;  // c is part of what the reader reads
    if (inCommand) {
      if (c == '"') {
        inQuote = !inQuote;
      } else if (c == '>' && !inQuote) {
        // Only a '>' outside quotes closes the command; one inside a label is read as text.
        inCommand = false;
      } else {
        read = inQuote;
      }
    } else if (c == '<') {
      inCommand = true;
    } else {
      read = c != '{' && c != '}';
    }
    // Whatever is not read also ends a word, so text on either side of a command counts as two
    // words even without a space.
    if (!read || c == ' ') {
      endWord();
      continue;
    }
    inWord = true;
    wordHasLetter = wordHasLetter || std::isalnum(static_cast<unsigned char>(c)) != 0;
  }
  endWord();
  return words;
}

void PrintWordStats(std::ostream& out, const Book& book) {
  std::int64_t total = 0;
  // Starting at -1 lets a paragraph of 0 words become the longest; on a tie the earlier paragraph
  // stays.
  std::int32_t paragraphs = 0, longest = 0, longestWords = -1;
  TextBuffer buffer;
  out << "paragraph  words\n";
  for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
    if (AssembleText(book, p, buffer) != AssemblyResult::Assembled) continue;
    std::int32_t words = CountReadWords(buffer.text);
    char line[32];
    std::snprintf(line, sizeof line, "%9d  %5d\n", static_cast<int>(p), static_cast<int>(words));
    out << line;
    total += words;
    ++paragraphs;
    if (words > longestWords) {
      longest = p;
      longestWords = words;
    }
  }
  out << "book: " << total << (total == 1 ? " word" : " words") << " in " << paragraphs
      << (paragraphs == 1 ? " paragraph" : " paragraphs");
  // Adding half the divisor rounds to nearest: 7 words in 2 paragraphs give (7 + 1) / 2 = 4. The
  // test also prevents a division by zero.
  if (paragraphs > 0)
    out << " (" << (total + paragraphs / 2) / paragraphs << " a paragraph on average; the longest, paragraph "
        << longest << ", has " << longestWords << ")";
  out << "\n";
}

}  // namespace qv::bookc
