/*
 * Makes a short caption in one pass over a paragraph's characters, gathering title words and plain
 * words apart so that the plain ones can stand in when no title is found. Commands are left out,
 * except that a shown value appears as its variable's number.
 */
#include "tools/lint/paragraph_text.h"

namespace qv::lint {

namespace {

// Appends a word (or a title's character) with single spaces between words.
void AppendWord(std::string& out, const std::string& word) {
  // Lets endWord run at every space, brace or command without leaving double spaces.
  if (word.empty()) return;
  if (!out.empty()) out.push_back(' ');
  out += word;
}

}  // namespace

std::string ParagraphCaption(const std::string& text, std::size_t maxCharacters) {
  std::string title, words, word;
  bool inCommand = false, inTitle = false, hadTitle = false, more = false;
  std::string command;
  auto endWord = [&] {
    if (inTitle) {
      AppendWord(title, word);
    } else if (words.size() < maxCharacters) {
      // The limit is tested before the word is added, so words may grow past it; the cut at the
      // end trims that.
      AppendWord(words, word);
    } else if (!word.empty()) {
      more = true;
    }
    word.clear();
  };
  for (char c : text) {
    if (inCommand) {
      if (c == '>') {
        inCommand = false;
        if (command == "H") {
          inTitle = true;
        } else if (command == "J") {
          inTitle = false;
          hadTitle = true;
        } else if (!command.empty() && command[0] == 'l') {
          // A value shown in the text stands as its variable.
          std::size_t v = command.find('%');
          // "l %12" adds "%12". When the digits run to the end of the command, the huge length is
          // cut down by substr.
          if (v != std::string::npos) word += command.substr(v, command.find_first_not_of("0123456789", v + 1) - v);
        }
      } else {
        command.push_back(c);
      }
      continue;
    }
    if (c == '<') {
      endWord();
      inCommand = true;
      command.clear();
    } else if (c == ' ' || c == '{' || c == '}') {
      endWord();
    } else if (c != '>') {
      word.push_back(c);
    }
    if (hadTitle && !inTitle) break;
  }
  endWord();
  bool useTitle = hadTitle && !title.empty();
  std::string caption = useTitle ? title : words;
  bool shortened = !useTitle && more;
  if (caption.size() > maxCharacters) {
    // Cuts at a space where it can: "The old gate" with a limit of 8 becomes "The old...".
    std::size_t cut = caption.rfind(' ', maxCharacters);
    caption = caption.substr(0, cut == std::string::npos || cut == 0 ? maxCharacters : cut);
    shortened = true;
  }
  if (shortened) caption += "...";
  return caption;
}

}  // namespace qv::lint
