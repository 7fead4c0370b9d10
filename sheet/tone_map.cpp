/*
 * Prepare builds lookup tables once per HDR source, and Convert runs each pixel through them: YUV
 * to non-linear RGB, signal to relative light, HLG's system gamma, the highlight roll-off scaled
 * by the largest channel, the gamut matrix and display encoding. Prepare must run before Convert,
 * which reads the tables, knee_, peak_ and luma weights it fills; it rebuilds only when the source
 * differs from the last one.
 */
#include "sheet/tone_map.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace quenvik::sheet {
namespace {

constexpr double kSdrWhiteNits = 203;  // BT.2408: HDR reference white shown as SDR white
constexpr int kTableSize = 4096;

// SMPTE ST 2084 (PQ): signal 0..1 <-> absolute light in cd/m2.
constexpr double kM1 = 2610.0 / 16384, kM2 = 2523.0 / 4096 * 128;
constexpr double kC1 = 3424.0 / 4096, kC2 = 2413.0 / 4096 * 32, kC3 = 2392.0 / 4096 * 32;
double PqToNits(double e) {
  const double p = std::pow(std::clamp(e, 0.0, 1.0), 1 / kM2);
  return 10000 * std::pow(std::max(p - kC1, 0.0) / (kC2 - kC3 * p), 1 / kM1);
}
double NitsToPq(double nits) {
  const double y = std::pow(std::clamp(nits / 10000, 0.0, 1.0), kM1);
  return std::pow((kC1 + kC2 * y) / (1 + kC3 * y), kM2);
}

// ARIB STD-B67 (HLG): signal 0..1 -> scene light 0..1.
double HlgToScene(double e) {
  constexpr double a = 0.17883277, b = 1 - 4 * a, c = 0.55991073;
  e = std::clamp(e, 0.0, 1.0);
  return e <= 0.5 ? e * e / 3 : (std::exp((e - c) / a) + b) / 12;
}
// HLG's system gamma for a 1000 cd/m2 display (BT.2100).
constexpr double kHlgPeakNits = 1000, kHlgGamma = 1.2;

// Scales x to a fractional table position and blends the two entries around it; capping i at
// size-2 keeps i+1 in range at x=1, e.g. with 4096 entries pos 4095 gives i 4094 and f 1,
// returning the last entry.
float Lookup(const std::vector<float>& table, float x) {  // x in 0..1, linear between entries
  const float pos = std::clamp(x, 0.0f, 1.0f) * (table.size() - 1);
  const size_t i = std::min(static_cast<size_t>(pos), table.size() - 2);
  const float f = pos - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

void LumaWeights(int colorspace, float& kr, float& kb) {
  switch (colorspace) {
    case AVCOL_SPC_BT709:
      kr = 0.2126f, kb = 0.0722f;
      return;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
      kr = 0.299f, kb = 0.114f;
      return;
    default:  // HDR is BT.2020 in practice, tagged or not
      kr = 0.2627f, kb = 0.0593f;
      return;
  }
}

}  // namespace

HdrTransfer HdrTransferOf(int color_trc) {
  switch (color_trc) {
    case AVCOL_TRC_SMPTE2084:
      return HdrTransfer::kPq;
    case AVCOL_TRC_ARIB_STD_B67:
      return HdrTransfer::kHlg;
    default:
      return HdrTransfer::kNone;
  }
}

const char* HdrTransferName(HdrTransfer t) {
  switch (t) {
    case HdrTransfer::kPq:
      return "HDR10";
    case HdrTransfer::kHlg:
      return "HLG";
    default:
      return "";
  }
}

void ToneMapper::Prepare(const HdrSource& source) {
  if (prepared_ && source == source_) return;
  source_ = source;
  prepared_ = true;
  LumaWeights(source.colorspace, kr_, kb_);
  const bool pq = source.transfer == HdrTransfer::kPq;
  // A PQ peak below SDR white is raised to it so the range knee_..peak_ is never inverted; HLG
  // uses the fixed 1000 cd/m2 display peak.
  const double peak_nits = pq ? std::clamp(source.peak_nits, kSdrWhiteNits, 10000.0) : kHlgPeakNits;

  to_light_.resize(kTableSize);
  for (int i = 0; i < kTableSize; ++i) {
    const double e = static_cast<double>(i) / (kTableSize - 1);
    to_light_[i] = static_cast<float>(pq ? PqToNits(e) / kSdrWhiteNits : HlgToScene(e));
  }

  // BT.2390's roll-off, in PQ signal space normalised to the source's peak: straight up to
  // the knee, then a Hermite spline that lands the peak on SDR white.
  const double pq_peak = NitsToPq(peak_nits);
  const double max_lum = NitsToPq(kSdrWhiteNits) / pq_peak;
  // ks is the knee in PQ signal normalised to the peak: with a 1000 cd/m2 peak max_lum is about
  // 0.77 and ks about 0.66; the max with zero keeps it non-negative for very bright peaks.
  const double ks = std::max(1.5 * max_lum - 0.5, 0.0);
  peak_ = static_cast<float>(peak_nits / kSdrWhiteNits);
  knee_ = static_cast<float>(PqToNits(ks * pq_peak) / kSdrWhiteNits);
  rolloff_.resize(kTableSize);
  for (int i = 0; i < kTableSize; ++i) {
    const double m = knee_ + (peak_ - knee_) * static_cast<double>(i) / (kTableSize - 1);
    const double e = NitsToPq(m * kSdrWhiteNits) / pq_peak;
    double out = e;
    // At or below ks the curve is the identity; the spline leaves ks with slope 1 and reaches
    // max_lum at t=1, which is SDR white once the normalisation is undone.
    if (e > ks && ks < 1) {
      const double t = (e - ks) / (1 - ks), t2 = t * t, t3 = t2 * t;
      out =
          (2 * t3 - 3 * t2 + 1) * ks + (t3 - 2 * t2 + t) * (1 - ks) + (-2 * t3 + 3 * t2) * max_lum;
    }
    rolloff_[i] = static_cast<float>(std::min(PqToNits(out * pq_peak) / kSdrWhiteNits, 1.0));
  }

  // An SDR display (BT.1886) shows code value V as light V^2.4 of its white. The table is
  // indexed by the light's square root, fine enough near black.
  encode_.resize(kTableSize);
  for (int i = 0; i < kTableSize; ++i) {
    const double root = static_cast<double>(i) / (kTableSize - 1);
    // Stores 255 times light^(1/2.4) via the square-root index, e.g. index 4095 (light 1) gives
    // 255 and index 2047 (light about 0.25) gives about 143.
    encode_[i] = static_cast<uint8_t>(std::lround(255 * std::pow(root, 2 / 2.4)));
  }
}

float ToneMapper::ToLight(float signal) const { return Lookup(to_light_, signal); }

float ToneMapper::Rolloff(float m) const {
  if (m <= knee_) return m;
  if (m >= peak_) return 1;
  return Lookup(rolloff_, (m - knee_) / (peak_ - knee_));
}

uint8_t ToneMapper::Encode(float light) const {
  // Rounds sqrt(light)*4095 to the nearest index, matching the spacing encode_ was built with; the
  // clamp keeps negatives from the gamut matrix and values above white inside the table.
  const int i =
      static_cast<int>(std::sqrt(std::clamp(light, 0.0f, 1.0f)) * (kTableSize - 1) + 0.5f);
  return encode_[i];
}

void ToneMapper::Convert(const uint8_t* const planes[3], const int strides[3],
                         RgbImage& out) const {
  // BT.2020 -> BT.709 primaries, on linear light.
  static constexpr float kGamut[3][3] = {
      {1.6605f, -0.5876f, -0.0728f}, {-0.1246f, 1.1329f, -0.0083f}, {-0.0182f, -0.1006f, 1.1187f}};
  const float kg = 1 - kr_ - kb_;
  const bool full = source_.full_range;
  // Limited range puts 16-bit luma at 16*256..235*256 and chroma around 32768 with a 224*256 span,
  // so these scales map luma to 0..1 and chroma to -0.5..0.5; full range uses all of 0..65535.
  const float y_scale = full ? 1 / 65535.0f : 1 / (219 * 256.0f);
  const float y_offset = full ? 0 : 16 * 256.0f;
  const float c_scale = full ? 1 / 65535.0f : 1 / (224 * 256.0f);
  const bool hlg = source_.transfer == HdrTransfer::kHlg;
  const float hlg_scale = static_cast<float>(kHlgPeakNits / kSdrWhiteNits);

  for (int y = 0; y < out.Height(); ++y) {
    const auto* py =
        reinterpret_cast<const uint16_t*>(planes[0] + static_cast<size_t>(y) * strides[0]);
    const auto* pu =
        reinterpret_cast<const uint16_t*>(planes[1] + static_cast<size_t>(y) * strides[1]);
    const auto* pv =
        reinterpret_cast<const uint16_t*>(planes[2] + static_cast<size_t>(y) * strides[2]);
    uint8_t* dst = out.Row(y);
    for (int x = 0; x < out.Width(); ++x) {
      const float luma = (py[x] - y_offset) * y_scale;
      const float cb = (pu[x] - 32768.0f) * c_scale;
      const float cr = (pv[x] - 32768.0f) * c_scale;
      // Inverts Y = kr*R + kg*G + kb*B with Cr = (R-Y)/(2(1-kr)) and Cb = (B-Y)/(2(1-kb)) to get
      // the non-linear R, G and B.
      const float r1 = luma + 2 * (1 - kr_) * cr;
      const float b1 = luma + 2 * (1 - kb_) * cb;
      const float g1 = (luma - kr_ * r1 - kb_ * b1) / kg;
      float rgb[3] = {ToLight(r1), ToLight(g1), ToLight(b1)};
      if (hlg) {  // scene light -> display light (the OOTF)
        const float ys = kr_ * rgb[0] + kg * rgb[1] + kb_ * rgb[2];
        // Scene luminance to the power gamma-1, times the 1000 cd/m2 peak over SDR white, so scene
        // light 1 becomes about 4.9 times SDR white.
        const float gain =
            hlg_scale * std::pow(std::max(ys, 1e-6f), static_cast<float>(kHlgGamma - 1));
        for (float& c : rgb) c *= gain;
      }
      const float m = std::max({rgb[0], rgb[1], rgb[2]});
      if (m > knee_) {
        const float s = Rolloff(m) / m;
        for (float& c : rgb) c *= s;
      }
      if (source_.bt2020) {
        const float in[3] = {rgb[0], rgb[1], rgb[2]};
        for (int i = 0; i < 3; ++i) {
          rgb[i] = kGamut[i][0] * in[0] + kGamut[i][1] * in[1] + kGamut[i][2] * in[2];
        }
      }
      dst[3 * x] = Encode(rgb[0]);
      dst[3 * x + 1] = Encode(rgb[1]);
      dst[3 * x + 2] = Encode(rgb[2]);
    }
  }
}

}  // namespace quenvik::sheet
