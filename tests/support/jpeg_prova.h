#pragma once
// Progressive JPEG files written by the test: a colour picture in a chosen number of scans.
#include <QByteArray>
#include <QImage>

namespace supporto {

// The picture as a progressive JPEG (quality 90) in exactly `scansioni` scans, 1 to 190:
// one scan of the DC coefficients of all three components, then the AC coefficients of
// each component cut into as many bands as the other scans need.
QByteArray jpeg_in_scansioni(const QImage& figura, int scansioni);

} // namespace supporto
