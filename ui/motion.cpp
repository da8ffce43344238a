#include "ui/motion.h"

#include <cmath>

uint8_t nombreEtapes(uint8_t ratio) {
  if (ratio == 0) return 1;
  // nearbyint follows the current rounding mode, ties to even by default.
  return static_cast<uint8_t>(std::nearbyint(20.0f / static_cast<float>(ratio)));
}

QRect etapeMouvement(const QRect& source, const QRect& destination, int i, int n) {
  if (n <= 0) return destination;
  const float sL = static_cast<float>(source.left());
  const float sT = static_cast<float>(source.top());
  const float sW = static_cast<float>(source.width());
  const float sH = static_cast<float>(source.height());
  const float dL = sL - static_cast<float>(destination.left());
  const float dT = sT - static_cast<float>(destination.top());
  const float dW = sW - static_cast<float>(destination.width());
  const float dH = sH - static_cast<float>(destination.height());
  const float fi = static_cast<float>(i);
  const float fn = static_cast<float>(n);
  auto part = [&](float d) { return static_cast<int>(std::trunc(fi * d / fn)); };
  return {source.left() - part(dL), source.top() - part(dT), source.width() - part(dW), source.height() - part(dH)};
}
