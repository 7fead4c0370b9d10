/*
 * Exercises JpegImageLoader, which decodes a file into a reusable pixel buffer exposed as a
 * Format_RGB32 QImage and reports failure through LoadResult's ok flag and error text. Inputs are
 * built on the fly in a temporary directory, many of them damaged copies of a good 200 x 150 noisy
 * JPEG whose frame header is patched by test helpers. The checks cover bad inputs, header size
 * limits that refuse before anything is allocated, files with endless progressive scans, and the
 * buffer's lifecycle. That buffer is reused while a new image fits, grown when it does not, and
 * has its unused tail pages given back while keeping the same address.
 */
#include "app/viewer/jpeg_image_loader.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QImageWriter>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "test_jpegs.h"

namespace quenvik {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using test::WriteJpeg;

// JPEG is lossy, so each channel may differ by up to 8 from the colour written, while alpha must
// be exactly opaque.
void ExpectColourNear(QRgb pixel, QColor want) {
  EXPECT_EQ(qAlpha(pixel), 255);
  EXPECT_NEAR(qRed(pixel), want.red(), 8);
  EXPECT_NEAR(qGreen(pixel), want.green(), 8);
  EXPECT_NEAR(qBlue(pixel), want.blue(), 8);
}

TEST(JpegImageLoader, DecodesColourIntoOpaqueRgb32Pixels) {
  TempDir dir;
  const std::string path = dir / "sheet_s.jpg";
  WriteJpeg(path, 64, 48, QColor(200, 30, 90));

  JpegImageLoader loader;
  const LoadResult result = loader.Load(path);
  ASSERT_TRUE(result.ok) << result.error;
  const QImage& image = loader.Image();
  EXPECT_EQ(image.size(), QSize(64, 48));
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.constBits(), loader.BufferData());  // decoded in place, no copy
  ExpectColourNear(image.pixel(0, 0), QColor(200, 30, 90));
  ExpectColourNear(image.pixel(63, 47), QColor(200, 30, 90));
}

TEST(JpegImageLoader, DecodesGreyscaleAndIgnoresTheExtension) {
  TempDir dir;
  const std::string path = dir / "grey.picture";
  test::WriteGrayJpeg(path, 17, 9, 77);

  JpegImageLoader loader;
  ASSERT_TRUE(loader.Load(path).ok);
  EXPECT_EQ(loader.Image().size(), QSize(17, 9));
  ExpectColourNear(loader.Image().pixel(8, 4), QColor(77, 77, 77));
}

struct BadFile {
  const char* name;
  std::string (*make)(const TempDir& dir);  // returns the path to load
};
// Gives gtest a readable parameter name in failure messages instead of a byte dump.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// The noise gives the file substantial scan data, so the truncation cases below cut into it.
std::string Good(const TempDir& dir) {
  const std::string path = dir / "good.jpg";
  WriteJpeg(path, 200, 150, Qt::blue, /*noise=*/true);
  return path;
}

const BadFile kBadFiles[] = {
    {"missing", [](const TempDir& dir) { return dir / "none_s.jpg"; }},
    {"zero_bytes",
     [](const TempDir& dir) {
       WriteFile(dir / "z.jpg", "");
       return dir / "z.jpg";
     }},
    {"not_a_jpeg",
     [](const TempDir& dir) {
       // A PNG under a .jpg name: the loader must tell the format by content, not by extension.
       QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(dir / "p.jpg"), "PNG");
       return dir / "p.jpg";
     }},
    {"text",
     [](const TempDir& dir) {
       WriteFile(dir / "t.jpg", "hello, this is no picture\n");
       return dir / "t.jpg";
     }},
    {"truncated_half",
     [](const TempDir& dir) {
       std::string bytes = ReadFile(Good(dir));
       // Keeping half the bytes leaves the headers intact but cuts the scan data short.
       WriteFile(dir / "half.jpg", bytes.substr(0, bytes.size() / 2));
       return dir / "half.jpg";
     }},
    {"truncated_in_header",
     [](const TempDir& dir) {
       std::string bytes = ReadFile(Good(dir));
       // Keeping 30 bytes stops inside the header segments.
       WriteFile(dir / "head.jpg", bytes.substr(0, 30));
       return dir / "head.jpg";
     }},
    {"bad_precision",
     [](const TempDir& dir) {
       std::string bytes = ReadFile(Good(dir));
       // Under the JPEG layout, offset 4 from the frame marker is the sample precision, after the
       // two marker bytes and the two-byte length; 3 is not a precision the decoder accepts.
       bytes[test::FindFrameHeader(bytes) + 4] = 3;
       WriteFile(dir / "prec.jpg", bytes);
       return dir / "prec.jpg";
     }},
    {"garbage_after_start_marker",
     [](const TempDir& dir) {
       std::string bytes = "\xFF\xD8";
       // A fixed seed makes the junk identical on every run; each linear congruential step
       // contributes its top byte.
       unsigned state = 12345;
       for (int i = 0; i < 4000; ++i) {
         state = state * 1103515245u + 12345u;
         bytes += static_cast<char>(state >> 24);
       }
       WriteFile(dir / "junk.jpg", bytes);
       return dir / "junk.jpg";
     }},
    {"zero_width_frame",
     [](const TempDir& dir) {
       std::string bytes = ReadFile(Good(dir));
       // A zero width in an otherwise valid file must be refused rather than producing an empty
       // image.
       test::SetFrameSize(bytes, 0, 150);
       WriteFile(dir / "w0.jpg", bytes);
       return dir / "w0.jpg";
     }},
    {"folder",
     [](const TempDir& dir) {
       ::mkdir((dir / "d_s.jpg").c_str(), 0700);
       return dir / "d_s.jpg";
     }},
    {"fifo",  // must neither block nor read
     [](const TempDir& dir) {
       ::mkfifo((dir / "f_s.jpg").c_str(), 0600);
       return dir / "f_s.jpg";
     }},
};

class JpegImageLoaderBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(JpegImageLoaderBadFile, FailsWithAReasonAndNoPicture) {
  TempDir dir;
  const std::string path = GetParam().make(dir);
  JpegImageLoader loader;
  const LoadResult result = loader.Load(path);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  // A failed load must leave no image to show.
  EXPECT_TRUE(loader.Image().isNull());

  // The loader stays usable.
  const std::string good = dir / "after.jpg";
  WriteJpeg(good, 5, 5, Qt::green);
  // After any failure the same loader object still decodes a good file.
  EXPECT_TRUE(loader.Load(good).ok);
}

INSTANTIATE_TEST_SUITE_P(Cases, JpegImageLoaderBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends early fails even after the pixels are being written, and the half-filled
// buffer is not offered as a picture.
TEST(JpegImageLoader, TruncatedAfterAGoodLoadLeavesNoPicture) {
  TempDir dir;
  const std::string good = Good(dir);
  const std::string cut = dir / "cut.jpg";
  const std::string bytes = ReadFile(good);
  // Drops the last quarter, so decoding has already begun writing rows when the data runs out.
  WriteFile(cut, bytes.substr(0, bytes.size() - bytes.size() / 4));

  JpegImageLoader loader;
  ASSERT_TRUE(loader.Load(good).ok);
  const LoadResult result = loader.Load(cut);
  EXPECT_FALSE(result.ok);
  // The earlier good image is gone too: a failure during decoding does not fall back to the
  // previous picture, unlike a refusal from the header.
  EXPECT_TRUE(loader.Image().isNull());
}

struct HugeHeader {
  int w, h;
};
void PrintTo(const HugeHeader& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class JpegImageLoaderHugeHeader : public ::testing::TestWithParam<HugeHeader> {};

TEST_P(JpegImageLoaderHugeHeader, IsRefusedBeforeAnyPixelMemoryIsTaken) {
  TempDir dir;
  std::string bytes = ReadFile(Good(dir));
  test::SetFrameSize(bytes, GetParam().w, GetParam().h);
  const std::string path = dir / "huge_s.jpg";
  WriteFile(path, bytes);

  JpegImageLoader fresh;
  const LoadResult result = fresh.Load(path);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  // Zero capacity and a null pointer mean the refusal came before any allocation.
  EXPECT_EQ(fresh.BufferCapacity(), 0u);
  EXPECT_EQ(fresh.BufferData(), nullptr);

  // A refusal from the header leaves the previous picture and buffer alone.
  JpegImageLoader used;
  ASSERT_TRUE(used.Load(Good(dir)).ok);
  const unsigned char* before = used.BufferData();
  EXPECT_FALSE(used.Load(path).ok);
  EXPECT_EQ(used.BufferData(), before);
  // Image still reports the earlier 200 x 150 picture.
  EXPECT_EQ(used.Image().size(), QSize(200, 150));
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegImageLoaderHugeHeader,
                         ::testing::Values(HugeHeader{40000, 40000},  // too many pixels
                                           HugeHeader{65501, 8},      // one side too long
                                           HugeHeader{20000, 20001},  // too many pixels
                                           HugeHeader{8, 65535}));

TEST(JpegImageLoader, LargestAllowedSideAndTallSheetsAreNotRefused) {
  TempDir dir;
  const std::string good = ReadFile(Good(dir));
  // The second is as tall as the sheet tool makes a 2048-wide sheet (120 megapixels).
  for (const QSize size : {QSize(JpegImageLoader::kMaxSide, 150), QSize(120, 58593)}) {
    SCOPED_TRACE(size.width());
    std::string bytes = good;
    // The scan data is too short for this size; libjpeg fills the rest, as it does for any
    // damaged scan data that still ends properly.
    test::SetFrameSize(bytes, size.width(), size.height());
    const std::string path = dir / "big_s.jpg";
    WriteFile(path, bytes);
    JpegImageLoader loader;
    const LoadResult result = loader.Load(path);
    ASSERT_TRUE(result.ok) << result.error;
    // The declared size is honoured even though the scan data only covers 200 x 150.
    EXPECT_EQ(loader.Image().size(), size);
  }
}

// A progressive file whose last scan is repeated `copies` times.
std::string WithRepeatedLastScan(const std::string& path, int copies) {
  QImageWriter writer(QString::fromStdString(path), "jpeg");
  writer.setProgressiveScanWrite(true);
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  // An empty result tells the caller to skip the test.
  if (!writer.write(image)) return {};
  const std::string bytes = ReadFile(path);
  if (test::FindFrameHeader(bytes) == std::string::npos ||
      static_cast<unsigned char>(bytes[test::FindFrameHeader(bytes) + 1]) != 0xC2)
    return {};  // not progressive
  // rfind finds the last scan marker, so the copied range is the final scan's header and data, up
  // to just before the end marker.
  const std::size_t lastScan = bytes.rfind("\xFF\xDA");
  const std::size_t end = bytes.size() - 2;  // the EOI marker
  std::string out = bytes.substr(0, end);
  // Appends the copies before the end marker is added back, so the file holds the original scans
  // plus `copies` more.
  for (int i = 0; i < copies; ++i) out += bytes.substr(lastScan, end - lastScan);
  return out + "\xFF\xD9";
}

TEST(JpegImageLoader, RefusesAFileWithEndlessScans) {
  TempDir dir;
  const std::string base = dir / "base.jpg";
  const std::string some = WithRepeatedLastScan(base, 5);
  // With 1200 extra scans the loader must refuse the file; with 5 it must still show it.
  const std::string endless = WithRepeatedLastScan(base, 1200);
  // Checked after both calls, since each returns empty when Qt's writer did not produce a
  // progressive file.
  if (some.empty()) GTEST_SKIP() << "Qt's JPEG writer made no progressive file";
  WriteFile(dir / "some.jpg", some);
  WriteFile(dir / "endless.jpg", endless);

  JpegImageLoader loader;
  EXPECT_TRUE(loader.Load(dir / "some.jpg").ok);  // odd but harmless: still shown
  const LoadResult result = loader.Load(dir / "endless.jpg");
  EXPECT_FALSE(result.ok);
  // The error must mention scans, which separates this refusal from a decoding failure.
  EXPECT_NE(result.error.find("scans"), std::string::npos) << result.error;
}

TEST(JpegImageLoader, ReusesItsBufferForEqualOrSmallerImages) {
  TempDir dir;
  const std::string big = dir / "big.jpg";
  const std::string same = dir / "same.jpg";
  const std::string small = dir / "small.jpg";
  const std::string bigger = dir / "bigger.jpg";
  WriteJpeg(big, 300, 400, Qt::red);
  WriteJpeg(same, 400, 300, Qt::green);  // same pixel count, other shape
  WriteJpeg(small, 30, 20, Qt::blue);
  WriteJpeg(bigger, 301, 400, Qt::white);

  JpegImageLoader loader;
  ASSERT_TRUE(loader.Load(big).ok);
  const unsigned char* buffer = loader.BufferData();
  const std::size_t capacity = loader.BufferCapacity();
  // At least 300 x 400 x 4 = 480000 bytes, at four bytes per RGB32 pixel.
  EXPECT_GE(capacity, 300u * 400u * 4u);

  // The same pixel count in another shape, a smaller image and the original size all fit, so the
  // address and capacity must not change.
  for (const std::string& path : {same, small, big}) {
    ASSERT_TRUE(loader.Load(path).ok) << path;
    EXPECT_EQ(loader.BufferData(), buffer) << path;
    EXPECT_EQ(loader.Image().constBits(), buffer) << path;
    EXPECT_EQ(loader.BufferCapacity(), capacity) << path;
  }
  ASSERT_TRUE(loader.Load(small).ok);
  ExpectColourNear(loader.Image().pixel(29, 19), Qt::blue);  // no leftovers of the big one

  ASSERT_TRUE(loader.Load(bigger).ok);
  // The larger image needs at least 301 x 400 x 4 = 481600 bytes, so capacity must reach that.
  EXPECT_GE(loader.BufferCapacity(), 301u * 400u * 4u);
  ExpectColourNear(loader.Image().pixel(300, 399), Qt::white);
}

// Pages of [data, data + bytes) that are in memory.
std::size_t ResidentPages(const unsigned char* data, std::size_t bytes) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // One status byte per page, rounding up so a partial last page counts.
  std::vector<unsigned char> map((bytes + page - 1) / page);
  // mincore marks a resident page in bit 0 of its byte; if the call fails, the helper reports zero
  // pages.
  if (::mincore(const_cast<unsigned char*>(data), bytes, map.data()) != 0) return 0;
  std::size_t n = 0;
  for (unsigned char m : map) n += m & 1;
  return n;
}

TEST(JpegImageLoader, GivesBackTheUnusedPartOfAHugeBufferButKeepsIt) {
  TempDir dir;
  const std::string huge = dir / "huge.jpg";
  const std::string small = dir / "small.jpg";
  WriteJpeg(huge, 2048, 9000, Qt::gray);  // 72 MiB of pixels
  WriteJpeg(small, 640, 480, Qt::gray);

  JpegImageLoader loader;
  ASSERT_TRUE(loader.Load(huge).ok);
  const unsigned char* buffer = loader.BufferData();
  const std::size_t capacity = loader.BufferCapacity();
  // 640 x 480 x 4 = 1228800 bytes plus 1 MiB, leaving a margin between the small image's pixels
  // and the tail being examined.
  const std::size_t tail = 640u * 480u * 4u + (1u << 20);  // well past the small image
  // Decoding the huge image wrote into the tail, so some of its pages must be resident before the
  // small load.
  ASSERT_GT(ResidentPages(buffer + tail, capacity - tail), 0u);

  ASSERT_TRUE(loader.Load(small).ok);
  EXPECT_EQ(loader.BufferData(), buffer);
  EXPECT_EQ(loader.BufferCapacity(), capacity);
  // After the small load the tail pages are released, while the address and capacity stay the
  // same.
  EXPECT_EQ(ResidentPages(buffer + tail, capacity - tail), 0u);
  ExpectColourNear(loader.Image().pixel(639, 479), Qt::gray);

  ASSERT_TRUE(loader.Load(huge).ok);  // the dropped part is usable again
  EXPECT_EQ(loader.BufferData(), buffer);
  ExpectColourNear(loader.Image().pixel(2047, 8999), Qt::gray);
}

}  // namespace
}  // namespace quenvik
