// Owning handles for the fontconfig objects the font table uses.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace quenvik {

// Each deleter calls fontconfig's matching destroy or free function, so these unique_ptr aliases
// release the object when its scope ends, and a null pointer never reaches the deleter.
struct FcConfigDeleter {
  void operator()(FcConfig* p) const { FcConfigDestroy(p); }
};
struct FcPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FcObjectSetDeleter {
  void operator()(FcObjectSet* p) const { FcObjectSetDestroy(p); }
};
struct FcFontSetDeleter {
  void operator()(FcFontSet* p) const { FcFontSetDestroy(p); }
};
// Strings that fontconfig hands to the caller to free, such as names it formats, go through
// FcStrFree and not through delete or std::free.
struct FcStrDeleter {
  void operator()(FcChar8* p) const { FcStrFree(p); }
};

using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigDeleter>;
using FcPatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;
using FcObjectSetPtr = std::unique_ptr<FcObjectSet, FcObjectSetDeleter>;
using FcFontSetPtr = std::unique_ptr<FcFontSet, FcFontSetDeleter>;
using FcStrPtr = std::unique_ptr<FcChar8, FcStrDeleter>;

}  // namespace quenvik
