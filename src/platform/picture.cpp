/*
 * Hit-tests a picture's hot spots from last to first; x equal to rect.right already misses.
 */
#include "platform/picture.h"

namespace platform {

const HotSpot* Picture::hotSpotAt(int x, int y) const {
    for (auto it = hotSpots.rbegin(); it != hotSpots.rend(); ++it)
        if (x >= it->rect.left && x < it->rect.right && y >= it->rect.top && y < it->rect.bottom)
            return &*it;
    return nullptr;
}

}  // namespace platform
