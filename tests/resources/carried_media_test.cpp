// The committed resources, checked as the reader and its builds will take
// them: exact sizes and depths, the bar's colours, sounds that play
// something and stay within range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/resources/media_reader.h"

namespace fs = std::filesystem;
using qv::test::Bmp;
using qv::test::Pixel;
using qv::test::Wave;

namespace {

const fs::path kResources = fs::path(QV_SOURCE_DIR) / "resources";
constexpr Pixel kGrey{192, 192, 192};
constexpr Pixel kWhite{255, 255, 255};
constexpr Pixel kBlack{0, 0, 0};

// The channels are promoted to int before the sums, so p.r + 80 cannot wrap at 255. Grey (192,
// 192, 192) fails, since 192 is not above 272, and (0, 0, 255) passes.
bool IsBlue(Pixel p) { return p.b >= 150 && p.b > p.r + 80 && p.b > p.g + 60; }

// ASSERT macros need a void function, so a failed read is recorded with EXPECT_TRUE and the Bmp is
// returned all the same.
Bmp LoadBar(int id) {
  Bmp bmp;
  std::string path = (kResources / "bar" / (std::to_string(id) + ".bmp")).string();
  EXPECT_TRUE(qv::test::ReadBmp(path, bmp)) << path;
  return bmp;
}

}  // namespace

TEST(BarImages, AreFortyByTwentyTwoBlueSymbolsOutlinedInBlackOnTheirGround) {
  struct Case {
    int id;
    Pixel ground;
  };
  const Case cases[] = {{1107, kGrey}, {1108, kGrey}, {1109, kGrey},  {1110, kGrey},  {1111, kGrey},
                        {1112, kGrey}, {1113, kWhite}, {1114, kWhite}, {1115, kWhite}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Bmp bmp = LoadBar(c.id);
    // A mismatch in depth or size ends the test here, because the loops below go through at(),
    // which does not check its range.
    ASSERT_EQ(bmp.bits, 24);
    ASSERT_EQ(bmp.width, 40);
    ASSERT_EQ(bmp.height, 22);
    int blue = 0;
    for (int y = 0; y < bmp.height; ++y) {
      for (int x = 0; x < bmp.width; ++x) {
        Pixel p = bmp.at(x, y);
        bool edge = x == 0 || y == 0 || x == bmp.width - 1 || y == bmp.height - 1;
        if (edge) {  // the symbol never touches the button's edge
          EXPECT_EQ(p, c.ground) << x << "," << y;
        }
        if (!IsBlue(p)) {
          EXPECT_TRUE(p == c.ground || p == kBlack) << "stray colour at " << x << "," << y;
          continue;
        }
        ++blue;
        // every blue pixel next to the ground is fenced off by the outline
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) EXPECT_NE(bmp.at(x + dx, y + dy), c.ground) << x << "," << y;
      }
    }
    // A picture of bare ground would pass every check above, so a least count of blue proves that
    // a symbol is there.
    EXPECT_GT(blue, 40);
  }
}

// Each enabled image is paired with the one four ids up, 1109 with 1113 through 1111 with 1115,
// and compared pixel by pixel: grey must turn white, and symbol and outline must keep their
// colours.
TEST(BarImages, DisabledArrowsShowTheSymbolsOfTheEnabledOnes) {
  for (int id = 1109; id <= 1111; ++id) {
    SCOPED_TRACE(id);
    Bmp on = LoadBar(id);
    Bmp off = LoadBar(id + 4);
    ASSERT_EQ(on.pixels.size(), off.pixels.size());
    for (std::size_t i = 0; i < on.pixels.size(); ++i) {
      bool onGround = on.pixels[i] == kGrey;
      EXPECT_EQ(onGround, off.pixels[i] == kWhite) << i;
      if (!onGround) {
        EXPECT_EQ(on.pixels[i], off.pixels[i]) << i;
      }
    }
  }
}

TEST(Sounds, EachIsAShortAudibleUnclippedMonoWave) {
  std::uintmax_t total = 0;
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kResources / "sounds")) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    total += entry.file_size();
    Wave wave;
    ASSERT_TRUE(qv::test::ReadWave(entry.path().string(), wave));
    EXPECT_EQ(wave.format, 1);  // PCM
    EXPECT_EQ(wave.channels, 1);
    EXPECT_TRUE((wave.rate == 22050 && wave.bits == 16) || (wave.rate == 11025 && wave.bits == 8))
        << wave.rate << " Hz " << wave.bits << " bits";
    // One channel means one sample per moment, so the count over the rate is the length: 11025
    // samples at 22050 Hz last 0.5 seconds.
    double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 4.0);
    double peak = 0;
    for (double s : wave.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.25) << "too quiet";
    // Full scale fails at both depths: 32767 / 32768 is about 0.99997 and, at 8 bits, 127 / 128 is
    // about 0.992.
    EXPECT_LT(peak, 0.99) << "clipped";
    // no click at either end: the sound starts and stops near the zero line
    ASSERT_FALSE(wave.samples.empty());
    // At 8 bits this allows six steps either side of the middle value 128, since 6 / 128 is about
    // 0.047.
    EXPECT_LT(std::fabs(wave.samples.front()), 0.05);
    EXPECT_LT(std::fabs(wave.samples.back()), 0.05);
  }
  // The count is exact, so adding or removing a .wav file means changing it here.
  EXPECT_EQ(files, 72);
  EXPECT_LT(total, 2u * 1024 * 1024);
}

TEST(Icon, HasItsBitmapAndItsWindowsSizes) {
  Bmp bmp;
  ASSERT_TRUE(qv::test::ReadBmp((kResources / "icon" / "icon-420.bmp").string(), bmp));
  EXPECT_EQ(bmp.bits, 24);
  EXPECT_EQ(bmp.width, 32);
  EXPECT_EQ(bmp.height, 32);

  // ICONDIR, then one 16-byte entry per image: width and height bytes first.
  std::ifstream ico(kResources / "icon" / "icon-420.ico", std::ios::binary);
  unsigned char head[6 + 3 * 16] = {};
  ico.read(reinterpret_cast<char*>(head), sizeof head);
  // A missing or short file gives fewer than 54 bytes and stops here, before the zeros in head are
  // taken for data.
  ASSERT_EQ(ico.gcount(), static_cast<std::streamsize>(sizeof head));
  EXPECT_EQ(head[2], 1);  // an icon, not a cursor
  ASSERT_EQ(head[4], 3);
  for (int i = 0, want[] = {16, 32, 48}; i < 3; ++i) {
    EXPECT_EQ(head[6 + 16 * i], want[i]);
    EXPECT_EQ(head[6 + 16 * i + 1], want[i]);
  }
}

// Every picture the manifest lists is delivered at the listed size, in 24
// bits, with the SVG it is drawn from; no bitmap id or file is listed twice.
TEST(Pictures, MatchTheirManifest) {
  std::ifstream manifest(kResources / "pictures" / "manifest.txt");
  ASSERT_TRUE(manifest) << "resources/pictures/manifest.txt";
  std::set<int> ids;
  std::set<std::string> files;
  int pictures = 0;
  std::string line;
  while (std::getline(manifest, line)) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(line.substr(0, 40));
    std::istringstream fields(line);
    int index = -1, id = -1, width = 0, height = 0;
    std::string file, size;
    char by = 0;
    fields >> index >> id >> file >> size;
    // A size such as 320x200 splits into 320, 'x' and 200; if the width is not a number, by stays
    // 0 and the ASSERT on it fails.
    std::istringstream(size) >> width >> by >> height;
    ASSERT_EQ(index, pictures) << "indices run from 0 in steps of one";
    ASSERT_EQ(by, 'x');
    ++pictures;
    EXPECT_TRUE(ids.insert(id).second) << "bitmap id " << id << " twice";
    EXPECT_TRUE(files.insert(file).second) << file << " twice";
    // Searching back from position 0 can match only at the start, so for id 12 a file named
    // 112-a.bmp fails.
    EXPECT_EQ(file.rfind(std::to_string(id) + "-", 0), 0u) << file << " starts with its bitmap id";
    Bmp bmp;
    ASSERT_TRUE(qv::test::ReadBmp((kResources / "pictures" / file).string(), bmp)) << file;
    EXPECT_EQ(bmp.bits, 24) << file;
    EXPECT_EQ(bmp.width, width) << file;
    EXPECT_EQ(bmp.height, height) << file;
    // The SVG's name carries no id: 12-old-mill.bmp is looked up as old-mill.svg, cut at the first
    // hyphen only.
    std::string name = file.substr(file.find('-') + 1);
    name = name.substr(0, name.size() - 4);  // without ".bmp"
    EXPECT_TRUE(fs::exists(kResources / "pictures" / "svg" / (name + ".svg"))) << name << ".svg";
  }
  // A manifest of nothing but comments would skip every check in the loop, so at least one picture
  // is required.
  EXPECT_GT(pictures, 0);
}
