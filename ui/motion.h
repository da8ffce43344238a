#pragma once
// The geometry and pace of a card flying across the table.
#include <QRect>
#include <chrono>
#include <cstdint>

// One step a screen frame: 20 steps take a third of a second, 10 a sixth.
inline constexpr std::chrono::milliseconds kDureeImage{16};

// Number of steps for a speed ratio: 20 / ratio rounded to the nearest whole number,
// halves to the even neighbour (1 -> 20, 2 -> 10). A ratio of 0 moves in one step.
uint8_t nombreEtapes(uint8_t ratio);

// The rectangle of step i (1..n) of a flight from `source` to `destination`: each edge
// moves by i/n of its distance, computed in single precision and cut towards zero, so
// step n lands exactly on the destination.
QRect etapeMouvement(const QRect& source, const QRect& destination, int i, int n);
