/*
 * Builds JPEG test fixtures with Qt's JPEG writer, then edits their raw bytes. WriteJpeg and
 * WriteGrayJpeg encode through Save, which throws when Qt cannot write the file. AddComments and
 * SetFrameSize work on the bytes of an already written file: the first inserts comment segments,
 * the second patches the first frame header that FindFrameHeader finds.
 */
#include "test_jpegs.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace quenvik::test {

namespace {

void Save(const QImage& image, const std::string& path) {
  QImageWriter writer(QFile::decodeName(QByteArray::fromStdString(path)), "jpeg");
  writer.setQuality(100);
  if (!writer.write(image)) throw std::runtime_error("cannot write test JPEG " + path);
}

}  // namespace

void WriteJpeg(const std::string& path, int w, int h, QColor colour, bool noise) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  if (noise) {
    // The fixed seed makes the noise identical on every run, so file sizes are repeatable.
    QRandomGenerator rng(42);
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < w; ++x) line[x] = 0xff000000u | (rng.generate() & 0xffffffu);
    }
  }
  Save(image, path);
}

void AddComments(const std::string& path, const std::vector<std::string>& comments) {
  std::string bytes = ReadFile(path);
  std::string segments;
  for (const std::string& c : comments) {
    // The segment length counts its own two length bytes, so a 5-byte comment is stored as 0x00
    // 0x07.
    const std::size_t length = c.size() + 2;
    segments += "\xFF\xFE";
    segments += static_cast<char>(length >> 8);
    segments += static_cast<char>(length & 0xFF);
    segments += c;
  }
  // Offset 2 is just past the file's opening two-byte start marker.
  bytes.insert(2, segments);
  WriteFile(path, bytes);
}

void WriteGrayJpeg(const std::string& path, int w, int h, int grey) {
  QImage image(w, h, QImage::Format_Grayscale8);
  image.fill(QColor(grey, grey, grey));
  Save(image, path);
}

std::size_t FindFrameHeader(const std::string& bytes) {
  // Starting at 2 skips the start marker, and i + 9 < size keeps the width bytes at i + 8 inside
  // the string.
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    if (static_cast<unsigned char>(bytes[i]) == 0xFF && b >= 0xC0 && b <= 0xC2) return i;
  }
  return std::string::npos;
}

void SetFrameSize(std::string& bytes, int w, int h) {
  const std::size_t sof = FindFrameHeader(bytes);
  if (sof == std::string::npos) throw std::runtime_error("no frame header");
  // marker(2) length(2) precision(1) height(2) width(2)
  bytes[sof + 5] = static_cast<char>((h >> 8) & 0xFF);
  bytes[sof + 6] = static_cast<char>(h & 0xFF);
  // Values are big-endian, so w = 300 becomes 0x01 then 0x2C.
  bytes[sof + 7] = static_cast<char>((w >> 8) & 0xFF);
  bytes[sof + 8] = static_cast<char>(w & 0xFF);
}

}  // namespace quenvik::test
