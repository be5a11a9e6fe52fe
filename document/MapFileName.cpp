/*
 * Swaps the extension of the path's last name, found after its final slash, for ".bmp", or appends
 * ".bmp" where that name has none.
 */
#include "document/MapFileName.h"

namespace qv {

std::string withBmpExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // For "a.d/x", dot 1 lies before nameStart 4, so the result is "a.d/x.bmp".
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? path.substr(0, dot) : path) + ".bmp";
}

}  // namespace qv
