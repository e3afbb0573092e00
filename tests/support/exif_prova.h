#pragma once
// JPEG files as cameras write them: the picture stored as the sensor saw it, and an Exif
// block whose orientation tells a viewer how to turn it.
#include <QByteArray>
#include <QImage>

#include <string>

namespace supporto {

// The contents of an APP1 Exif marker: IFD0 holds two other tags, then the orientation,
// in Intel ("II") or Motorola ("MM") byte order.
QByteArray blocco_exif(int orientamento, bool intel);

// The picture as a JPEG (quality 95) with the APP1 marker holding blocco right after SOI.
QByteArray jpeg_con_app1(const QImage& memorizzata, const QByteArray& blocco);

// The JPEG file of a picture shown upright as `diritta` under orientation 6: stored turned
// a quarter anticlockwise, as a phone held upright stores a landscape shot.
void scrivi_jpeg_ruotato(const std::string& nome, const QImage& diritta, bool intel = true);

} // namespace supporto
