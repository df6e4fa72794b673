#pragma once
// Types and constants of the stored data.

#include <cstdint>

// A colour as stored in data and files: a Windows colour reference 0x00BBGGRR.
using TColor = std::uint32_t;

// Slide types. Slide files hold them as numbers, so a record keeps an int.
enum TSlideType : int {
    stNone = 0,
    stVictorina = 1,
    stDemonstration = 2,
};

// Attachment types, stored as numbers likewise.
enum TAttachmentType : int {
    tiNone = 0,
    tiImage = 1,
    tiGraph = 2,
    tiMusic = 3,
};
