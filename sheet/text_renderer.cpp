/*
 * Draws single lines of text with FreeType, fontconfig and HarfBuzz. The constructor picks a main
 * font: the given file, or else the first loadable font in fontconfig's sans-serif order.
 * Impl::FaceFor gives each character the main font, or a cached fallback from that order.
 * Impl::Layout splits each bidi run into pieces of one font and shapes each piece with HarfBuzz,
 * placing glyphs in 1/64 pixel; Measure, Layout, CanDraw and Draw all build on it. Draw rasterises
 * the glyphs into one coverage mask, widens it into an outline ring when asked, and blends both
 * onto the image.
 */
#include "sheet/text_renderer.h"

#include <ft2build.h>
#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>
#include FT_FREETYPE_H

#include <hb-ft.h>
#include <hb.h>

#include "base/fontconfig_handles.h"
#include "sheet/bidi.h"

namespace quenvik::sheet {
namespace {

// Deleters, so that the library and faces are released through unique_ptr.
struct FtLibraryDone {
  void operator()(FT_Library p) const { FT_Done_FreeType(p); }
};
struct FtFaceDone {
  void operator()(FT_Face p) const { FT_Done_Face(p); }
};
using FtLibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, FtLibraryDone>;
using FtFacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FtFaceDone>;

// Index 0 is the face's missing glyph.
struct Glyph {
  FT_Face face = nullptr;
  FT_UInt index = 0;
};

// One shaped glyph, positioned on the line in 1/64 pixel.
struct Placed {
  FT_Face face = nullptr;
  unsigned glyph = 0;
  // An index into the whole line's text, as HarfBuzz reports it, since the full line is passed as
  // context.
  size_t cluster = 0;
  // Both in 1/64 pixel from the line's start and baseline, with y pointing up.
  int x = 0, y = 0;
};

struct HbFontDone {
  void operator()(hb_font_t* p) const { hb_font_destroy(p); }
};
struct HbBufferDone {
  void operator()(hb_buffer_t* p) const { hb_buffer_destroy(p); }
};
using HbFontPtr = std::unique_ptr<hb_font_t, HbFontDone>;
using HbBufferPtr = std::unique_ptr<hb_buffer_t, HbBufferDone>;

// Marks and joiners belong with the letter before them, in that letter's font.
bool FollowsPrevious(char32_t cp) {
  // The format category takes in joiners such as the zero-width joiner, so a joined sequence is
  // not split between fonts.
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Every cache lives as long as the renderer. faces owns each FT_Face, and the other maps key on
// those raw pointers, so no face may be dropped while they refer to it.
struct TextRenderer::Impl {
  FtLibraryPtr library;
  FcConfigPtr config;
  FcFontSetPtr sorted;  // fonts in fontconfig's order of preference for sans text
  // Keyed by file and face index. A failed load is stored as null, so that file is not tried
  // again.
  std::map<std::pair<std::string, int>, FtFacePtr> faces;
  // The last pixel size set on each face, so that repeated sizes skip FT_Set_Pixel_Sizes.
  std::map<FT_Face, int> face_px;
  // HarfBuzz's view of each face, with the pixel size it was last told: made once, as making
  // one reads and checks the font's layout tables.
  std::map<FT_Face, std::pair<HbFontPtr, int>> shapers;
  std::map<char32_t, Glyph> fallback;  // code point -> where its glyph comes from
  // Tried first for every character; while it is null, nothing is laid out or drawn.
  FT_Face main = nullptr;

  FT_Face Load(const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), file.c_str(), index, &face) != 0) face = nullptr;
    faces.emplace(key, FtFacePtr(face));
    return face;
  }

  void SetSize(FT_Face face, int px) {
    auto it = face_px.find(face);
    if (it != face_px.end() && it->second == px) return;
    FT_Set_Pixel_Sizes(face, 0, px);
    face_px[face] = px;
  }

  // The face of one of fontconfig's font patterns; nullptr when it names no loadable file.
  FT_Face LoadPattern(const FcPattern* font, std::string* file_out = nullptr) {
    FcChar8* file = nullptr;
    int index = 0;
    // A pattern without a file yields no face; a missing index stays 0.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FT_Face face = Load(reinterpret_cast<const char*>(file), index);
    if (face && file_out) *file_out = reinterpret_cast<const char*>(file);
    return face;
  }

  Glyph Find(char32_t cp) {
    if (main) {
      // A glyph from the main font returns at once and is not cached.
      if (FT_UInt gi = FT_Get_Char_Index(main, cp)) return {main, gi};
    }
    // Fallback answers are cached per code point, misses included, so the font list is searched
    // once per character.
    auto it = fallback.find(cp);
    if (it != fallback.end()) return it->second;
    Glyph g{main, 0};  // the main font's "missing" glyph when no font has it
    if (sorted) {
      // The first font in preference order wins if its charset claims the character and its face
      // actually maps it.
      for (int i = 0; i < sorted->nfont; ++i) {
        FcCharSet* cs = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &cs) != FcResultMatch) continue;
        if (!FcCharSetHasChar(cs, cp)) continue;
        FT_Face face = LoadPattern(sorted->fonts[i]);
        if (!face) continue;
        if (FT_UInt gi = FT_Get_Char_Index(face, cp)) {
          g = {face, gi};
          break;
        }
      }
    }
    fallback.emplace(cp, g);
    return g;
  }

  // The font each character is drawn from: the main font where it has the glyph, else a
  // fallback; marks and joiners stay with the font of the letter they follow.
  FT_Face FaceFor(char32_t cp, FT_Face previous) {
    // A mark keeps the previous face only when that face has the mark; otherwise it is looked up
    // like any other character.
    if (previous && FollowsPrevious(cp) && FT_Get_Char_Index(previous, cp)) return previous;
    return Find(cp).face;
  }

  hb_font_t* Shaper(FT_Face face, int px) {
    // The FreeType face is sized first, because HarfBuzz's FreeType font takes its scale from it.
    SetSize(face, px);
    auto it = shapers.find(face);
    if (it == shapers.end()) {
      it = shapers.emplace(face, std::make_pair(HbFontPtr(hb_ft_font_create_referenced(face)), px))
               .first;
    } else if (it->second.second != px) {
      hb_ft_font_changed(it->second.first.get());
      it->second.second = px;
    }
    return it->second.first.get();
  }

  // Shapes text[start, start + length) in one font and direction, appending at pen.
  void Shape(const std::u32string& text, size_t start, size_t length, FT_Face face, bool rtl,
             int px, int& pen, std::vector<Placed>& out) {
    hb_font_t* font = Shaper(face, px);
    HbBufferPtr buffer(hb_buffer_create());
    // The whole line goes in as context, so letters join across the piece's ends.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(start),
                        static_cast<int>(length));
    hb_buffer_set_direction(buffer.get(), rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font, buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &count);
    for (unsigned i = 0; i < count; ++i) {  // already left to right, also for RTL
      out.push_back(
          {face, info[i].codepoint, info[i].cluster, pen + pos[i].x_offset, pos[i].y_offset});
      // pen carries on across pieces and runs, so after the last piece it holds the line's whole
      // advance.
      pen += pos[i].x_advance;
    }
  }

  // The line's glyphs left to right; width gets the whole advance in 1/64 pixel.
  std::vector<Placed> Layout(const std::u32string& text, int px, int& width) {
    std::vector<Placed> out;
    width = 0;
    if (!main) return out;
    // Runs are laid out in the order VisualRuns returns them, and within a run the characters are
    // grouped by font in logical order.
    for (const BidiRun& run : VisualRuns(text)) {
      struct Piece {
        size_t start, length;
        FT_Face face;
      };
      std::vector<Piece> pieces;
      FT_Face previous = nullptr;
      for (size_t i = run.start; i < run.start + run.length; ++i) {
        FT_Face face = FaceFor(text[i], previous);
        if (!face) face = main;
        // A new piece starts wherever the font changes: main font M and fallback F over the text
        // MMFM give three pieces.
        if (pieces.empty() || face != previous) pieces.push_back({i, 0, face});
        ++pieces.back().length;
        previous = face;
      }
      // In a right-to-left run the pieces are reversed so that the run's last piece is placed
      // leftmost; HarfBuzz orders the glyphs inside each piece.
      if (run.right_to_left) std::reverse(pieces.begin(), pieces.end());
      for (const Piece& p : pieces) {
        Shape(text, p.start, p.length, p.face, run.right_to_left, px, width, out);
      }
    }
    return out;
  }
};

// If FreeType cannot start, impl_->main stays null, so Usable() is false and every drawing call
// does nothing.
TextRenderer::TextRenderer(const std::string& font_file) : impl_(std::make_unique<Impl>()) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    warning_ = "cannot start FreeType: no text";
    return;
  }
  impl_->library.reset(lib);
  impl_->config.reset(FcInitLoadConfigAndFonts());
  if (impl_->config) {
    FcPatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (pattern) {
      FcConfigSubstitute(impl_->config.get(), pattern.get(), FcMatchPattern);
      FcDefaultSubstitute(pattern.get());
      FcResult result;
      // Trimming leaves out the fonts that add no characters beyond the fonts before them.
      impl_->sorted.reset(FcFontSort(impl_->config.get(), pattern.get(), FcTrue, nullptr, &result));
    }
  }
  // A given file that fails to load sets a warning and falls through to fontconfig's order below.
  if (!font_file.empty()) {
    impl_->main = impl_->Load(font_file, 0);
    if (impl_->main) {
      main_file_ = font_file;
    } else {
      warning_ = "cannot load font " + font_file + ", using the default font";
    }
  }
  if (!impl_->main && impl_->sorted) {
    // The first sorted font that loads becomes the main font, and LoadPattern stores its file in
    // main_file_.
    for (int i = 0; i < impl_->sorted->nfont && !impl_->main; ++i) {
      impl_->main = impl_->LoadPattern(impl_->sorted->fonts[i], &main_file_);
    }
  }
  // Warns here only when no earlier warning already explains the missing font.
  if (!impl_->main && warning_.empty()) warning_ = "no font found: no text";
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::Usable() const { return impl_->main != nullptr; }

int TextRenderer::Ascent(int px) {
  if (!impl_->main) return 0;
  impl_->SetSize(impl_->main, px);
  // Rounded up from 1/64 pixel: an ascender of 1000 gives (1000 + 63) >> 6 = 16.
  return static_cast<int>((impl_->main->size->metrics.ascender + 63) >> 6);
}

int TextRenderer::LineHeight(int px) {
  if (!impl_->main) return 0;
  impl_->SetSize(impl_->main, px);
  return static_cast<int>((impl_->main->size->metrics.height + 63) >> 6);
}

int TextRenderer::Measure(const std::u32string& text, int px) {
  int width = 0;
  impl_->Layout(text, px, width);
  // Rounded to the nearest pixel: 1000 / 64 = 15.6 gives (1000 + 32) >> 6 = 16.
  return (width + 32) >> 6;
}

std::vector<TextRenderer::PlacedGlyph> TextRenderer::Layout(const std::u32string& text, int px) {
  int width = 0;
  std::vector<PlacedGlyph> out;
  // Only glyph, cluster and x leave Impl; the face and y stay inside.
  for (const Placed& p : impl_->Layout(text, px, width)) out.push_back({p.glyph, p.cluster, p.x});
  return out;
}

void TextRenderer::Draw(RgbImage& img, int x, int baseline, const std::u32string& text, int px,
                        Rgb color, int outline, Rgb outline_color) {
  // Nothing is drawn without a main font, or for empty text.
  if (!impl_->main || text.empty()) return;
  // Glyph coverage goes into one mask first, so the outline is a clean ring around the
  // whole line rather than overlapping per-glyph halos.
  const int ascent = Ascent(px);
  const int line = LineHeight(px);
  const int top_room = ascent + px / 2;  // fallback glyphs may stand taller than the main font
  int width = 0;
  const std::vector<Placed> glyphs = impl_->Layout(text, px, width);
  // The mask spans the rounded width plus the outline on both sides and px pixels of slack. In
  // height it spans top_room above the baseline and one line below it, plus the outline.
  const int mask_w = ((width + 32) >> 6) + 2 * outline + px;
  const int mask_h = top_room + line + 2 * outline;
  const int origin_x = outline, origin_y = outline + top_room;
  std::vector<uint8_t> mask(static_cast<size_t>(mask_w) * mask_h, 0);
  for (const Placed& g : glyphs) {
    impl_->SetSize(g.face, px);
    // A glyph that fails to load is skipped; the rest of the line is still drawn.
    if (FT_Load_Glyph(g.face, g.glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = g.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Only 8-bit grey bitmaps reach the mask; other pixel modes are skipped.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const int gx = origin_x + ((g.x + 32) >> 6) + slot->bitmap_left;
      // Mask rows grow downward, so the glyph's upward offset and bitmap_top are subtracted.
      const int gy = origin_y - ((g.y + 32) >> 6) - slot->bitmap_top;
      for (unsigned r = 0; r < bm.rows; ++r) {
        const int my = gy + static_cast<int>(r);
        if (my < 0 || my >= mask_h) continue;
        const uint8_t* src = bm.buffer + static_cast<long>(r) * bm.pitch;
        for (unsigned c = 0; c < bm.width; ++c) {
          const int mx = gx + static_cast<int>(c);
          if (mx < 0 || mx >= mask_w) continue;
          uint8_t& m = mask[static_cast<size_t>(my) * mask_w + mx];
          // Taking the maximum keeps overlapping glyphs from adding their coverage together.
          m = std::max(m, src[c]);
        }
      }
    }
  }

  auto composite = [&](const std::vector<uint8_t>& cover, Rgb col) {
    for (int my = 0; my < mask_h; ++my) {
      // The mask's origin lands on (x, baseline) in the image; mask pixels outside the image are
      // dropped.
      const int iy = baseline - origin_y + my;
      if (iy < 0 || iy >= img.Height()) continue;
      uint8_t* row = img.Row(iy);
      for (int mx = 0; mx < mask_w; ++mx) {
        const int a = cover[static_cast<size_t>(my) * mask_w + mx];
        if (a == 0) continue;
        const int ix = x - origin_x + mx;
        if (ix < 0 || ix >= img.Width()) continue;
        uint8_t* p = row + ix * 3;
        // A rounded blend by coverage: a = 255 gives the colour exactly, and a = 128 with colour
        // 255 over 0 gives (32640 + 127) / 255 = 128.
        p[0] = static_cast<uint8_t>((col.r * a + p[0] * (255 - a) + 127) / 255);
        p[1] = static_cast<uint8_t>((col.g * a + p[1] * (255 - a) + 127) / 255);
        p[2] = static_cast<uint8_t>((col.b * a + p[2] * (255 - a) + 127) / 255);
      }
    }
  };

  if (outline > 0) {
    // Dilation of the coverage by the outline radius, as two one-dimensional passes.
    std::vector<uint8_t> wide(mask.size(), 0), ring(mask.size(), 0);
    // With an outline of 2, each pixel takes the maximum over a 5 by 5 square: first along its row
    // into wide, then down the column of wide into ring.
    for (int my = 0; my < mask_h; ++my) {
      const uint8_t* src = mask.data() + static_cast<size_t>(my) * mask_w;
      uint8_t* dst = wide.data() + static_cast<size_t>(my) * mask_w;
      for (int mx = 0; mx < mask_w; ++mx) {
        uint8_t best = 0;
        for (int xx = std::max(0, mx - outline); xx <= std::min(mask_w - 1, mx + outline); ++xx) {
          best = std::max(best, src[xx]);
        }
        dst[mx] = best;
      }
    }
    for (int my = 0; my < mask_h; ++my) {
      uint8_t* dst = ring.data() + static_cast<size_t>(my) * mask_w;
      for (int yy = std::max(0, my - outline); yy <= std::min(mask_h - 1, my + outline); ++yy) {
        const uint8_t* src = wide.data() + static_cast<size_t>(yy) * mask_w;
        for (int mx = 0; mx < mask_w; ++mx) dst[mx] = std::max(dst[mx], src[mx]);
      }
    }
    // The ring is the whole widened mask, drawn first. The fill then covers its inner part,
    // leaving only the border in the outline colour.
    composite(ring, outline_color);
  }
  composite(mask, color);
}

bool TextRenderer::CanDraw(const std::u32string& text) {
  // Laid out at 16 px, where any glyph index 0 means some character has no glyph in any font. With
  // no main font the layout is empty, and this returns true.
  const std::vector<PlacedGlyph> glyphs = Layout(text, 16);
  return std::none_of(glyphs.begin(), glyphs.end(),
                      [](const PlacedGlyph& g) { return g.glyph == 0; });
}

}  // namespace quenvik::sheet
