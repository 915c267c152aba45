// gamebook-reader: the reader on the Linux desktop.
//
//   gamebook-reader [--book SOURCE] [--dir DIR]
//
// Reads the book it carries, or, for authors, a book source compiled at
// start-up. The state file lives in the current directory, or in DIR.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "book/data/carried_book.h"
#include "platform/qt/embedded_media.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/termination_signals.h"
#include "shell/main_window.h"
#include "shell/reader.h"
#include "tools/bookc/preview_directory.h"
#include "tools/bookc/reader_images.h"

namespace {

// Exit status for a bad command line, a directory that cannot be used or a book source that does
// not compile.
constexpr int kUsageError = 2;

const char kUsage[] =
    "usage: gamebook-reader [--book SOURCE] [--dir DIR]\n"
    "  --book SOURCE  read this book source instead of the book the reader carries\n"
    "  --dir DIR      run in DIR (made if missing), where the state file lives;\n"
    "                 the default is the current directory, and with --book a\n"
    "                 directory of the preview's own under $XDG_STATE_HOME\n"
    "The reader keeps its place in the state file QVN3Grellhaven_Zevi.dat.\n";

// Returns the exit status, so that main can report a problem and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "gamebook-reader: %s\n%s", problem.c_str(), kUsage);
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // A thread inherits the signal mask of the one that starts it, so signals blocked later than
  // this could still reach threads already running.
  qv::TerminationSignals::Block();  // before Qt and SDL start their threads
  qv::TerminationSignals termination;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("gamebook-reader"));
  QApplication::setDesktopFileName(QStringLiteral("gamebook-reader"));
  qv::InitEmbeddedMedia();

  std::string bookSource;
  QString directory;
  QStringList args = QApplication::arguments();  // Qt's own options are taken out
  // An option's value is taken with ++i and so is not itself read as an option: "--book --dir"
  // takes "--dir" as the book source.
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (args[i] == QLatin1String("--book")) {
      if (i + 1 >= args.size()) return Usage("--book needs a book source");
      // Made absolute while the starting directory is still current: the media directory is
      // derived from this path and is used after setCurrent has moved elsewhere.
      bookSource = QFileInfo(args[++i]).absoluteFilePath().toStdString();
    } else if (args[i] == QLatin1String("--dir")) {
      if (i + 1 >= args.size()) return Usage("--dir needs a directory");
      directory = args[++i];
    } else {
      return Usage("unknown argument " + args[i].toStdString());
    }
  }

  // Owns the book that the pointer below may refer to. It is declared before platform and reader,
  // which are given references to that book, so it is destroyed after them.
  std::unique_ptr<qv::bookc::CompiledBook> compiled;
  const qv::Book* book = &qv::CarriedBook();
  qv::QtOptions options;
  if (!bookSource.empty()) {
    compiled = qv::bookc::CompileWithBarImages(bookSource, QV_RESOURCE_DIR, std::cerr);
    if (compiled == nullptr) return kUsageError;
    book = &compiled->book();
    // A media directory that is not empty makes readBitmap and readSound open the files the book's
    // tables name, relative to the book source, instead of the embedded copies.
    options.mediaDir = QFileInfo(QString::fromStdString(bookSource)).absolutePath().toStdString();
  }

  if (!bookSource.empty() && directory.isEmpty()) {
    // A preview never touches the save of a player who reads the carried book here.
    std::string problem;
    directory = QString::fromStdString(qv::bookc::PreviewDirectory(bookSource, problem));
    if (directory.isEmpty()) return Usage(problem + ": give one with --dir");
    std::fprintf(stderr, "gamebook-reader: the preview keeps its state file in %s\n", directory.toLocal8Bit().constData());
  }
  // mkpath also makes missing parents and succeeds if the directory is already there. An empty
  // name, possible only with the carried book, leaves the current directory as it is.
  if (!directory.isEmpty() && (!QDir().mkpath(directory) || !QDir::setCurrent(directory)))
    return Usage("cannot change to the directory " + directory.toStdString());

  qv::QtPlatform platform(*book, options);
  auto reader = std::make_unique<qv::Reader>(*book, platform);
  platform.setWaitObserver(&termination);
  termination.closeWith(&app, [&platform] { platform.closeWindow(); });
  return qv::RunReader(*reader);
}
