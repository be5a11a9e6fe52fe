#include "editor/PictureStore.h"

namespace qv {

PictureNumber PictureStore::add(Picture picture) {
    // The next number after the last one given, skipping 0 and any still in
    // use once the count wraps.
    do {
        ++last_;
    } while (last_ == 0 || pictures_.count(last_) != 0);
    pictures_.emplace(last_, std::move(picture));
    return last_;
}

const Picture* PictureStore::find(PictureNumber number) const {
    if (number == 0) return nullptr;
    const auto it = pictures_.find(number);
    return it == pictures_.end() ? nullptr : &it->second;
}

void PictureStore::remove(PictureNumber number) { pictures_.erase(number); }

}  // namespace qv
