#pragma once
// Sound files of each kind the fuzz driver damages: small JPEG files of every
// coding the decoder meets (baseline, progressive, arithmetic, grey, CMYK,
// restart markers), BMP files of several depths and codings, an icon, plain,
// placeable and enhanced metafiles, and history files.
#include <string>
#include <vector>

#include "fuzz/mutations.h"

namespace fuzz {

// The input kinds, by the file extension the program picks the loader by.
enum class InputKind { Jpeg, Bmp, Ico, Wmf, Emf, History };
constexpr int kInputKinds = 6;

const char* KindName(InputKind kind);
// The file name extension (".jpg" ...; "" for the history file).
const char* KindExtension(InputKind kind);

// The sound files of a kind, made once and kept.
const std::vector<Bytes>& Seeds(InputKind kind);

}  // namespace fuzz
