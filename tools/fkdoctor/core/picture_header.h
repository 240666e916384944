// A host-free look at a picture file: is it a whole PNG or JPEG, and how large is it. Checks the
// structure (signature, chunks and their checksums, markers), not the compressed pixels.
#pragma once
#include <string>
#include <string_view>

namespace fkdoctor {

struct PictureHeader {
    bool readable = false;
    const char* format = "";  // "PNG" or "JPEG"
    int width = 0, height = 0;
    std::string problem;       // why it is not readable
};

PictureHeader ReadPictureHeader(std::string_view file);

}  // namespace fkdoctor
