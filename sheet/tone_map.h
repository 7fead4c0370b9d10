// HDR pictures (PQ as in HDR10, HLG) mapped to SDR BT.709 for the shots, as players show them.
#pragma once

#include <cstdint>
#include <vector>

#include "sheet/image.h"

namespace quenvik::sheet {

enum class HdrTransfer { kNone, kPq, kHlg };

// From an AVColorTransferCharacteristic.
HdrTransfer HdrTransferOf(int color_trc);
// "HDR10", "HLG"; empty for kNone.
const char* HdrTransferName(HdrTransfer t);

struct HdrSource {
  HdrTransfer transfer = HdrTransfer::kPq;
  int colorspace = 0;  // AVColorSpace of the YUV matrix
  bool bt2020 = true;  // BT.2020 primaries (else BT.709)
  bool full_range = false;
  double peak_nits = 1000;  // brightest light the picture holds (mastering or content level)
  bool operator==(const HdrSource&) const = default;
};

// Light is decoded to display light with SDR white at 203 cd/m2 (BT.2408's HDR reference
// white), highlights above it are rolled off with the BT.2390 curve on the largest of R, G
// and B (so hues stay), BT.2020 primaries are converted to BT.709 and the result is encoded
// with the BT.709 curve.
class ToneMapper {
 public:
  // Builds the tables for source; cheap when it is the one already prepared.
  void Prepare(const HdrSource& source);
  // 16-bit 4:4:4 YUV planes (strides in bytes) of out's size into out.
  void Convert(const uint8_t* const planes[3], const int strides[3], RgbImage& out) const;

 private:
  // Display light relative to SDR white, of a non-linear signal value 0..1.
  float ToLight(float signal) const;
  float Rolloff(float m) const;
  uint8_t Encode(float light) const;

  HdrSource source_;
  bool prepared_ = false;
  float kr_ = 0, kb_ = 0;
  float knee_ = 1, peak_ = 1;    // relative light where the roll-off starts, source peak
  std::vector<float> to_light_;  // signal -> light (PQ) or scene light (HLG)
  std::vector<float> rolloff_;   // knee_..peak_ -> 0..1
  std::vector<uint8_t> encode_;  // light 0..1 -> BT.709 code value
};

}  // namespace quenvik::sheet
