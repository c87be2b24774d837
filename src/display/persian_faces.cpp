/*
 * Order decides: the first offer that is present and lacks nothing wins, and later ones are not
 * examined.
 */
#include "display/persian_faces.h"

namespace velnor {

std::optional<FaceOffer> ChoosePersianFace(std::span<const FaceOffer> offers) {
  for (const FaceOffer& offer : offers)
    if (offer.present && offer.missing == 0) return offer;
  return std::nullopt;
}

}  // namespace velnor
