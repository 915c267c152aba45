#include "tools/bookc/preview_directory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qv::bookc {

namespace {

constexpr std::size_t kLongestPreviewName = 40;

// FNV-1a: short, stable from one run to the next, and plenty to tell the
// sources of one author apart.
std::string PathHash(const std::string& path) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The source's name as a directory name: letters, digits, '.', '-' and '_'.
std::string PreviewName(const std::filesystem::path& source) {
  std::string name;
  for (char c : source.stem().string()) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    name += plain ? c : '_';
    if (name.size() == kLongestPreviewName) break;
  }
  return name.empty() ? "book" : name;
}

std::filesystem::path StateHome() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return state;  // a relative one is to be ignored
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "state";
  return {};
}

}  // namespace

std::string PreviewDirectory(const std::string& path, std::string& problem) {
  namespace fs = std::filesystem;
  fs::path home = StateHome();
  if (home.empty()) {
    problem = "neither XDG_STATE_HOME nor HOME names a directory for the preview's state file";
    return "";
  }
  std::error_code error;
  fs::path source = fs::absolute(path, error);
  fs::path canonical = fs::weakly_canonical(source, error);
  if (!error) source = canonical;
  error.clear();
  fs::path directory = home / "gamebook-reader" / "previews" / (PreviewName(source) + "-" + PathHash(source.string()));
  fs::create_directories(directory, error);
  if (error || !fs::is_directory(directory)) {
    problem = "cannot make " + directory.string() + (error ? ": " + error.message() : "");
    return "";
  }
  // A preview's place is the author's own.
  fs::permissions(directory, fs::perms::owner_all, error);
  return directory.string();
}

}  // namespace qv::bookc
