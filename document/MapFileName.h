#pragma once
// The name offered for a map saved from a picture that is no map file.
#include <string>

namespace qv {

// The path with its file name's extension replaced by ".bmp" (added where it
// has none): "art/photo.jpg" gives "art/photo.bmp". A leading dot starts no
// extension (".tiles" gives ".tiles.bmp"), and a dot in a folder's name is
// not the file's.
std::string withBmpExtension(const std::string& path);

}  // namespace qv
